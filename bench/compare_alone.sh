#!/bin/sh
# Runs the whole benchmark program once, then every benchmark alone in a program of its own, and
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
# (0.10) between the whole run and the benchmark alone, and the script exits 1 when one does.
# With BENCH_COMPARE_ONLY set, the runs already in the folder are compared again, none made.
set -eu

program=${1:-build/bench/casarix_bench}
folder=${2:-$(mktemp -d "${TMPDIR:-/tmp}/compare_alone.XXXXXX")}
filter=${BENCH_FILTER:-.}
runner=${BENCH_RUNNER:-}
tolerance=${BENCH_TOLERANCE:-0.10}
mkdir -p "$folder"

export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
# Runs broadcast to a bus folder of their own, so that other programs' messages do not reach them.
export CASARIX_BUS_DIR="${CASARIX_BUS_DIR:-$folder/bus}"
mkdir -p "$CASARIX_BUS_DIR"

run() {  # run <json file> <filter>
  # shellcheck disable=SC2086  # the runner is words to put before the program
  $runner "$program" --benchmark_filter="$2" --benchmark_out="$1" --benchmark_out_format=json \
    >"$1.txt" 2>"$1.err" || echo "run failed ($?): $1" >&2
}

if [ -z "${BENCH_COMPARE_ONLY:-}" ]; then
  echo "load before the whole run: $(uptime)" | tee "$folder/load.txt"
  run "$folder/whole.json" "$filter"
  "$program" --benchmark_list_tests --benchmark_filter="$filter" 2>/dev/null >"$folder/names.txt"
  i=0
  while IFS= read -r name; do
    i=$((i + 1))
    # The name as a whole-name pattern: the characters regular expressions give meaning escaped.
    pattern=$(printf '%s' "$name" | sed 's/[][\.*^$+?(){}|]/\\&/g')
    run "$folder/alone_$i.json" "^$pattern\$"
  done <"$folder/names.txt"
  echo "load after the runs alone: $(uptime)" | tee -a "$folder/load.txt"
fi

python3 - "$folder" "$tolerance" <<'EOF'
import glob, json, os, re, sys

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

whole = results(os.path.join(folder, "whole.json"))
alone = {}
for path in glob.glob(os.path.join(folder, "alone_*.json")):
    alone.update(results(path))

rows, off = [], 0
for name in sorted(set(whole) | set(alone)):
    w, a = whole.get(name), alone.get(name)
    if not w or not a:
        rows.append((name, "-", "missing in the " + ("whole run" if not w else "run alone"), "", "", ""))
        off += 1
        continue
    rw, ra = ratios(w), ratios(a)
    if not rw:
        # No ratio: the times, for the record only (the machine's load moves them).
        tw, ta = w.get("real_time", 0), a.get("real_time", 0)
        rows.append((name, "time", "%.4g" % tw, "%.4g" % ta, "%.2f" % (tw / ta) if ta else "-", ""))
        continue
    for key in sorted(rw):
        if key not in ra:
            continue
        vw, va = rw[key], ra[key]
        rel = vw / va if va else float("inf")
        bad = abs(rel - 1) > tolerance
        off += bad
        rows.append((name, key, "%.4g" % vw, "%.4g" % va, "%.3f" % rel, "!" if bad else ""))

header = ("benchmark", "counter", "whole run", "alone", "whole / alone", "")
widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(6)]
lines = ["| " + " | ".join(str(c).ljust(widths[i]) for i, c in enumerate(r)) + " |" for r in [header] + rows]
lines.insert(1, "|" + "|".join("-" * (wd + 2) for wd in widths) + "|")
table = "\n".join(lines)
with open(os.path.join(folder, "table.md"), "w") as f:
    f.write(table + "\n")
print(table)
print("\n%d ratio(s) differ by more than %d %% (table: %s)" % (off, round(tolerance * 100), os.path.join(folder, "table.md")))
sys.exit(1 if off else 0)
EOF
