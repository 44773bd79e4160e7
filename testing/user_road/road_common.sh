# What the end-to-end roads share, sourced by each road (user_road.sh for Casarix, and one a
# companion): the tools they need, an X server of their own (Xvfb) with a message bus of their own
# (so that programs another road or a user runs see none of their messages), the checks and their
# tally, and the mouse, keyboard and screenshot helpers. Each road sets `scratch` (its scratch
# folder) before it calls road_start_x, and does its own clean-up.

# Exit status 77 (skipped) when a tool cannot be had here.
road_require() {  # road_require <tool...>
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIPPED: $tool is not installed"
      exit 77
    fi
  done
}

# The X server, on a display nobody uses; sets DISPLAY and xvfb_pid, skips when it cannot start.
xvfb_pid=""
road_start_x() {
  exec 3>"$scratch/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
  if [ ! -s "$scratch/display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "SKIPPED: Xvfb did not start"
    exit 77
  fi
  export DISPLAY=":$(head -n1 "$scratch/display")"
  mkdir -p "$scratch/bus"
  export CASARIX_BUS_DIR="$scratch/bus"
}

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
check() {  # check <what> <command...>
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}

wait_for_window() {  # wait_for_window <name pattern>
  for _ in $(seq 100); do
    xdotool search --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  return 1
}
shot() { import -window root "$scratch/$1.png"; }
# Pixels of a screenshot's region that are darker than half grey.
dark_pixels() {  # dark_pixels <shot> <w>x<h>+<x>+<y>
  convert "$scratch/$1.png" -crop "$2" +repage -colorspace gray -threshold 50% -format "%[fx:round(w*h*(1-mean))]" info:
}
# Pixels of a region that differ between two screenshots.
changed_pixels() {  # changed_pixels <shot a> <shot b> <w>x<h>+<x>+<y>
  convert "$scratch/$1.png" -crop "$3" +repage "$scratch/crop-a.png"
  convert "$scratch/$2.png" -crop "$3" +repage "$scratch/crop-b.png"
  compare -metric AE "$scratch/crop-a.png" "$scratch/crop-b.png" null: 2>&1 | cut -d' ' -f1
  rm -f "$scratch/crop-a.png" "$scratch/crop-b.png"
}
# Pixels of a region that are not of the given colour (within a few percent).
pixels_not() {  # pixels_not <shot> <w>x<h>+<x>+<y> <#rrggbb>
  convert "$scratch/$1.png" -crop "$2" +repage -fuzz 4% -fill black -opaque "$3" -fill white +opaque black \
    -colorspace gray -format "%[fx:round(w*h*mean)]" info:
}
click() { xdotool mousemove "$1" "$2" sleep 0.3 click 1 sleep 0.5; }
drag() {  # drag <x0> <y0> <x1> <y1>: a press, five moves and the release
  xdotool mousemove "$1" "$2" sleep 0.3 mousedown 1 sleep 0.3
  for i in 1 2 3 4 5; do
    xdotool mousemove $(( $1 + ($3 - $1) * i / 5 )) $(( $2 + ($4 - $2) * i / 5 )) sleep 0.15
  done
  xdotool sleep 0.3 mouseup 1 sleep 0.8
}
key() { xdotool key "$@"; sleep 0.8; }
