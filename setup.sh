#!/usr/bin/env bash
# Sets up a Debian 12 machine for the suite, builds it and then runs it or its tests.
#   ./setup.sh          install what is missing, configure and build
#   ./setup.sh run      ... then start Casarix (run carcassa, davurezi, scalekit or shapewright: that program alone)
#   ./setup.sh test     ... then run every test
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-build}
setup_start=$(date +%s)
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
# tovrmlx3d, a print to PDF with poppler, the exported videos with ffprobe and ffmpeg, and the
# 3DS fixtures of the modeller's converter with lib3ds; one part of Casarix's road runs under a
# window manager (twm). The install's desktop entries, AppStream metadata and file types are
# checked with desktop-file-utils, appstream, shared-mime-info and xdg-utils (through GLib's gio).
if [ "$mode" = test ]; then packages+=(clang libclang-rt-14-dev lib3ds-dev xvfb xdotool imagemagick python3-pil libwmf-bin fonts-urw-base35
                                       python3-ezdxf gdal-bin view3dscene poppler-utils ffmpeg twm
                                       desktop-file-utils appstream shared-mime-info xdg-utils libglib2.0-bin); fi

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
build_seconds=$(( $(date +%s) - start ))
echo "Build time: $build_seconds s"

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
      pagedesk) companion=Pagedesk ;;
      platewise) companion=Platewise ;;
      reelrun) companion=Reelrun ;;
      surfacesmith) companion=Surfacesmith ;;
      tarvoupdater) companion=TarvoUpdater/TarvoUpdater ;;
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
    jobs=$(nproc)
    # Mesa's software renderer sizes its thread pool by the machine's processors, not by the ones
    # this run may use (taskset, a container's CPU set): on two cores of a large machine it would
    # start a thread for each of the machine's cores and starve the programs it draws for.
    export LP_NUM_THREADS=${LP_NUM_THREADS:-$jobs}
    phases=("Build: $build_seconds s")
    phase_start=$(date +%s)
    end_phase() {  # end_phase <name>: prints the phase's time and keeps it for the summary
      local seconds=$(( $(date +%s) - phase_start ))
      echo "$1: $seconds s"
      phases+=("$1: $seconds s")
      phase_start=$(date +%s)
    }
    # CTest runs each test in a process of its own, the drawing tests a second time on the EGL
    # backend (as "egl:<test>").
    (cd "$build_dir" && ctest --output-on-failure -j"$jobs" -LE user_road)
    end_phase "CTest"
    # Then the end-to-end roads, each driving the programs under an X server of its own. They
    # mostly wait on the programs, so two run at a time; nothing else runs beside them, so that no
    # program is starved while its script waits on it.
    (cd "$build_dir" && ctest --output-on-failure -j2 -L user_road)
    end_phase "Roads"
    # Each test program also runs whole, and whole in a shuffled order (a fixed seed, so a failure
    # can be run again), so that no test passes only on the fresh state of its process. The
    # programs run side by side, one a core, the largest first; each runs its two orders in turn.
    run_whole() {
      local program=$1 failed=0 order log
      for order in "" "--gtest_shuffle --gtest_random_seed=7"; do
        log="$program.whole${order:+.shuffled}.log"
        # shellcheck disable=SC2086
        if ! "$program" --gtest_brief=1 $order >"$log" 2>&1; then
          cat "$log"
          echo "$program failed run whole ${order:+(shuffled)}" >&2
          failed=1
        fi
      done
      return $failed
    }
    export -f run_whole
    find "$build_dir" -name '*_tests' -type f -perm -u+x -not -path '*/CMakeFiles/*' -printf '%s %p\n' |
      sort -rn | cut -d' ' -f2- | xargs -r -P "$jobs" -I{} bash -c 'run_whole "$1"' _ {} || exit 1
    end_phase "Whole and shuffled runs"
    # One tree built by clang with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer
    # (and libFuzzer's coverage): every library of the engine and the programs, so that nothing
    # compiles with one compiler only; the tests of the model, the builders, the base and image
    # code and the 3D model, run under the sanitizers; and the fuzz targets.
    san_dir=${build_dir}-san
    san_modules="model;builders;platform_base;platform_image;view3d"
    # Configured every time, so that test programs added since the last run are listed.
    cmake -S . -B "$san_dir" -G Ninja -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_C_COMPILER=clang \
          -DCMAKE_CXX_COMPILER=clang++ -DCASARIX_FUZZ=ON -DCASARIX_CHECK_LIST_ENDS=ON \
          "-DCASARIX_TEST_ONLY=$san_modules" -DCASARIX_GL_EGL_TESTS=OFF \
          "-DCMAKE_C_FLAGS_FUZZ=-O1 -gline-tables-only" "-DCMAKE_CXX_FLAGS_FUZZ=-O1 -gline-tables-only" >/dev/null
    fuzz_targets=(fuzz_design_file fuzz_design_3d fuzz_undo_snapshot fuzz_paste fuzz_topography_file fuzz_object_file fuzz_symbol_file fuzz_template_file fuzz_cabinet_file fuzz_image
                  fuzz_plan_bitmap fuzz_exchange_reply fuzz_exchange_design fuzz_dxf_binary fuzz_dxf_import fuzz_custom_model_file
                  fuzz_animator_exchange fuzz_animator_snapshot fuzz_animator_paste fuzz_animator_path_file fuzz_cabinet_exchange fuzz_model_object_file fuzz_carcassa_cabinet_file fuzz_carcassa_snapshot fuzz_carcassa_symbol_file fuzz_carcassa_topography_file fuzz_3ds_chunks fuzz_help_file)
    san_tests=$(ninja -C "$san_dir" -t targets all | sed -n 's/^\([a-z0-9_]*_tests\): .*/\1/p' | grep -v '^cmake_' | sort -u)
    # shellcheck disable=SC2086
    cmake --build "$san_dir" --target engine_libraries $san_tests "${fuzz_targets[@]}"
    end_phase "Sanitizer build"
    export ASAN_OPTIONS=detect_leaks=1
    export LSAN_OPTIONS="suppressions=$PWD/.ci/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS=print_stacktrace=1
    (cd "$san_dir" && ctest --output-on-failure -j"$jobs")
    end_phase "Sanitizer tests"
    # The fuzz targets, side by side, one a core: each reads its corpus and the inputs that once
    # failed its reader, then fuzzes on from a fixed seed, for its number of runs or its seconds
    # (testing/fuzz/run_target.sh).
    declare -A fuzz_runs=([fuzz_design_file]=8000 [fuzz_design_3d]=1200 [fuzz_undo_snapshot]=10000 [fuzz_paste]=40000
                          [fuzz_topography_file]=8000 [fuzz_object_file]=20000 [fuzz_symbol_file]=10000 [fuzz_template_file]=10000 [fuzz_cabinet_file]=10000 [fuzz_image]=60000 [fuzz_plan_bitmap]=8000
                          [fuzz_exchange_reply]=10000 [fuzz_exchange_design]=6000 [fuzz_dxf_binary]=60000 [fuzz_dxf_import]=3000 [fuzz_custom_model_file]=10000
                          [fuzz_animator_exchange]=6000 [fuzz_animator_snapshot]=6000 [fuzz_animator_paste]=6000 [fuzz_animator_path_file]=6000
                          [fuzz_cabinet_exchange]=6000 [fuzz_model_object_file]=8000
                          [fuzz_carcassa_cabinet_file]=6000 [fuzz_carcassa_snapshot]=4000 [fuzz_carcassa_symbol_file]=6000 [fuzz_carcassa_topography_file]=4000
                          [fuzz_3ds_chunks]=200000 [fuzz_help_file]=10000)
    # About five minutes for the whole pass on two cores.
    fuzz_seconds=${CASARIX_FUZZ_SECONDS:-$(( 600 / ${#fuzz_targets[@]} ))}
    for target in "${fuzz_targets[@]}"; do echo "$target ${fuzz_runs[$target]}"; done |
      xargs -r -P "$jobs" -L1 bash -c 'testing/fuzz/run_target.sh "$0" "$2" "$3" "$1"' "$san_dir" "$fuzz_seconds" || exit 1
    end_phase "Fuzz pass"
    echo "Test run on $jobs cores:"
    printf '  %s\n' "${phases[@]}"
    echo "  Total: $(( $(date +%s) - setup_start )) s" ;;
  *) echo "usage: $0 [build|run|test]" >&2; exit 2 ;;
esac
