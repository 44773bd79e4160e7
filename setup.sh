#!/usr/bin/env bash
# Sets up a Debian 12 machine for the suite, builds it and then runs it or its tests.
#   ./setup.sh          install what is missing, configure and build
#   ./setup.sh run      ... then start Casarix (run carcassa, davurezi, scalekit or shapewright: that program alone)
#   ./setup.sh test     ... then run every test
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-build}
build_dir=${CASARIX_BUILD_DIR:-build}

packages=(cmake ninja-build g++ pkg-config
          qt6-base-dev qt6-svg-dev libosmesa6-dev libglu1-mesa-dev libegl-dev libopengl-dev
          libpng-dev libjpeg-dev libtiff-dev zlib1g-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          fonts-liberation2 fonts-dejavu-core)
# The fuzz targets of the test run need clang and its runtime (libFuzzer and the sanitizers).
# The end-to-end run drives Casarix under a real X server; the image tests read our pictures back
# with Pillow and compare our metafile pictures with libwmf's (which needs the URW fonts). The
# exported DXF files are read back with ezdxf and GDAL's ogrinfo, the VRML files with view3dscene's
# tovrmlx3d, a print to PDF with poppler, and the exported videos with ffprobe and ffmpeg.
if [ "$mode" = test ]; then packages+=(clang libclang-rt-14-dev xvfb xdotool imagemagick python3-pil libwmf-bin fonts-urw-base35
                                       python3-ezdxf gdal-bin view3dscene poppler-utils ffmpeg); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
start=$(date +%s)
cmake --build "$build_dir"
echo "Build time: $(( $(date +%s) - start )) s"

case "$mode" in
  build) ;;
  run)
    # Casarix runs from its program folder, beside its data folders. A first argument naming a
    # companion starts that program alone instead, in the program folder as Casarix starts it
    # (./setup.sh run carcassa); the rest of the arguments go to the program.
    companion=""
    case "${2:-}" in
      carcassa) companion=carcassa ;;
      davurezi) companion=PlugIns/Davurezi/davurezi ;;
      scalekit) companion=scalekit ;;
      shapewright) companion=shapewright ;;
    esac
    if [ -n "$companion" ] && [ -x "$build_dir/program/$companion" ]; then
      cd "$build_dir/program" && exec "./$companion" "${@:3}"
    elif [ -x "$build_dir/program/casarix" ]; then
      exec "$build_dir/program/casarix" "${@:2}"
    else
      exec "$build_dir/platform/demo/platform_demo" "${@:2}"
    fi ;;
  test)
    export QT_QPA_PLATFORM=offscreen
    (cd "$build_dir" && ctest --output-on-failure -j"$(nproc)")
    # CTest runs each test in a process of its own; each test program also runs whole, and whole
    # in a shuffled order (a fixed seed, so a failure can be run again), so that no test passes
    # only on the fresh state of its process. The picture tests of shell_tests run only in their own
    # processes: the pictures of the panes hold text, whose antialiasing shades follow which text
    # the process drew before.
    whole_programs=$(find "$build_dir" -name '*_tests' -type f -perm -u+x -not -path '*/CMakeFiles/*' | sort)
    start=$(date +%s)
    whole_failed=0
    for program in $whole_programs; do
      only=""
      [ "$(basename "$program")" = shell_tests ] && only="--gtest_filter=-FramePicturesTest.*:PalettePicturesTest.*:ToolpodPicturesTest.*"
      for order in "" "--gtest_shuffle --gtest_random_seed=7"; do
        # shellcheck disable=SC2086
        if ! "$program" --gtest_brief=1 $order $only >"$program.whole.log" 2>&1; then
          cat "$program.whole.log"
          echo "$program failed run whole ${order:+(shuffled)}" >&2
          whole_failed=1
        fi
      done
    done
    [ "$whole_failed" = 0 ] || exit 1
    echo "Whole and shuffled runs: $(( $(date +%s) - start )) s"
    # The GL layer, the 3D model, the 3D view and the animator's frames once more on the EGL
    # backend (the one Mesa builds without OSMesa get).
    egl_dir=${build_dir}-egl
    egl_modules="platform_gl;view3d;shell;dadaraza"
    cmake -S . -B "$egl_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCASARIX_GL_EGL=ON \
          "-DCASARIX_TEST_ONLY=$egl_modules" >/dev/null
    start=$(date +%s)
    egl_targets=$(ninja -C "$egl_dir" -t targets all | sed -n 's/^\([a-z0-9_]*_tests\): .*/\1/p' | sort -u)
    cmake --build "$egl_dir" --target $egl_targets
    echo "EGL build time: $(( $(date +%s) - start )) s"
    (cd "$egl_dir" && ctest --output-on-failure -j"$(nproc)")
    # The model, file and image code once more under AddressSanitizer and LeakSanitizer.
    asan_dir=${build_dir}-asan
    asan_modules="model;builders;platform_base;platform_image"
    # Configured every time, so that test programs added since the last run are listed.
    cmake -S . -B "$asan_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCASARIX_SANITIZE=ON \
          "-DCASARIX_TEST_ONLY=$asan_modules" >/dev/null
    start=$(date +%s)
    targets=$(ninja -C "$asan_dir" -t targets all | sed -n 's/^\([a-z0-9_]*_tests\): .*/\1/p' | sort -u)
    cmake --build "$asan_dir" --target $targets
    echo "Sanitizer build time: $(( $(date +%s) - start )) s"
    export ASAN_OPTIONS=detect_leaks=1
    export LSAN_OPTIONS="suppressions=$PWD/.ci/lsan.supp:print_suppressions=0"
    (cd "$asan_dir" && ctest --output-on-failure -j"$(nproc)")
    # The fuzz targets (clang's libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer), each
    # run over its seed corpus and the inputs that once crashed or leaked its reader, then fuzzed.
    fuzz_dir=${build_dir}-fuzz
    # Only the targets and the libraries they link are built; no test programs.
    cmake -S . -B "$fuzz_dir" -G Ninja -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_C_COMPILER=clang \
          -DCMAKE_CXX_COMPILER=clang++ -DCASARIX_FUZZ=ON -DCASARIX_TEST_ONLY=none \
          "-DCMAKE_C_FLAGS_FUZZ=-O1 -gline-tables-only" "-DCMAKE_CXX_FLAGS_FUZZ=-O1 -gline-tables-only" >/dev/null
    start=$(date +%s)
    fuzz_targets=(fuzz_design_file fuzz_undo_snapshot fuzz_paste fuzz_topography_file fuzz_object_file fuzz_symbol_file fuzz_template_file fuzz_cabinet_file fuzz_image
                  fuzz_plan_bitmap fuzz_exchange_reply fuzz_exchange_design fuzz_dxf_binary fuzz_custom_model_file
                  fuzz_animator_exchange fuzz_animator_snapshot fuzz_animator_paste fuzz_cabinet_exchange fuzz_model_object_file
                  fuzz_carcassa_cabinet_file)
    cmake --build "$fuzz_dir" --target "${fuzz_targets[@]}"
    echo "Fuzz build time: $(( $(date +%s) - start )) s"
    findings=files/testing/fuzz-findings
    # Each target reads its corpus and the inputs that once failed its reader, then fuzzes on from
    # them for a fixed number of runs from a fixed seed (about 30 s each on 2 cores), so that
    # every run of the tests tries the same new inputs. What it finds fails the run; the input is
    # kept under $fuzz_dir/findings/ to be mended and added to the findings.
    declare -A fuzz_runs=([fuzz_design_file]=8000 [fuzz_undo_snapshot]=10000 [fuzz_paste]=40000
                          [fuzz_topography_file]=8000 [fuzz_object_file]=20000 [fuzz_symbol_file]=10000 [fuzz_template_file]=10000 [fuzz_cabinet_file]=10000 [fuzz_image]=60000 [fuzz_plan_bitmap]=8000
                          [fuzz_exchange_reply]=10000 [fuzz_exchange_design]=6000 [fuzz_dxf_binary]=60000 [fuzz_custom_model_file]=10000
                          [fuzz_animator_exchange]=6000 [fuzz_animator_snapshot]=6000 [fuzz_animator_paste]=6000
                          [fuzz_cabinet_exchange]=6000 [fuzz_model_object_file]=8000 [fuzz_carcassa_cabinet_file]=6000)
    for target in "${fuzz_targets[@]}"; do
      inputs=(testing/fuzz/corpus/"$target"/*)
      case "$target" in
        fuzz_design_file|fuzz_undo_snapshot) inputs+=("$findings"/design_*) ;;
        fuzz_paste) inputs+=("$findings"/paste_*) ;;
        fuzz_object_file) inputs+=("$findings"/object_*) ;;
        fuzz_exchange_reply|fuzz_exchange_design|fuzz_animator_exchange|fuzz_cabinet_exchange) inputs+=("$findings"/exchange_*) ;;
        fuzz_symbol_file) inputs+=("$findings"/symbol_*) ;;
      esac
      if ! "$fuzz_dir/testing/fuzz/$target" "${inputs[@]}" >"$fuzz_dir/$target.log" 2>&1; then
        cat "$fuzz_dir/$target.log"
        echo "$target failed" >&2
        exit 1
      fi
      scratch="$fuzz_dir/scratch/$target"
      rm -rf "$scratch" && mkdir -p "$scratch" "$fuzz_dir/findings"
      cp "${inputs[@]}" "$scratch"/
      start=$(date +%s)
      if ! "$fuzz_dir/testing/fuzz/$target" -seed=1 -runs="${fuzz_runs[$target]}" -timeout=60 -rss_limit_mb=2048 \
           -artifact_prefix="$fuzz_dir/findings/$target-" "$scratch" >"$fuzz_dir/$target.fuzz.log" 2>&1; then
        tail -n 60 "$fuzz_dir/$target.fuzz.log"
        echo "$target found a new failing input: $(ls "$fuzz_dir/findings/$target-"* 2>/dev/null)" >&2
        exit 1
      fi
      echo "$target: ${#inputs[@]} inputs read, ${fuzz_runs[$target]} fuzzed in $(( $(date +%s) - start )) s"
    done ;;
  *) echo "usage: $0 [build|run|test]" >&2; exit 2 ;;
esac
