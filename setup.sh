#!/usr/bin/env bash
# Sets up a Debian 12 machine for the suite, builds it and then runs it or its tests.
#   ./setup.sh          install what is missing, configure and build
#   ./setup.sh run      ... then start Casarix
#   ./setup.sh test     ... then run every test
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-build}
build_dir=${CASARIX_BUILD_DIR:-build}

packages=(cmake ninja-build g++ pkg-config
          qt6-base-dev libosmesa6-dev libglu1-mesa-dev
          libpng-dev libjpeg-dev libtiff-dev zlib1g-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          fonts-liberation2 fonts-dejavu-core)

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
    # Casarix runs from its program folder, beside its data folders.
    if [ -x "$build_dir/program/casarix" ]; then
      exec "$build_dir/program/casarix" "${@:2}"
    else
      exec "$build_dir/platform/demo/platform_demo" "${@:2}"
    fi ;;
  test)
    export QT_QPA_PLATFORM=offscreen
    (cd "$build_dir" && ctest --output-on-failure -j"$(nproc)")
    # The model, file and image code once more under AddressSanitizer and LeakSanitizer.
    asan_dir=${build_dir}-asan
    asan_modules="core;files;platform_base;platform_image"
    # Configured every time, so that test programs added since the last run are listed.
    cmake -S . -B "$asan_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCASARIX_SANITIZE=ON \
          "-DCASARIX_TEST_ONLY=$asan_modules" >/dev/null
    start=$(date +%s)
    targets=$(ninja -C "$asan_dir" -t targets all | sed -n 's/^\([a-z_]*_tests\): .*/\1/p' | sort -u)
    cmake --build "$asan_dir" --target $targets
    echo "Sanitizer build time: $(( $(date +%s) - start )) s"
    export ASAN_OPTIONS=detect_leaks=1
    export LSAN_OPTIONS="suppressions=$PWD/.ci/lsan.supp:print_suppressions=0"
    (cd "$asan_dir" && ctest --output-on-failure -j"$(nproc)") ;;
  *) echo "usage: $0 [build|run|test]" >&2; exit 2 ;;
esac
