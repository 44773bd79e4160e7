#!/usr/bin/env bash
# One fuzz target of the test run: it reads its corpus and the inputs that once failed its reader,
# then fuzzes on from them from a fixed seed until it has tried <runs> new inputs or <seconds> have
# passed, whichever comes first. What it finds fails the run; the input is kept under
# <fuzz build>/findings/ to be mended and added to the findings.
#
#   run_target.sh <fuzz build> <target> <runs> <seconds>
set -uo pipefail
fuzz_dir=$1
target=$2
runs=$3
seconds=$4
findings=files/testing/fuzz-findings

inputs=(testing/fuzz/corpus/"$target"/*)
case "$target" in
  fuzz_design_file|fuzz_undo_snapshot) inputs+=("$findings"/design_*) ;;
  fuzz_design_3d) inputs+=(testing/fuzz/corpus/fuzz_design_file/* "$findings"/design_*) ;;
  fuzz_paste) inputs+=("$findings"/paste_*) ;;
  fuzz_object_file) inputs+=("$findings"/object_*) ;;
  fuzz_exchange_reply|fuzz_exchange_design|fuzz_animator_exchange|fuzz_cabinet_exchange) inputs+=("$findings"/exchange_*) ;;
  fuzz_symbol_file) inputs+=("$findings"/symbol_*) ;;
  fuzz_dxf_binary|fuzz_dxf_import) inputs+=("$findings"/dxf_*) ;;
esac

start=$(date +%s)
if ! "$fuzz_dir/testing/fuzz/$target" "${inputs[@]}" >"$fuzz_dir/$target.log" 2>&1; then
  cat "$fuzz_dir/$target.log"
  echo "$target failed on its corpus or findings" >&2
  exit 1
fi
read_seconds=$(( $(date +%s) - start ))
scratch="$fuzz_dir/scratch/$target"
rm -rf "$scratch" && mkdir -p "$scratch" "$fuzz_dir/findings"
cp "${inputs[@]}" "$scratch"/
start=$(date +%s)
if ! "$fuzz_dir/testing/fuzz/$target" -seed=1 -runs="$runs" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
     -artifact_prefix="$fuzz_dir/findings/$target-" "$scratch" >"$fuzz_dir/$target.fuzz.log" 2>&1; then
  tail -n 60 "$fuzz_dir/$target.fuzz.log"
  echo "$target found a new failing input: $(ls "$fuzz_dir/findings/$target-"* 2>/dev/null)" >&2
  exit 1
fi
tried=$(grep -o 'Done [0-9]* runs' "$fuzz_dir/$target.fuzz.log" | grep -o '[0-9]*' | tail -n1)
echo "$target: ${#inputs[@]} inputs read in $read_seconds s, ${tried:-?} of $runs fuzzed in $(( $(date +%s) - start )) s"
