#!/usr/bin/env bash
# The pictures of the user guides: each program started from a scratch copy of the build's program
# folder under a real X server (Xvfb), with a house or an object open, photographed, cropped to the
# program's window and scaled to 900 pixels wide. It uses the roads' helpers (testing/user_road).
#
#   docs/pictures/make_pictures.sh [<program folder>]      (default: build/program)
#
# ROAD_DISPLAYS names the X displays it may take, as for the roads. Writes docs/pictures/<program>.png.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
program_dir=${1:-$source_dir/build/program}
keep=""
keep_patterns=""
. "$source_dir/testing/user_road/road_helpers.sh"
road_require Xvfb xdotool import convert

road_start_x make-pictures
cp -r "$program_dir" "$scratch/prog"
house=$source_dir/shell/testing/two_floor_house.qro
cp "$house" "$scratch/house.qro"

# The window of the given name, photographed once the program has drawn it, cropped to it and
# written as docs/pictures/<name>.png (PNG-8: the programs' flat colours keep their look).
picture() {  # picture <window name pattern> <picture name>
  local window
  window=$(xdotool search --onlyvisible --name "$1" | head -n1)
  if [ -z "$window" ]; then
    echo "FAILED: no window named $1"
    failures=$((failures + 1))
    return
  fi
  xdotool mousemove 1279 1023
  sleep 3
  geometry "$window"
  shot "$2"
  convert "$scratch/$2.png" -crop "${gw}x${gh}+${gx}+${gy}" +repage -resize '900x>' -colors 256 -strip \
    "PNG8:$here/$2.png"
  echo "wrote $here/$2.png"
}
# Ends the program the last start_program started, and waits until it has gone.
end_it() {
  kill "$started_pid" 2>/dev/null
  ended "$started_pid" || kill -9 "$started_pid" 2>/dev/null
}

# Casarix on the two-floor house, the plan beside the 3D view flying round the house (screen places
# at 1280 x 1024, where Casarix's frame fills the screen).
start_program casarix.log ./casarix "$scratch/house.qro"
wait_for_window '^Casarix - \[house.qro\]' && sleep 3
click 1177 47                               # the layout of the 3D view in a quarter
sleep 2
click 190 28                                # Vivascope > 3D Viewing Method > Fly-Around
click 240 136
click 403 180
sleep 3
picture '^Casarix - \[house.qro\]' casarix
# The library's Objects tab, at the right of the frame.
click 1160 214
sleep 2
picture '^Casarix - \[house.qro\]' content
# The help viewer, which F1 opens on the plan.
click 600 700
key F1
wait_for_window '^Casarix Help$' && sleep 2
picture '^Casarix Help$' help
key Escape
# Pagedesk, which Casarix's File > Print to Fit Page... starts with the plan's page.
menu_keys 39 28 p
wait_for_window '^Tarvo Pagedesk - Print to Fit Page$' && sleep 2
picture '^Tarvo Pagedesk - Print to Fit Page$' pagedesk
xdotool search --name '^Tarvo Pagedesk' | head -n1 | xargs -r xdotool windowactivate --sync 2>/dev/null
key ctrl+q
end_it

# Scalekit alone on the same house: its 3D view of the model.
start_program scalekit.log ./scalekit "$scratch/house.qro"
wait_for_window '^Tarvo Scalekit' && sleep 3
picture '^Tarvo Scalekit' scalekit
end_it

# Shapewright alone on the cube of its tests.
cp "$source_dir/apps/shapewright/testing/cube.QOB" "$scratch/cube.QOB"
start_program shapewright.log ./shapewright "$scratch/cube.QOB"
wait_for_window 'cube.QOB' && sleep 3
picture 'cube.QOB' shapewright
end_it

# The animator alone on a design with camera paths.
cp "$source_dir/apps/animator/testing/paths_12000.QXF" "$scratch/paths.QXF"
start_program davurezi.log PlugIns/Davurezi/davurezi "$scratch/paths.QXF"
wait_for_window '^Tarvo Davurezi - \[paths.QXF\]' && sleep 3
picture '^Tarvo Davurezi - \[paths.QXF\]' animator
end_it

# Carcassa alone on a base cabinet with two doors, opened with File > Open.
start_program carcassa.log ./carcassa E
wait_for_window '^Tarvo Carcassa - \[Untitled\]' && sleep 2
picture '^Tarvo Carcassa - \[Untitled\]' carcassa
end_it

road_verdict "The pictures are made."
