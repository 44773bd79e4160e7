#!/usr/bin/env bash
# Casarix as a user meets it: started from a scratch copy of its program folder under a real X
# server (Xvfb), driven with the mouse and the keyboard (xdotool), looked at in screenshots
# (ImageMagick), and the designs it saves read back by the model (design_summary).
#
#   user_road.sh <program folder> <design_summary> [folder for the screenshots]
#
# Exit status 77 (skipped) when xdotool, ImageMagick or an X server cannot be had here.
set -uo pipefail

program_dir=$1
summary=$2
keep=${3:-}

for tool in Xvfb xdotool import convert compare; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed"
    exit 77
  fi
done

scratch=$(mktemp -d /tmp/casarix-user-road.XXXXXX)
xvfb_pid=""
casarix_pid=""
finish() {
  [ -n "$casarix_pid" ] && kill "$casarix_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  if [ -n "$keep" ]; then mkdir -p "$keep" && cp "$scratch"/*.png "$scratch"/*.txt "$scratch"/*.qro "$keep"/ 2>/dev/null; fi
  rm -rf "$scratch"
}
trap finish EXIT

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

# ----- the X server, on a display nobody uses
exec 3> "$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
if [ ! -s "$scratch/display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
  echo "SKIPPED: Xvfb did not start"
  exit 77
fi
export DISPLAY=":$(head -n1 "$scratch/display")"

# ----- Casarix from its program folder, with its preferences and snapshots in the copy
cp -r "$program_dir" "$scratch/prog"
(cd "$scratch/prog" && HOME="$scratch" QT_QPA_PLATFORM=xcb exec ./casarix >"$scratch/casarix.log" 2>&1) &
casarix_pid=$!

title() { xdotool search --name '^Casarix - ' getwindowname %@ 2>/dev/null | head -n1; }
wait_for_title() {  # wait_for_title <pattern>
  for _ in $(seq 150); do
    title | grep -q -- "$1" && return 0
    kill -0 "$casarix_pid" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}
wait_for_window() {  # wait_for_window <name pattern>
  for _ in $(seq 100); do
    xdotool search --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  return 1
}
alive() { kill -0 "$casarix_pid" 2>/dev/null; }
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
click() { xdotool mousemove "$1" "$2" sleep 0.3 click 1 sleep 0.5; }
drag() {  # drag <x0> <y0> <x1> <y1>: a press, five moves and the release
  xdotool mousemove "$1" "$2" sleep 0.3 mousedown 1 sleep 0.3
  for i in 1 2 3 4 5; do
    xdotool mousemove $(( $1 + ($3 - $1) * i / 5 )) $(( $2 + ($4 - $2) * i / 5 )) sleep 0.15
  done
  xdotool sleep 0.3 mouseup 1 sleep 0.8
}
key() { xdotool key "$@"; sleep 0.8; }
save_as() {  # save_as <path>: Ctrl+S on an untitled design asks for the file
  key ctrl+s
  wait_for_window '^Save' || sleep 2
  sleep 0.5
  xdotool type --delay 15 "$1"
  key Return
}
# Ctrl+S on a named design, waiting until its file is written (a loaded machine may take a while).
save() {  # save <design>
  local before
  before=$(stat -c %.9Y "$1" 2>/dev/null)
  key ctrl+s
  for _ in $(seq 75); do
    [ "$(stat -c %.9Y "$1" 2>/dev/null)" != "$before" ] && break
    sleep 0.2
  done
  sleep 0.3
}
summarise() {  # summarise <design> <text file>
  "$summary" "$1" >"$scratch/$2.txt" 2>&1
}
# The object lines of a summary's floor (1, 2, 3).
floor_objects() { awk -v f="floor $2 " 'index($0, f) == 1 {on = 1; next} /^floor/ {on = 0} on' "$scratch/$1.txt"; }
kind_count() { floor_objects "$1" "$2" | awk -v k="$3" '$3 == k' | wc -l; }
wall_width() { floor_objects "$1" "$2" | awk '$1 == 0 && $3 == 12 {print $7; exit}'; }

# Screen places at 1280 x 1024 (the frame fills the screen). A click on the current plan's tab
# opens its menu, so the tabs are clicked only to change the plan.
layout_quarter=(1177 47)
tab_floor=(114 51); tab_roofing=(292 51)
tool_select=(9 69); tool_wall=(42 74); tool_door=(273 74); tool_window=(305 74); tool_stair=(339 74)
tool_hip=(72 72)
wall_radio_2in=(1187 86)
pitch_group=90x80+1180+95
view3d_area=500x420+580+490

if ! wait_for_title 'Untitled1'; then
  cat "$scratch/casarix.log"
  echo "FAILED: Casarix did not show its first design"
  exit 1
fi
sleep 2
shot start

# ----- the 3D quarter view from its layout button
click "${layout_quarter[@]}"
sleep 2
shot view_empty
check "the quarter view shows the 3D view" test "$(changed_pixels start view_empty "$view3d_area")" -gt 20000

# ----- the first floor (its tab is the current one): four walls, a door, two windows, a staircase
click "${tool_wall[@]}"
# The properties pane comes up with its one-time reminder of how it takes typed values.
if wait_for_window '^Properties Bar Values'; then
  echo "ok: the properties pane's reminder is offered"
  sleep 0.5
  key Return
else
  fail "the properties pane's reminder is offered"
fi
drag 150 250 450 250
drag 450 250 450 500
drag 450 500 150 500
drag 150 500 150 250
click "${tool_door[@]}"
drag 220 250 270 250
# The first click after the door is the window tool's, not the door's swing.
click "${tool_window[@]}"
drag 450 300 450 350
click "${tool_window[@]}"
drag 250 500 300 500
click "${tool_stair[@]}"
click 200 300
xdotool mousemove 200 370 sleep 0.2 mousemove 200 440 sleep 0.3 click --repeat 2 --delay 80 1 sleep 1
shot first_floor

# ----- the second floor: its walls and a hip roof over them
key ctrl+2
click "${tool_wall[@]}"
drag 150 250 450 250
drag 450 250 450 500
drag 450 500 150 500
drag 150 500 150 250
click "${tab_roofing[@]}"
click "${tool_hip[@]}"
drag 140 240 460 510
sleep 1
shot roof_page
check "the roof page shows its pitch choices" test "$(dark_pixels roof_page "$pitch_group")" -gt 150

save_as "$scratch/house.qro"
wait_for_title 'house.qro' || fail "Save As names the window"
summarise "$scratch/house.qro" saved
check "the first floor has a closed run of walls" test "$(kind_count saved 1 12)" -ge 1
check "the first floor's walls carry one door" test "$(floor_objects saved 1 | awk '$3 == 16' | wc -l)" -eq 1
check "the first floor's walls carry two windows" test "$(floor_objects saved 1 | awk '$3 == 17' | wc -l)" -eq 2
check "the first floor has a staircase" test "$(kind_count saved 1 38)" -eq 1
check "the second floor has walls" test "$(kind_count saved 2 12)" -ge 1
check "the second floor has a roof" test "$(kind_count saved 2 14)" -eq 1

shot house_3d
check "the 3D view shows the house" test "$(changed_pixels view_empty house_3d "$view3d_area")" -gt 5000

# ----- a walk through the 3D view with the mouse and the arrow keys: the selected roof stays
xdotool mousemove 830 700 sleep 0.3 mousedown 1 sleep 0.3
xdotool keydown Left sleep 0.6 keyup Left sleep 0.2 keydown Up sleep 0.6 keyup Up
xdotool mousemove 860 690 sleep 0.3 mousemove 880 700 sleep 0.3 mouseup 1 sleep 1
key Left
key Up
shot walked
save "$scratch/house.qro"
summarise "$scratch/house.qro" walked
check "the walk moved nothing in the plan" diff -q <(grep -v '^floor' "$scratch/saved.txt") \
  <(grep -v '^floor' "$scratch/walked.txt")
check "the walk moved the camera" test "$(changed_pixels house_3d walked "$view3d_area")" -gt 5000

# ----- a wall's thickness on its page, undone and redone
key ctrl+1
click "${tab_floor[@]}"
click "${tool_select[@]}"
click 150 380
click "${wall_radio_2in[@]}"
save "$scratch/house.qro"
summarise "$scratch/house.qro" thinner
key ctrl+z
save "$scratch/house.qro"
summarise "$scratch/house.qro" undone
key ctrl+y
save "$scratch/house.qro"
summarise "$scratch/house.qro" redone
check "the page changed the wall's thickness" test "$(wall_width thinner 1)" != "$(wall_width walked 1)"
check "undo gave the thickness back" test "$(wall_width undone 1)" = "$(wall_width walked 1)"
check "redo made it thinner again" test "$(wall_width redone 1)" = "$(wall_width thinner 1)"

# ----- closed, opened again from the recent list
key ctrl+w
for _ in $(seq 25); do title | grep -q 'house.qro' || break; sleep 0.2; done
check "Close closes the design without asking" bash -c "! xdotool search --name '^Casarix - .*house.qro' >/dev/null 2>&1"
click 39 28
xdotool mousemove 67 92 sleep 0.8 mousemove 300 92 sleep 0.3
click 340 93
check "the recent list opens the design again" wait_for_title 'house.qro'

# ----- a damaged file is refused and leaves the windows as they were
head -c 5000 "$scratch/house.qro" >"$scratch/cut.qro"
key ctrl+o
wait_for_window '^Open' || sleep 2
sleep 0.5
xdotool type --delay 15 "$scratch/cut.qro"
key Return
if wait_for_window '^File Error'; then
  echo "ok: the damaged file is reported"
  shot refused
  key Return
else
  fail "the damaged file is reported"
fi
sleep 1
check "the refused file leaves the design's window" wait_for_title 'house.qro'
check "no empty window stays behind" bash -c "! xdotool search --name 'Untitled' >/dev/null 2>&1"

# ----- on the roofing plan Select All and Delete take the roof alone, the walls it shows under
# the roof stay; a click that only selects, after an undo, keeps the redo
edit_menu=(79 28)
redo_item=200x14+85+62  # the Edit menu's Redo: dark text when it can be chosen, grey when not
wall_height=(1207 195)  # the wall page's height field
wall_radio_4in=(1233 86)
key ctrl+2
click "${tab_roofing[@]}"
click "${tool_select[@]}"
click 700 800
key ctrl+a
shot roofing_selected
key Delete
save "$scratch/house.qro"
summarise "$scratch/house.qro" roof_deleted
check "Delete on the roofing plan removes the roof" test "$(kind_count roof_deleted 2 14)" -eq 0
check "and leaves the second floor's walls" test "$(kind_count roof_deleted 2 12)" -ge 1
check "and the first floor" diff -q <(floor_objects redone 1) <(floor_objects roof_deleted 1)
# The roof back; a wall of the first floor clicked and made 4" thick on its page, then its
# height typed and undone (the undo leaves the wall selected); then the wall clicked again and
# the door tool pressed where there is no wall (it says where doors go): Redo is still offered.
key ctrl+z
key ctrl+1
click "${tab_floor[@]}"
click "${tool_select[@]}"
click 150 380
click "${wall_radio_4in[@]}"
xdotool mousemove "${wall_height[@]}" click 1 sleep 0.3 key End shift+Home type --delay 30 "9'"
key Return
key ctrl+z
click "${tool_select[@]}"
click 150 380
click "${tool_door[@]}"
click 700 800
if wait_for_window '^Casarix$'; then key Return; else fail "the door tool says where doors go"; fi
click "${edit_menu[@]}"
shot edit_after_click
key Escape
check "a click after an undo keeps the redo" test "$(dark_pixels edit_after_click "$redo_item")" -gt 50
# Saved, so that Exit has nothing to ask.
save "$scratch/house.qro"

check "Casarix ran to the end" alive
key ctrl+q
for _ in $(seq 50); do alive || break; sleep 0.2; done
check "Casarix quits" bash -c "! kill -0 $casarix_pid 2>/dev/null"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed; the program said:"
  tail -n 40 "$scratch/casarix.log"
  exit 1
fi
echo "The user's road holds."
