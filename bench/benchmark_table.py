#!/usr/bin/env python3
"""Runs the benchmarks and writes docs/dev/benchmarks.md from what they measured.

    bench/benchmark_table.py [--rounds N] [--cores LIST] [--folder DIR] [--from DIR] [--out FILE]

Each round is one run of the whole benchmark program (build/bench/casarix_bench) pinned to the
processors of --cores (two by default, "2,3"; LP_NUM_THREADS=2 for the software renderer), its
JSON kept in the folder; the machine's load is read before and after every round. Then Scalekit's
unfold is counted in instructions under callgrind (valgrind), and Shapewright's start-up memory is
read from /proc (offscreen, or on the X display BENCH_DISPLAY names). --from DIR writes the table
again from the runs already in DIR, none made.

The table's rows are ROWS below: which benchmarks and counters each row's "measured" cell shows.
The other cells (what a row measures, against what, and its target) are taken from the table as
it stands, by the row's first cell, and are edited by hand; the script writes the measured cell, a
row's figure the median over the rounds (with their spread when there are several), and marks a
row whose figure misses its target "**not met**". A target it can read starts with "at most",
"at least", "under", "below" or "within" and a number, and is checked against the row's first
figures.
"""

import argparse
import datetime
import glob
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(TOP, "docs", "dev", "benchmarks.md")


# ----------------------------------------------------------------------------------------------
# The figures of a row. Each measure gives its text and the figures a target is checked against.

class Runs:
    """The benchmarks of every round, by name; a name without its "/iterations:..." and the
    like, with the benchmark's argument kept ("BM_UndoRedoStep/2000")."""

    def __init__(self):
        self.rounds = []  # one {name: benchmark} a round
        self.extra = {}   # the measures made outside the benchmark program
        self.used = set()  # the benchmarks a row has shown
        self.commit = None  # the commit the runs measured, and whether the tree held changes

    def add_round(self, path):
        with open(path) as f:
            data = json.load(f)
        found = {}
        for b in data.get("benchmarks", []):
            if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
                continue
            found[short_name(b["name"])] = b
        self.rounds.append(found)
        return data.get("context", {})

    def values(self, bench, counter):
        self.used.add(bench)
        out = []
        for r in self.rounds:
            b = r.get(bench)
            if b is not None and isinstance(b.get(counter), (int, float)):
                out.append(float(b[counter]))
        return out

    def names(self):
        return sorted(set().union(*self.rounds)) if self.rounds else []


def short_name(name):
    return "/".join(p for p in name.split("/") if not re.match(r"^(iterations|min_time|real_time|repeats)", p))


class Missing(Exception):
    pass


def median_of(values):
    if not values:
        raise Missing()
    return statistics.median(values)


def spread(values, fmt):
    if len(values) < 2:
        return ""
    return " (%s to %s)" % (fmt(min(values)), fmt(max(values)))


def times(v):
    if v < 0.1:
        return "%.2gx" % v
    return "%.2fx" % v if v < 10 else "%.1fx" % v


def ms(v):
    return "%.3g ms" % v if v < 100 else "%.0f ms" % v


def plain(v):
    return "%.3g" % v


def percent(v):
    return "%.1f %%" % (100 * v)


def thousands(v):
    return "{:,.0f}".format(v)


class Measure:
    """One figure of a row: text(runs) gives its text and the figures to check."""

    def __init__(self, take, fmt=times, label="", check=True):
        self.take, self.fmt, self.label, self.check = take, fmt, label, check

    def text(self, runs):
        values = self.take(runs)
        m = median_of(values)
        words = self.fmt(m) + spread(values, self.fmt)
        return (self.label + " " if self.label else "") + words, [m]


def c(bench, counter="ratio", fmt=times, label="", check=True):
    """A counter of one benchmark."""
    return Measure(lambda runs: runs.values(bench, counter), fmt, label, check)


def per_round(take_a, take_b, op):
    def take(runs):
        a, b = take_a(runs), take_b(runs)
        return [op(x, y) for x, y in zip(a, b) if y]
    return take


def pair(a, b, counter_a="real_time", counter_b="real_time", label="", check=True):
    """The time (or counter) of one benchmark against another's of the same round."""
    return Measure(per_round(lambda r: r.values(a, counter_a), lambda r: r.values(b, counter_b),
                             lambda x, y: x / y), times, label, check)


def t(bench, counter="real_time", label="", check=True, scale=1.0):
    """A time in milliseconds (the benchmarks' unit or a counter in ms)."""
    return Measure(lambda runs: [v * scale for v in runs.values(bench, counter)], ms, label, check)


def span(benches, counter, fmt=times, label="", check=True):
    """One counter over several benchmarks (the sizes of one), as its lowest to its highest."""

    class Span(Measure):
        def text(self, runs):
            ms_ = [median_of(runs.values(b, counter)) for b in benches]
            lo, hi = min(ms_), max(ms_)
            words = fmt(lo) if fmt(lo) == fmt(hi) else "%s to %s" % (fmt(lo), fmt(hi))
            return (label + " " if label else "") + words, ms_

    return Span(None, fmt, label, check)


def scaling(small, large, counter, label="", check=True):
    """A counter a unit of work (an object, a wall) at the large size against the small one's."""
    return Measure(per_round(lambda r: r.values(large, counter), lambda r: r.values(small, counter),
                             lambda x, y: x / y), times, label, check)


def extra(key, fmt=plain, label="", check=True):
    """A figure measured outside the benchmark program (callgrind, the start-up memory)."""
    return Measure(lambda runs: runs.extra.get(key, []), fmt, label, check)


class UnfoldInstructions(Measure):
    """Scalekit's unfold in instructions a wall at the three sizes, checked as 8,000 against 500."""

    def __init__(self):
        super().__init__(None)

    def text(self, runs):
        sizes = (500, 2000, 8000)
        per = [median_of(runs.extra.get("unfold_instructions_%d" % n, [])) for n in sizes]
        ratio = per[2] / per[0]
        return ("%.2fk, %.2fk and %.2fk instructions a wall at 500, 2,000 and 8,000 walls (%s)"
                % (per[0] / 1e3, per[1] / 1e3, per[2] / 1e3, times(ratio))), [ratio]


class StartUpMemory(Measure):
    """Shapewright's memory after its start, in MB; nothing is checked."""

    def __init__(self):
        super().__init__(None)

    def text(self, runs):
        def mb(key):
            return median_of(runs.extra.get("shapewright_%s_mb" % key, []))
        where = runs.extra.get("shapewright_platform", ["offscreen"])[0]
        return ("resident %.0f MB (peak %.0f MB; %.0f MB of it the software GL library's pages), proportional %.0f MB, %s"
                % (mb("resident"), mb("peak"), mb("gl"), mb("proportional"), where)), []


class Row:
    def __init__(self, key, *measures, notes=""):
        self.key, self.measures, self.notes = key, measures, notes

    def measured(self, runs):
        texts, checked = [], []
        for m in self.measures:
            try:
                text, values = m.text(runs)
            except Missing:
                texts.append("(not measured)")
                continue
            texts.append(text)
            if m.check:
                checked += values
        return "; ".join(texts) + self.notes, checked


# ----------------------------------------------------------------------------------------------
# The rows, by section. The key is the row's first cell as the table shows it.

def B(name):
    return "`%s`" % name


def R(name, counter="ratio"):
    """A row of one benchmark and one of its counters."""
    return Row(B(name), c(name, counter))


ROWS = [
    ("Drawing and the plan", [
        Row(B("BM_LineLayerCopy") + " / " + B("BM_LineQtCopy"), pair("BM_LineLayerCopy", "BM_LineQtCopy")),
        Row(B("BM_LineLayerNotXor") + " / " + B("BM_LineQtNotXor"), pair("BM_LineLayerNotXor", "BM_LineQtNotXor")),
        Row(B("BM_PlanRepaintAgainstQPainter"), c("BM_PlanRepaintAgainstQPainter"),
            t("BM_PlanRepaintAgainstQPainter", "repaint_ms", label="repaint", check=False)),
        Row(B("BM_PlanRepaintMixed"),
            span(["BM_PlanRepaintMixed/%d" % n for n in (2500, 5000, 10000, 20000)], "ratio_to_qpainter")),
        Row(B("BM_DxfExportAgainstRepaint"), c("BM_DxfExportAgainstRepaint", "ratio_to_repaint"),
            c("BM_DxfExportAgainstRepaint", "bytes", lambda v: "%.1f MB" % (v / 1e6), check=False)),
        Row(B("BM_PlanPanStep") + " / " + B("BM_PlanZoomStep"),
            pair("BM_PlanPanStep", "BM_PlanRepaintAtFitZoom", label="pan"),
            pair("BM_PlanZoomStep", "BM_PlanRepaintAtFitZoom", label="zoom"),
            t("BM_PlanRepaintAtFitZoom", label="the repaint", check=False)),
        R("BM_CeilingPlanRepaintAgainstWalls", "ratio_to_walls"),
        R("BM_WallDragMovesSnapsOnAgainstOff", "ratio_on_to_off"),
        R("BM_LayoutPaletteEntriesAgainstPlainWindows"),
        Row(B("BM_RefreshAllPaletteUsers") + " / " + B("BM_RebuildTheUsersAlone"),
            pair("BM_RefreshAllPaletteUsers", "BM_RebuildTheUsersAlone"),
            t("BM_RefreshAllPaletteUsers", label="the switch", check=False)),
    ]),
    ("Files, undo and editing", [
        Row(B("BM_SaveDesign") + " / " + B("BM_OpenDesign") + " / " + B("BM_PlainCopyOfTheSameBytes"),
            pair("BM_SaveDesign", "BM_PlainCopyOfTheSameBytes", label="save"),
            pair("BM_OpenDesign", "BM_PlainCopyOfTheSameBytes", label="open")),
        Row(B("BM_OpenDesignScaling"),
            scaling("BM_OpenDesignScaling/1000", "BM_OpenDesignScaling/20000", "per_object",
                    label="20,000 against 1,000")),
        Row(B("BM_ReadDesignWithoutRebuilds"),
            pair("BM_ReadDesignWithoutRebuilds/20000", "BM_PlainCopyOfTheSameBytes")),
        Row(B("BM_ShowLargeDesignAfterOpen"), t("BM_ShowLargeDesignAfterOpen", "open_to_drawn_ms", label="drawn after"),
            c("BM_ShowLargeDesignAfterOpen", label="against the engine's open", check=False)),
        Row(B("BM_PushUndoStep") + " and the other undo steps", c("BM_UndoRedoStep/2000", "ratio_to_plan_shown", label="2,000 objects"),
            c("BM_UndoRedoStep/20000", "ratio_to_plan_shown", label="20,000", check=False),
            c("BM_UndoRedoStep/2000", "cpu_ratio", label="processor time at 2,000", check=False)),
        Row(B("BM_PushUndoStep"), pair("BM_PushUndoStep", "BM_PushUndoStepWithoutDisk/2000")),
        R("BM_WriteExchangeFileAgainstSaveDesign"),
        R("BM_MergeReplyAgainstOpenDesign"),
        Row(B("BM_PasteWholeDesign") + " / " + B("BM_SelectAllAndMove") + " / " + B("BM_DeleteWholeSelection"),
            scaling("BM_PasteWholeDesign/1000", "BM_PasteWholeDesign/20000", "per_object", label="paste"),
            scaling("BM_SelectAllAndMove/1000", "BM_SelectAllAndMove/20000", "per_object", label="move"),
            scaling("BM_DeleteWholeSelection/1000", "BM_DeleteWholeSelection/20000", "per_object", label="delete")),
        Row(B("BM_MeasureWallDimensionsScaling"),
            scaling("BM_MeasureWallDimensionsScaling/1000", "BM_MeasureWallDimensionsScaling/20000", "per_object")),
        Row(B("BM_ConvertImageToBmpAgainstPlainReadWrite"),
            c("BM_ConvertImageToBmpAgainstPlainReadWrite/0", label="JPEG"),
            c("BM_ConvertImageToBmpAgainstPlainReadWrite/1", label="TIFF")),
        Row(B("BM_LoadSymbolSetsAgainstPlainReads"), t("BM_LoadSymbolSetsAgainstPlainReads", "load_ms"),
            c("BM_LoadSymbolSetsAgainstPlainReads", label="against the reads", check=False)),
        R("BM_MissingFileLookupBusyAgainstQuietFolder"),
        R("BM_CustomModelFileAgainstPlainRead", "ratio_to_plain_read"),
        R("BM_VrmlExportAgainstPlainWrite", "ratio_to_plain_write"),
    ]),
    ("The library", [
        R("BM_FillObjectCategoryAgainstPlainReads"),
        R("BM_FillFilteredPlantGroupAgainstPlainReads"),
        R("BM_PlantFillGridAgainstBarePlants"),
        R("BM_PlantBarRebuildAgainstBarePlants"),
    ]),
    ("The 3D model and the frames", [
        Row(B("BM_GlAccumulatedFrame16"),
            pair("BM_GlAccumulatedFrame16", "BM_GlDisplayListFrame"),
            t("BM_GlDisplayListFrame", label="one frame", check=False)),
        Row(B("BM_TessellateRenderItems") + " / " + B("BM_TessellateRawGlu"),
            pair("BM_TessellateRenderItems", "BM_TessellateRawGlu")),
        Row(B("BM_RebuildDesign3D") + " / " + B("BM_UpdateObject3DOfOneWall"), c("BM_UpdateObject3DOfOneWall", fmt=plain)),
        Row(B("BM_RebuildDesign3DScaling"),
            scaling("BM_RebuildDesign3DScaling/1000", "BM_RebuildDesign3DScaling/20000", "per_wall")),
        Row(B("BM_WallFacesOfTheWholeDesign") + " / " + B("BM_WallFacesOfOneWall"), c("BM_WallFacesOfOneWall", fmt=plain)),
        R("BM_CustomCeilingRebuildAgainstFlat", "ratio_to_flat"),
        R("BM_CustomWindowsAgainstPlainWindows", "ratio_to_plain_windows"),
        R("BM_TrimSweepsAgainstPreparedFaces", "ratio_sweeps_to_prepared"),
        R("BM_SceneListReplayAgainstRawGl"),
        Row(B("BM_SceneListRecording"), c("BM_SceneListRecording", "budget_share", plain)),
        R("BM_InteractiveFrameReplayAgainstRawGl"),
        Row(B("BM_InteractiveFrameAfterOneWallChange"), t("BM_InteractiveFrameAfterOneWallChange", "total_ms"),
            t("BM_InteractiveFrameLargeDesignAfterOneWallChange", "total_ms", label="2,000 walls", check=False)),
        R("BM_InteractiveFrameLargeDesignAgainstRawGl"),
        R("BM_PickAgainstFirstDragFrame"),
        R("BM_PlainFrameAgainstRawReplay"),
        R("BM_FinalFrameEightPasses"),
        Row(B("BM_FinalFrameAgainstPlainFrames"), c("BM_FinalFrameAgainstPlainFrames"),
            c("BM_FinalFrameAgainstPlainFrames", "triangles", thousands, label="triangles", check=False)),
        Row(B("BM_FinalFrameLargeDesignAgainstPlainFrames"), c("BM_FinalFrameLargeDesignAgainstPlainFrames"),
            c("BM_FinalFrameLargeDesignAgainstPlainFrames", "triangles", thousands, label="triangles",
              check=False)),
        R("BM_FinalDrawersEightPassesAgainstPlainFrames", "ratio_to_8_plain"),
        Row(B("BM_TerrainCuttersAgainstRawGlu"), c("BM_TerrainCuttersAgainstRawGlu", "ratio_to_raw"),
            t("BM_TerrainCuttersAgainstRawGlu", "first_pass_ms", label="first pass", check=False)),
        R("BM_CutawayDragStepAgainstNavigationFrame"),
        Row(B("BM_ReflectionPassFiveMirrorsAgainstFinalFrame"),
            c("BM_ReflectionPassFiveMirrorsAgainstFinalFrame", "ratio_to_final", plain, label="frames:")),
        Row(B("BM_LightGlowsShareOfPlainFrame"), c("BM_LightGlowsShareOfPlainFrame", "share_of_plain", plain)),
        R("BM_PhotoRenderCancelPoll"),
        R("BM_PhotoRenderAgainstPlainFrame"),
    ]),
    ("The companions", [
        R("BM_ScalekitHandOverReadAndReduce"),
        R("BM_ScalekitUnfoldAndTileWalls"),
        Row(B("BM_ScalekitUnfoldScaling"), UnfoldInstructions(),
            c("BM_ScalekitUnfoldScaling", "ratio_8000", label="the time a wall, cold", check=False),
            c("BM_ScalekitUnfoldScaling", "warm_ratio_8000", label="warm", check=False)),
        R("BM_AnimatorReadExchangeDesign"),
        R("BM_AnimatorUndoStep"),
        R("BM_AnimatorInteractiveFrameAgainstEngine"),
        R("BM_AnimatorKeyPointDragStep"),
        Row(B("BM_AnimatorFinalFrameAgainstEnginePlainFrame"),
            c("BM_AnimatorFinalFrameAgainstEnginePlainFrame", "single_ratio", label="one pass"),
            c("BM_AnimatorFinalFrameAgainstEnginePlainFrame", "eight_against_engine",
              label="8 passes against the editor's 8")),
        R("BM_AnimatorPhotoFrameAgainstPlainFrame", "against_engine"),
        Row(B("BM_AnimatorWalkThroughFramesPerSecond"),
            c("BM_AnimatorWalkThroughFramesPerSecond", "fps_ratio", plain)),
        Row(B("BM_AviEncodeShareOfRender"), c("BM_AviEncodeShareOfRender", "mjpeg_share", percent, label="Motion-JPEG"),
            c("BM_AviEncodeShareOfRender", "dib_share", percent, label="full frames")),
        R("BM_AnimatorPlanRedrawAgainstEngine"),
        R("BM_AnimatorRebuildAgainstEngine"),
        R("BM_GenerateKitchenRun"),
        R("BM_RebuildKitchenRun3D"),
        R("BM_CarcassaPlainFrameAgainstRawReplay"),
        R("BM_CarcassaReadExchangeAndReply"),
        Row(B("BM_BuildSceneFaceCache"),
            pair("BM_BuildSceneFaceCache", "BM_BuildSceneFaceCacheBaselineRawGlu")),
        Row(B("BM_ModellerFrameAgainstRawReplay"),
            pair("BM_ModellerFrameAgainstRawReplay", "BM_ModellerFrameBaselineRawReplay")),
        R("BM_WireFrameRepaintAgainstLines"),
        R("BM_ModellerPressHitTest"),
        R("BM_ModellerUndoPush"),
        R("BM_ModellerObjectFileRoundTrip"),
        R("BM_Convert3dsLargeMesh"),
        R("BM_ModellerMeshPointByPoint"),
        R("BM_ExtrudeLargeOutline"),
        R("BM_RevolveLargeOutline"),
        Row("Shapewright's start-up memory", StartUpMemory()),
    ]),
]


# ----------------------------------------------------------------------------------------------
# Targets.

TARGET = re.compile(r"^\s*(at most|at least|under|below|within)\s+([0-9][0-9.,]*(?:/[0-9]+)?)\s*(x|ms|s|%)?",
                    re.IGNORECASE)


def target_missed(target, values):
    """True when a figure misses the target, False when all meet it, None when the target says
    nothing the script can check."""
    m = TARGET.match(target.replace("**", ""))
    if not m or not values:
        return None
    word, number, unit = m.group(1).lower(), m.group(2).replace(",", ""), (m.group(3) or "").lower()
    if "/" in number:
        a, b = number.split("/")
        limit = float(a) / float(b)
    else:
        limit = float(number)
    if unit == "s":
        limit *= 1000  # the figures are in ms
    if word == "within" and unit == "%":
        return any(abs(v - 1) > limit / 100 for v in values)
    if word in ("at most", "within"):
        return any(v > limit for v in values)
    if word == "at least":
        return any(v < limit for v in values)
    return any(v >= limit for v in values)  # under, below


# ----------------------------------------------------------------------------------------------
# The runs.

def uptime_load():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


def run_rounds(args, folder, loads):
    program = os.path.join(TOP, "build", "bench", "casarix_bench") if not args.program else args.program
    env = dict(os.environ)
    env.setdefault("LP_NUM_THREADS", "2")
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    bus = os.path.join(folder, "bus")
    os.makedirs(bus, mode=0o700, exist_ok=True)
    env["CASARIX_BUS_DIR"] = bus
    for r in range(1, args.rounds + 1):
        loads.append(uptime_load())
        out = os.path.join(folder, "whole_%d.json" % r)
        command = ["taskset", "-c", args.cores, program, "--benchmark_out=" + out, "--benchmark_out_format=json"]
        if args.filter:
            command.append("--benchmark_filter=" + args.filter)
        print("round %d of %d (load %.2f)" % (r, args.rounds, loads[-1]), file=sys.stderr)
        with open(out + ".txt", "w") as log:
            subprocess.run(command, env=env, stdout=log, stderr=subprocess.STDOUT, check=False)
        loads.append(uptime_load())


def count_unfold(args, folder):
    """Scalekit's unfold of 500, 2,000 and 8,000 walls in instructions, under callgrind. The
    benchmark unfolds each size twice in a row (cold, then warm); a dump is made as each unfold
    begins, so the dump made as the second of a size begins holds the first alone."""
    if not shutil.which("valgrind"):
        return {}
    program = os.path.join(TOP, "build", "bench", "casarix_bench") if not args.program else args.program
    where = os.path.join(folder, "callgrind")
    os.makedirs(where, exist_ok=True)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", CASARIX_BUS_DIR=os.path.join(folder, "bus"))
    subprocess.run(["taskset", "-c", args.cores.split(",")[0], "valgrind", "--tool=callgrind", "--dump-instr=no",
                    "--dump-before=*UnfoldAndTile*", "--callgrind-out-file=" + os.path.join(where, "unfold.%p"),
                    program, "--benchmark_filter=^BM_ScalekitUnfoldScaling(/|$)"],
                   env=env, cwd=where, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    dumps = {}
    for path in glob.glob(os.path.join(where, "unfold.*.*")):
        with open(path) as f:
            for line in f:
                if line.startswith("summary:"):
                    dumps[int(path.rsplit(".", 1)[1])] = float(line.split()[1])
    # Dumps 1 (the set-up), then per size: the first unfold (2, 4, 6), the second with the next
    # size's set-up (3, 5, 7).
    if not all(k in dumps for k in (2, 4, 6)):
        return {}
    per_wall = {500: dumps[2] / 500, 2000: dumps[4] / 2000, 8000: dumps[6] / 8000}
    return {"unfold_instructions_500": [per_wall[500]], "unfold_instructions_2000": [per_wall[2000]],
            "unfold_instructions_8000": [per_wall[8000]],
            "unfold_instructions_ratio": [per_wall[8000] / per_wall[500]]}


def shapewright_memory(args, folder, samples=3):
    """Shapewright's memory once started and settled: resident, peak, the GL library's resident
    pages and the proportional set (the shared pages divided among the processes that map them),
    each the median of `samples` starts."""
    program = os.path.join(TOP, "build", "program", "shapewright")
    if not os.path.exists(program):
        return {}
    home = os.path.join(folder, "home")
    runtime = os.path.join(folder, "runtime")
    for d in (home, runtime, os.path.join(folder, "bus")):
        os.makedirs(d, mode=0o700, exist_ok=True)
    env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"), CASARIX_BUS_DIR=os.path.join(folder, "bus"),
               LP_NUM_THREADS="2")
    if os.environ.get("BENCH_DISPLAY"):
        env["DISPLAY"] = ":" + os.environ["BENCH_DISPLAY"].lstrip(":")
        env["QT_QPA_PLATFORM"] = "xcb"
        where = "on X display " + env["DISPLAY"]
    else:
        env["QT_QPA_PLATFORM"] = "offscreen"
        where = "offscreen"
    found = {"shapewright_resident_mb": [], "shapewright_peak_mb": [], "shapewright_gl_mb": [],
             "shapewright_proportional_mb": [], "shapewright_platform": [where]}
    for _ in range(samples):
        p = subprocess.Popen(["taskset", "-c", args.cores, program], env=env, cwd=os.path.dirname(program),
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            # Settled: the resident size the same over a second, after a second at least.
            last, steady, waited = None, 0, 0.0
            while waited < 30 and steady < 5 and p.poll() is None:
                time.sleep(0.2)
                waited += 0.2
                now = proc_kb(p.pid, "status", "VmRSS")
                steady = steady + 1 if now == last and waited >= 1 else 0
                last = now
            if p.poll() is None:
                found["shapewright_resident_mb"].append(proc_kb(p.pid, "status", "VmRSS") / 1024)
                found["shapewright_peak_mb"].append(proc_kb(p.pid, "status", "VmHWM") / 1024)
                found["shapewright_gl_mb"].append(mapped_kb(p.pid, ("OSMesa", "gallium", "llvmpipe", "LLVM")) / 1024)
                found["shapewright_proportional_mb"].append(proc_kb(p.pid, "smaps_rollup", "Pss") / 1024)
        finally:
            p.terminate()
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
    return {k: v for k, v in found.items() if v} if found["shapewright_resident_mb"] else {}


def proc_kb(pid, file, key):
    """A "key: value kB" line of /proc/<pid>/<file>."""
    with open("/proc/%d/%s" % (pid, file)) as f:
        for line in f:
            if line.startswith(key + ":"):
                return float(line.split()[1])
    return 0.0


def mapped_kb(pid, names):
    """The resident pages of the mappings whose file name holds one of `names`."""
    total, counting = 0.0, False
    with open("/proc/%d/smaps" % pid) as f:
        for line in f:
            fields = line.split()
            if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
                counting = len(fields) >= 6 and any(n in fields[5] for n in names)
            elif counting and fields[0] == "Rss:":
                total += float(fields[1])
    return total


# ----------------------------------------------------------------------------------------------
# The table.

HEAD = """# Benchmarks

The benchmarks are one program, `build/bench/casarix_bench` (sources in `bench/`). CI builds it but does not run it.

```sh
cmake --build build --target casarix_bench
QT_QPA_PLATFORM=offscreen build/bench/casarix_bench         # every benchmark
QT_QPA_PLATFORM=offscreen build/bench/casarix_bench --benchmark_filter=BM_SaveDesign  # one
bench/benchmark_table.py --rounds 5 --cores 2,3            # every benchmark, and this page written
```

Each benchmark times a routine against a baseline in the same run and reports the ratio, which holds on a
busy machine where the times do not; a row that names two benchmarks takes the ratio of their times in the same
run. The measured column below is written by `bench/benchmark_table.py`: it runs the whole program in rounds on two
pinned processors (`LP_NUM_THREADS=2` for the frames), counts Scalekit's unfold in instructions under callgrind and
reads Shapewright's start-up memory, and gives each figure as the median of the rounds, their spread in brackets.
The other columns are edited by hand; a figure that misses its target is marked **not met** by the script.

Each benchmark reads the same in the whole program as alone. The program starts the window layer before any
benchmark runs, and a benchmark that changes shared state (the active design, the plan canvas, the render items,
the 3D windows, the program folder) gives it back as it found it (`bench/kept_state.h`).
`bench/compare_alone.sh` runs the whole program, then every benchmark alone, and marks each ratio that differs by
more than 10 % (`BENCH_FILTER`, `BENCH_TOLERANCE`, `BENCH_ROUNDS`, `BENCH_CORES`; about 8 minutes).

The final-frame rows draw the bench rooms: 500 walls (or 2,000) in rooms of four, 200 (or 800) of them holding a
door or a window cased on both faces, under 40 roof slopes; their triangles are in the measured column.
"""


def read_hand_cells(path):
    """The hand-edited cells of every row of the table now: {first cell: (what, against, target)}."""
    cells = {}
    if not os.path.exists(path):
        return cells
    with open(path) as f:
        for line in f:
            if not line.startswith("| ") or line.startswith("| benchmark") or line.startswith("|---"):
                continue
            parts = [p.strip() for p in split_row(line)]
            if len(parts) >= 5:
                cells[parts[0]] = (parts[1], parts[2], parts[-1])
    return cells


def split_row(line):
    """A table row's cells; a bar inside backticks is part of its cell."""
    body = line.strip()[1:-1]
    cells, cell, code = [], "", False
    for ch in body:
        if ch == "`":
            code = not code
        if ch == "|" and not code:
            cells.append(cell)
            cell = ""
        else:
            cell += ch
    cells.append(cell)
    return cells


def tree_state():
    """The commit the tree is at and whether its tracked files differ from it."""
    commit = subprocess.run(["git", "-C", TOP, "rev-parse", "--short", "HEAD"], capture_output=True,
                            text=True).stdout.strip() or "unknown"
    dirty = subprocess.run(["git", "-C", TOP, "status", "--porcelain", "--untracked-files=no"], capture_output=True,
                           text=True).stdout.strip()
    return commit, bool(dirty)


def write_table(runs, context, loads, args, folder):
    hand = read_hand_cells(args.out if os.path.exists(args.out) else TABLE)
    commit, dirty = runs.commit or tree_state()
    date = context.get("date", datetime.datetime.now().isoformat())[:10]
    cores = context.get("num_cpus", os.cpu_count())
    lines = [HEAD]
    load_text = ("%.1f to %.1f" % (min(loads), max(loads))) if loads else "not read"
    lines.append("Measured at commit %s%s on %s: %d round(s) of the whole program on processors %s of %s, the "
                 "machine's load (one minute) %s.\n" % (commit, " (with changes not committed)" if dirty else "",
                                                          date, len(runs.rounds), args.cores, cores, load_text))
    missed = []
    for section, rows in ROWS:
        lines.append("## %s\n" % section)
        lines.append("| benchmark | what it measures | against | measured | target |")
        lines.append("|---|---|---|---|---|")
        for row in rows:
            what, against, target = hand.get(row.key, ("", "", ""))
            text, checked = row.measured(runs)
            target = re.sub(r":?\s*\*\*not met\*\*", "", target).strip()
            verdict = target_missed(target, checked)
            if verdict:
                text += ": **not met**"
                missed.append(row.key)
            lines.append("| %s | %s | %s | %s | %s |" % (row.key, what, against, text, target))
        lines.append("")
    others = [n for n in runs.names() if n not in runs.used]
    if others:
        lines.append("The run's other benchmarks, reported for the record: " +
                     ", ".join("`%s`" % n for n in others) + ".\n")
    text = "\n".join(lines)
    with open(args.out, "w") as f:
        f.write(text)
    print("wrote %s (%d row(s) not met: %s); the runs are in %s" % (args.out, len(missed), ", ".join(missed) or
                                                                    "none", folder), file=sys.stderr)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--cores", default="2,3", help="the processors the runs are pinned to")
    parser.add_argument("--folder", help="where the runs go (a new temporary folder)")
    parser.add_argument("--from", dest="source", help="write the table from the runs in this folder")
    parser.add_argument("--program", help="the benchmark program (build/bench/casarix_bench)")
    parser.add_argument("--filter", help="only these benchmarks (a regular expression); for trying the script")
    parser.add_argument("--out", default=TABLE, help="the page written (docs/dev/benchmarks.md)")
    args = parser.parse_args()
    folder = args.source or args.folder or tempfile.mkdtemp(prefix="benchmark_table.")
    os.makedirs(folder, exist_ok=True)
    loads = []
    if not args.source:
        measured = tree_state()
        run_rounds(args, folder, loads)
        extras = count_unfold(args, folder)
        extras.update(shapewright_memory(args, folder))
        with open(os.path.join(folder, "extra.json"), "w") as f:
            json.dump({"extra": extras, "loads": loads, "cores": args.cores, "commit": measured}, f)
    runs = Runs()
    context = {}
    for path in sorted(glob.glob(os.path.join(folder, "whole_*.json"))):
        context = runs.add_round(path) or context
    try:
        with open(os.path.join(folder, "extra.json")) as f:
            saved = json.load(f)
        runs.extra, loads = saved.get("extra", {}), saved.get("loads", loads)
        runs.commit = tuple(saved["commit"]) if saved.get("commit") else None
        if args.source:
            args.cores = saved.get("cores", args.cores)
    except (OSError, ValueError):
        pass
    if not runs.rounds:
        print("no runs in %s" % folder, file=sys.stderr)
        return 1
    write_table(runs, context, loads, args, folder)
    return 0


if __name__ == "__main__":
    sys.exit(main())
