#!/bin/sh
# Runs the whole benchmark program, then every benchmark alone in a program of its own, and
# compares each ratio a benchmark reports (every counter with the word ratio or share in its name,
# but the share of a fixed budget) between
# the two: a benchmark that reads differently in the whole run depends on state that the
# benchmarks before it left behind. Not run by CI: it takes as long as the whole run twice.
#
#   bench/compare_alone.sh [program] [folder]
#
# program: the benchmark program (build/bench/casarix_bench); folder: where the runs' JSON files
# and the table go (a new temporary folder). BENCH_FILTER limits the benchmarks (a regular
# expression, as --benchmark_filter takes it); BENCH_RUNNER is put before every run (for example
# "taskset -c 2-14 nice -n 5" on a machine whose first cores are kept for timing); LP_NUM_THREADS
# is 2 unless set. The table marks with "!" each ratio that differs by more than BENCH_TOLERANCE
# (0.10) between the whole run and the benchmark alone, and each time of a benchmark without a
# ratio that is twice the other or more, and the script exits 1 when one does.
# With BENCH_COMPARE_ONLY set, the runs already in the folder are compared again, none made.
#
# One run of each reads a ratio with the machine's noise in it, which on a shared machine is
# often more than the tolerance. BENCH_ROUNDS (1) makes that many rounds of the whole run and the
# runs alone, and compares the medians of the rounds; the table also gives how far the rounds
# alone spread, the noise a difference is to be read against. BENCH_CORES (a list of processor
# numbers, one a round) runs the rounds side by side, each on its own processor, half of them with
# the runs alone first; without it the rounds run one after another.
set -eu

program=${1:-build/bench/casarix_bench}
folder=${2:-$(mktemp -d "${TMPDIR:-/tmp}/compare_alone.XXXXXX")}
filter=${BENCH_FILTER:-.}
runner=${BENCH_RUNNER:-}
tolerance=${BENCH_TOLERANCE:-0.10}
mkdir -p "$folder"

export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
# Runs broadcast to a bus folder of their own (one a round), so that other programs' messages,
# and those of the rounds beside them, do not reach them.
bus=${CASARIX_BUS_DIR:-$folder/bus}

rounds=${BENCH_ROUNDS:-1}
cores=${BENCH_CORES:-}

whole_run() {  # whole_run <round> <runner>
  # shellcheck disable=SC2086  # the runner is words to put before the program
  $2 "$program" --benchmark_filter="$filter" --benchmark_out="$folder/whole_$1.json" \
    --benchmark_out_format=json >"$folder/whole_$1.json.txt" 2>"$folder/whole_$1.json.err" ||
    echo "run failed ($?): whole run, round $1" >&2
}

alone_runs() {  # alone_runs <round> <runner>
  i=0
  while IFS= read -r name; do
    i=$((i + 1))
    # The name as a whole-name pattern: the characters regular expressions give meaning escaped.
    pattern=$(printf '%s' "$name" | sed 's/[][\.*^$+?(){}|]/\\&/g')
    # shellcheck disable=SC2086
    $2 "$program" --benchmark_filter="^$pattern\$" --benchmark_out="$folder/alone_${i}_$1.json" \
      --benchmark_out_format=json >"$folder/alone_${i}_$1.json.txt" 2>"$folder/alone_${i}_$1.json.err" ||
      echo "run failed ($?): $name alone, round $1" >&2
  done <"$folder/names.txt"
}

# A round: the whole run and every benchmark alone. Side by side, every second round runs the
# benchmarks alone first, so that at any time as many whole runs as runs alone are going on and
# both meet the machine as it was then.
round() {  # round <number> <runner> <alone first: 1 or 0>
  export CASARIX_BUS_DIR="$bus/$1"
  mkdir -p -m 700 "$CASARIX_BUS_DIR"  # a bus folder others may write into is not used
  if [ "$3" = 1 ]; then
    alone_runs "$1" "$2"
    whole_run "$1" "$2"
  else
    whole_run "$1" "$2"
    alone_runs "$1" "$2"
  fi
}

if [ -z "${BENCH_COMPARE_ONLY:-}" ]; then
  echo "load before the runs: $(uptime)" | tee "$folder/load.txt"
  "$program" --benchmark_list_tests --benchmark_filter="$filter" 2>/dev/null >"$folder/names.txt"
  r=0
  # shellcheck disable=SC2086  # the processor numbers are words
  set -- $cores
  if [ -n "$cores" ] && [ "$#" -lt "$rounds" ]; then
    echo "BENCH_CORES names $# processor(s) for $rounds rounds" >&2
    exit 2
  fi
  while [ "$r" -lt "$rounds" ]; do
    r=$((r + 1))
    if [ -n "$cores" ]; then
      core=$1
      shift
      round "$r" "$runner taskset -c $core" $((r % 2 == 0)) &
    else
      round "$r" "$runner" 0
    fi
  done
  wait
  echo "load after the runs: $(uptime)" | tee -a "$folder/load.txt"
fi

python3 - "$folder" "$tolerance" <<'EOF'
import glob, json, os, re, sys
from statistics import median

folder, tolerance = sys.argv[1], float(sys.argv[2])

def results(path):
    try:
        with open(path) as f:
            data = json.load(f)
    except (OSError, ValueError):
        return {}
    out = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
            continue
        out[b["name"]] = b
    return out

RATIO_WORD = re.compile(r"(^|_)(ratio|share)(_|$)")

def ratios(b):
    # The counters a benchmark reports against its own baseline: those with the word "ratio" or
    # "share" in their names (not "operation_ms", a time). A share of a fixed budget
    # (budget_share) is a time in other units: it moves with the machine, like the times.
    return {k: v for k, v in b.items()
            if isinstance(v, (int, float)) and k not in ("iterations", "budget_share")
            and RATIO_WORD.search(k)}

# Every run in the folder: whole_<round>.json (whole.json from a folder of an older version of
# this script) and alone_<benchmark>_<round>.json (alone_<benchmark>.json); each benchmark's
# readings gathered across the rounds.
def gather(paths):
    out = {}
    for path in sorted(paths):
        for name, b in results(path).items():
            out.setdefault(name, []).append(b)
    return out

whole = gather(glob.glob(os.path.join(folder, "whole*.json")))
alone = gather(glob.glob(os.path.join(folder, "alone_*.json")))

def spread(values):
    return "%.3g to %.3g" % (min(values), max(values)) if len(values) > 1 else ""

rows, off = [], 0
for name in sorted(set(whole) | set(alone)):
    w, a = whole.get(name), alone.get(name)
    if not w or not a:
        rows.append((name, "-", "missing in the " + ("whole run" if not w else "run alone"), "", "", "", ""))
        off += 1
        continue
    rw = [ratios(b) for b in w]
    ra = [ratios(b) for b in a]
    if not rw[0]:
        # No ratio: the times, for the record (the machine's load moves them), flagged only when
        # one is twice the other or more, which no load on the machine explains: a benchmark that
        # alone measures something else than in the whole run (the scene's recording read 0.08 ms
        # alone against 5 ms, alone drawing nothing).
        tw = median(b.get("real_time", 0) for b in w)
        ta = median(b.get("real_time", 0) for b in a)
        far = ta > 0 and tw > 0 and max(tw / ta, ta / tw) >= 2.0
        off += far
        rows.append((name, "time", "%.4g" % tw, "%.4g" % ta, spread([b.get("real_time", 0) for b in a]),
                     "%.2f" % (tw / ta) if ta else "-", "!" if far else ""))
        continue
    for key in sorted(rw[0]):
        vws = [r[key] for r in rw if key in r]
        vas = [r[key] for r in ra if key in r]
        if not vws or not vas:
            continue
        vw, va = median(vws), median(vas)
        rel = vw / va if va else float("inf")
        bad = abs(rel - 1) > tolerance
        off += bad
        rows.append((name, key, "%.4g" % vw, "%.4g" % va, spread(vas), "%.3f" % rel, "!" if bad else ""))

rounds = max([len(v) for v in whole.values()] + [1])
header = ("benchmark", "counter", "whole run", "alone", "alone, rounds", "whole / alone", "")
widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(7)]
lines = ["| " + " | ".join(str(c).ljust(widths[i]) for i, c in enumerate(r)) + " |" for r in [header] + rows]
lines.insert(1, "|" + "|".join("-" * (wd + 2) for wd in widths) + "|")
table = "\n".join(lines)
with open(os.path.join(folder, "table.md"), "w") as f:
    f.write(table + "\n")
print(table)
print("\n%d ratio(s) differ by more than %d %%, or time(s) by 2x or more (%s; table: %s)" % (
    off, round(tolerance * 100), "one round" if rounds == 1 else "medians of %d rounds" % rounds,
    os.path.join(folder, "table.md")))
sys.exit(1 if off else 0)
EOF
