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

keep_patterns='*.png *.txt *.qro'
. "$(dirname "$0")/road_helpers.sh"
road_require Xvfb xdotool import convert compare

# ----- the X server, on a display nobody uses
road_start_x casarix-user-road

# ----- Casarix from its program folder, with its preferences and snapshots in the copy
cp -r "$program_dir" "$scratch/prog"
(cd "$scratch/prog" && HOME="$scratch" QT_QPA_PLATFORM=xcb exec ./casarix >"$scratch/casarix.log" 2>&1) &
casarix_pid=$!
road_pids+=("$casarix_pid")

title() { xdotool search --name '^Casarix - ' getwindowname %@ 2>/dev/null | head -n1; }
wait_for_title() {  # wait_for_title <pattern>
  for _ in $(seq 150); do
    title | grep -q -- "$1" && return 0
    kill -0 "$casarix_pid" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}
alive() { kill -0 "$casarix_pid" 2>/dev/null; }
save_as() {  # save_as <path>: Ctrl+S on an untitled design asks for the file
  key ctrl+s
  wait_for_window '^Save' || sleep 2
  sleep 0.5
  xdotool type --delay 15 "$1"
  key Return
}
summarise() {  # summarise <design> <text file>
  "$summary" "$1" >"$scratch/$2.txt" 2>&1
}
# The object lines of a summary's floor (1, 2, 3).
floor_objects() { awk -v f="floor $2 " 'index($0, f) == 1 {on = 1; next} /^floor/ {on = 0} on' "$scratch/$1.txt"; }
kind_count() { floor_objects "$1" "$2" | awk -v k="$3" '$3 == k' | wc -l; }
wall_width() { floor_objects "$1" "$2" | awk '$1 == 0 && $3 == 12 {print $7; exit}'; }

# Screen places at 1280 x 1024 (the frame fills the screen). A click on the current plan's tab
# opens its menu, so the tabs are clicked only to change the plan, but where the road walks that
# menu.
layout_quarter=(1177 47)
tab_floor=(114 51); tab_roofing=(292 51)
tool_select=(9 69); tool_wall=(42 74); tool_door=(273 74); tool_window=(305 74); tool_stair=(339 74)
tool_interior_wall=(108 74)
tool_hip=(72 72)
tool_offset_dimension=(10 297)
wall_radio_2in=(1187 86)
pitch_group=90x80+1180+95
view3d_area=500x420+580+490
# The library's tab of the 3D objects, its eighth entry (the three-seat sofa of "Living", the
# first category) and where the sofa lands in the plan, in front of the house.
tab_objects=(1160 214)
sofa_entry=(1215 655); sofa_entry_area=70x70+1180+620
sofa_plan_area=200x120+200+580

if ! wait_for_title 'Untitled1'; then
  cat "$scratch/casarix.log"
  echo "FAILED: Casarix did not show its first design"
  exit 1
fi
settled_region "$view3d_area" start

# ----- Help > Contents: the help window at the getting-started page, which Escape closes
menu_keys 341 28 c
if wait_for_window '^Casarix Help$'; then
  check_shot "Help > Contents shows the getting-started page" help_contents \
    'test "$(dark_pixels help_contents 600x40+445+205)" -gt 500'
  key Escape
  for _ in $(seq 25); do xdotool search --onlyvisible --name '^Casarix Help$' >/dev/null 2>&1 || break; sleep 0.2; done
  check "Escape closes the help window" bash -c "! xdotool search --onlyvisible --name '^Casarix Help\$' >/dev/null 2>&1"
else
  fail "Help > Contents opens the help window"
fi

# ----- the 3D quarter view from its layout button
click "${layout_quarter[@]}"
check "the quarter view shows the 3D view" region_changes start "$view3d_area" 20000 view_empty
settled_region "$view3d_area" view_empty

# ----- the first floor (its tab is the current one): four walls, a door, two windows, a staircase
click "${tool_wall[@]}"
# The properties pane comes up with its one-time reminder of how it takes typed values.
if wait_for_window '^Properties Bar Values'; then
  echo "ok: the properties pane's reminder is offered"
  answer '^Properties Bar Values'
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
# An offset dimension over the top wall, clicked as its status line asks: both ends, then the
# offset.
click "${tool_offset_dimension[@]}"
xdotool mousemove 150 200 sleep 0.3 click 1 sleep 0.3 mousemove 300 200 sleep 0.2 mousemove 450 200 sleep 0.3 \
  click 1 sleep 0.3 mousemove 300 180 sleep 0.2 mousemove 300 165 sleep 0.3 click 1 sleep 0.5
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

# ----- the Floor tab clicked twice: the second click, on the current tab, opens its menu (below
# the tool strip); the Interior Wall button clicked then closes the menu and is chosen, and its
# drag draws an interior wall across the second floor
click "${tab_floor[@]}"
menus=$(visible_windows)
click "${tab_floor[@]}"
check "a click on the current plan's tab opens its menu" windows_above "$menus"
click "${tool_interior_wall[@]}"
for _ in $(seq 25); do [ "$(visible_windows)" -le "$menus" ] && break; sleep 0.2; done
check "a click on a tool button closes the tab's menu" test "$(visible_windows)" -le "$menus"
drag 200 380 400 380
click "${tab_roofing[@]}"

save_as "$scratch/house.qro"
wait_for_title 'house.qro' || fail "Save As names the window"
summarise "$scratch/house.qro" saved
check "the first floor has a closed run of walls" test "$(kind_count saved 1 12)" -ge 1
check "the first floor's walls carry one door" test "$(floor_objects saved 1 | awk '$3 == 16' | wc -l)" -eq 1
check "the first floor's walls carry two windows" test "$(floor_objects saved 1 | awk '$3 == 17' | wc -l)" -eq 2
check "the first floor has a staircase" test "$(kind_count saved 1 38)" -eq 1
check "three clicks of the offset dimension tool make a dimension" \
  test "$(($(kind_count saved 1 141) + $(kind_count saved 1 142)))" -eq 1
check "the second floor has walls" test "$(kind_count saved 2 12)" -ge 1
check "the tool clicked with the tab's menu up drew the interior wall" \
  test "$(floor_objects saved 2 | awk '$1 == 0 && $3 == 12 && $5 == 2' | wc -l)" -eq 1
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
save_undo_redo "$scratch/house.qro" thinner undone redone
check "the page changed the wall's thickness" test "$(wall_width thinner 1)" != "$(wall_width walked 1)"
check "undo gave the thickness back" test "$(wall_width undone 1)" = "$(wall_width walked 1)"
check "redo made it thinner again" test "$(wall_width redone 1)" = "$(wall_width thinner 1)"

# ----- closed, opened again from the recent list
key ctrl+w
for _ in $(seq 25); do title | grep -q 'house.qro' || break; sleep 0.2; done
check "Close closes the design without asking" bash -c "! xdotool search --name '^Casarix - .*house.qro' >/dev/null 2>&1"
menu_keys 39 28 r Return  # File > Open Recent > its first design
check "the recent list opens the design again" wait_for_title 'house.qro'

# ----- a sofa from the starter library's 3D objects: dragged from the library bar onto the
# terrace in front of the house, seen in the plan and the 3D view, saved as one group of its
# parts at its real size
# The 3D view is put back to its flight around the whole design first: the walk left it looking
# at the sky.
click "${layout_quarter[@]}"
"$(dirname "$summary")/post_message" WM_COMMAND 5241 >/dev/null 2>&1  # Reset 3D View
settled_region "$view3d_area" before_sofa
click "${tab_objects[@]}"
check_shot "the object library shows the starter objects" objects_page \
  "test \"\$(changed_pixels before_sofa objects_page $sofa_entry_area)\" -gt 1500"
drag "${sofa_entry[@]}" 300 640
check "the sofa shows in the plan" region_changes before_sofa "$sofa_plan_area" 300 sofa_plan
check "the sofa shows in the 3D view" region_changes before_sofa "$view3d_area" 60 sofa_3d
save "$scratch/house.qro"
summarise "$scratch/house.qro" sofa
sofa_group=$(floor_objects sofa 1 | awk '$1 == 0 && $3 == 1000' | tail -n1)
check "the sofa is saved as one group" test -n "$sofa_group"
check "the sofa's parts are saved with it" test "$(floor_objects sofa 1 | awk '$1 == 1 && $3 == 15' | wc -l)" -ge 10
# 84 inches across: 168 plan points at the plan's scale, from the left of its leftmost part to
# the right of its rightmost.
sofa_width=$(floor_objects sofa 1 | awk '$1 == 1 && $3 == 15 { if (!n++ || $9 < lo) lo = $9; if (n == 1 || $11 > hi) hi = $11 }
  END { print int(hi - lo + 0.5) }')
check "the sofa keeps its real width" test "$sofa_width" -ge 166 -a "$sofa_width" -le 170
# The plan alone again, as the steps below expect it.
"$(dirname "$summary")/post_message" WM_COMMAND 5257 >/dev/null 2>&1  # Plan Full View
sleep 1

# ----- the exports: the roof's plan as DXF with its hip lines and dimension texts, the 3D model
# as VRML with its textures beside it, read back by readers that are not ours
post_message=$(dirname "$summary")/post_message
python=/usr/bin/python3
[ -x "$python" ] || python=python3
export_to() {  # export_to <command> <path>: a frame command's Save dialog answered with the path
  "$post_message" WM_COMMAND "$1" >/dev/null 2>&1
  wait_for_window '^Export' || sleep 2
  sleep 0.5
  xdotool type --delay 15 "$2"
  key Return
  for _ in $(seq 75); do [ -s "$2" ] && break; sleep 0.2; done
  sleep 0.5
}
if [ -x "$post_message" ]; then
  click "${tab_roofing[@]}"
  export_to 5095 "$scratch/roof.dxf"
  if "$python" -c 'import ezdxf' 2>/dev/null; then
    # The hip roof's four hips run from its corners, the only lines neither across nor down the
    # page; the dimension texts are TEXT entities.
    "$python" - "$scratch/roof.dxf" >"$scratch/roof_dxf.txt" 2>&1 <<'PY'
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
slanted = [l for l in msp.query('LINE') if abs(l.dxf.start.x - l.dxf.end.x) > 60 and abs(l.dxf.start.y - l.dxf.end.y) > 60]
print('slanted', len(slanted))
print('texts', len(msp.query('TEXT')))
print('audit', len(doc.audit().errors))
PY
    check "the DXF export holds the roof's hip lines" test "$(awk '$1 == "slanted" {print $2}' "$scratch/roof_dxf.txt")" -ge 4
    check "the DXF export holds the dimension texts" test "$(awk '$1 == "texts" {print $2}' "$scratch/roof_dxf.txt")" -ge 4
    check "ezdxf finds no error in the DXF file" grep -qx 'audit 0' "$scratch/roof_dxf.txt"
  fi
  mkdir -p "$scratch/vrml"
  export_to 5370 "$scratch/vrml/house.wrl"
  check "the VRML export references its textures" test "$(grep -c 'texture ImageTexture' "$scratch/vrml/house.wrl")" -gt 0
  missing=0
  for url in $(grep -o 'url "[^"]*"' "$scratch/vrml/house.wrl" | sort -u | cut -d'"' -f2); do
    [ -s "$scratch/vrml/$url" ] || missing=$((missing + 1))
  done
  check "every texture file of the VRML export lies beside it" test "$missing" -eq 0
  click "${tab_floor[@]}"
fi

# ----- printing: File > Print to Fit Page hands the plan to the print manager (Pagedesk), which
# shows its page and prints it through the print dialog to a PDF file; File > Print 3D Vivascope
# hands the 3D view to the 3D print program (Platewise) the same way. Poppler reads both files.
if [ -x "$scratch/prog/Pagedesk" ] && command -v pdfinfo >/dev/null 2>&1; then
  # A print program's File menu (its title by its place under the window's top left) and one of
  # its items by its mnemonic.
  menu_item() {  # menu_item <window pattern> <the item's key>
    geometry "$(xdotool search --name "$1" | head -n1)"
    menu_keys $((gx + 19)) $((gy + 9)) "$2"
  }
  # Its File > Print... answered with a PDF file of one page, drawn to a picture to look at; then
  # its File > Close.
  print_one_page() {  # print_one_page <window pattern> <what> <name>
    menu_item "$1" p  # File > Print...
    print_dialog_to "$scratch/$3.pdf" || fail "$2: the print dialog comes"
    if wait_for_pdf "$scratch/$3.pdf"; then
      check "$2 prints on one page" test "$(pdfinfo "$scratch/$3.pdf" | awk '/^Pages:/ {print $2}')" -eq 1
      pdftoppm -r 50 -png -singlefile "$scratch/$3.pdf" "$scratch/printed_$3"
    else
      fail "$2 prints to a PDF file"
    fi
    menu_item "$1" c  # File > Close
    for _ in $(seq 25); do xdotool search --name "$1" >/dev/null 2>&1 || break; sleep 0.2; done
    check "$2: the print program closes" bash -c "! xdotool search --name '$1' >/dev/null 2>&1"
  }
  menu_keys 39 28 p  # File > Print to Fit Page...
  if wait_for_window '^Tarvo Pagedesk - Print to Fit Page$'; then
    echo "ok: Print to Fit Page starts the print manager"
    sleep 1
    shot print_manager
    print_one_page '^Tarvo Pagedesk' "the plan" plan
    check "the printed page shows the plan" test "$(convert "$scratch/printed_plan.png" -colorspace gray \
      -threshold 50% -format "%[fx:round(w*h*(1-mean))]" info:)" -gt 500
    # The first floor is printed: the second floor's roof, beyond its walls, is on the page in
    # the pale blue of the other floors, not in black over it.
    check "the print of the first floor shows the second floor in its pale colour" \
      test "$(convert "$scratch/printed_plan.png" -fx "(b > r + 0.06 && b > 0.6) ? 1 : 0" -colorspace gray \
        -format "%[fx:round(w*h*mean)]" info:)" -gt 20
  else
    fail "Print to Fit Page starts the print manager"
  fi
  if [ -x "$scratch/prog/Platewise" ]; then
    menu_keys 39 28 3  # File > Print 3D Vivascope...
    if wait_for_window '^Print 3D Options$'; then
      sleep 0.5
      geometry "$(xdotool search --name '^Print 3D Options$' | head -n1)"
      click $((gx + 315)) $((gy + 226))  # OK: the picture as it is shown
    fi
    if wait_for_window '^Tarvo Platewise'; then
      echo "ok: Print 3D Vivascope starts the 3D print program"
      sleep 1
      shot print_3d
      print_one_page '^Tarvo Platewise' "the 3D view" view
    else
      fail "Print 3D Vivascope starts the 3D print program"
    fi
  fi
fi

# ----- the File menu reaches the DXF exports (Export > "DXF..." and "3D DXF...") and the
# entity-file import (Import > "DXF Entity File (*.BIN)..."): each item opens its own dialog, and
# each export writes its file
export_from_menu() {  # export_from_menu <what> <the item's key> <dialog title> <path>
  menu_keys 39 28 t "$2"  # File > Export > the item
  if wait_for_window "^$3"; then
    sleep 0.5
    xdotool type --delay 15 "$4"
    key Return
    for _ in $(seq 75); do [ -s "$4" ] && break; sleep 0.2; done
  else
    key Escape Escape Escape
  fi
  check "File > Export > $1 writes the plan" test -s "$4"
}
export_from_menu "DXF..." d 'Export DXF' "$scratch/menu_flat.dxf"
# The same plan zoomed and scrolled otherwise exports the same drawing, in the design's inches.
xdotool mousemove 600 500 click 4 sleep 0.3 click 4 sleep 0.3
"$(dirname "$summary")/post_message" WM_COMMAND 5028 >/dev/null 2>&1  # the plan at zoom 1
sleep 1
export_from_menu "DXF... (zoomed)" d 'Export DXF' "$scratch/menu_flat_zoomed.dxf"
check "the DXF export does not follow the zoom" cmp -s "$scratch/menu_flat.dxf" "$scratch/menu_flat_zoomed.dxf"
check "the DXF export names its unit" grep -qa 'INSUNITS' "$scratch/menu_flat.dxf"
export_from_menu "3D DXF..." 3 'Export 3D DXF' "$scratch/menu_deep.dxf"
menu_keys 39 28 i d  # File > Import > DXF Entity File (*.BIN)...
if wait_for_window '^Open DXF-Extracted Binary file'; then
  echo "ok: File > Import > DXF Entity File opens its dialog"
  sleep 0.5
  key Escape
else
  fail "File > Import > DXF Entity File opens its dialog"
  key Escape Escape Escape
fi
sleep 0.5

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
  check "no empty window stands under the refusal" bash -c "! xdotool search --name 'Untitled' >/dev/null 2>&1"
  check "the design's window is the one under the refusal" wait_for_title 'house.qro'
  answer '^File Error'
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
check "and the first floor" diff -q <(floor_objects sofa 1) <(floor_objects roof_deleted 1)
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
if wait_for_window '^Casarix$'; then answer '^Casarix$'; else fail "the door tool says where doors go"; fi
menus=$(visible_windows)
click "${edit_menu[@]}"
windows_above "$menus" && settled_region "$redo_item" edit_after_click
key Escape
check "a click after an undo keeps the redo" test "$(dark_pixels edit_after_click "$redo_item")" -gt 50
# Saved, so that Exit has nothing to ask.
save "$scratch/house.qro"

check "Casarix ran to the end" alive
key ctrl+q
for _ in $(seq 50); do alive || break; sleep 0.2; done
check "Casarix quits" bash -c "! kill -0 $casarix_pid 2>/dev/null"

# ----- a design opened from the command line, then the program killed: the next start rescues it
start_casarix() {  # start_casarix [design]
  (cd "$scratch/prog" && HOME="$scratch" QT_QPA_PLATFORM=xcb exec ./casarix "$@" >>"$scratch/casarix.log" 2>&1) &
  casarix_pid=$!
  road_pids+=("$casarix_pid")
}
rescue_marker() { sed -n 's/^Rescue=//p' "$scratch/prog/TarvoPREFS.INI" | tr -d '\r'; }
summarise "$scratch/house.qro" before_kill
start_casarix "$scratch/house.qro"
check "the design opened from the command line is shown" wait_for_title 'house.qro'
# Its first undo snapshot goes down once the plan is drawn, and names itself for a rescue.
for _ in $(seq 50); do [ "$(rescue_marker)" = 1 ] && break; sleep 0.2; done
check "the opened design's snapshot is named for a rescue" test "$(rescue_marker)" = 1
kill -9 "$casarix_pid"
wait "$casarix_pid" 2>/dev/null
start_casarix
if wait_for_window '^Rescue Design Changes'; then
  echo "ok: the killed run is offered for a rescue"
  key Return
  sleep 2
  save_as "$scratch/rescued.qro"
  sleep 1
  summarise "$scratch/rescued.qro" rescued
  check "the rescued design is the design opened before the kill" \
    test "$(floor_objects rescued 1 | wc -l)" -eq "$(floor_objects before_kill 1 | wc -l)" -a "$(kind_count rescued 1 12)" -gt 0
else
  fail "the killed run is offered for a rescue"
fi
key ctrl+q
for _ in $(seq 50); do alive || break; sleep 0.2; done
check "the rescued run quits" bash -c "! kill -0 $casarix_pid 2>/dev/null"

# ----- the arrow keys over the 3D view: in every viewing mode they move the view's camera and
# leave the plan's selection where it was (the roof the road selects, read back from the saved
# design), without a window manager and under one (twm), since the keyboard's focus differs. Each
# run has an X server, a bus and a program folder of its own.
arrow_keys_road() {  # arrow_keys_road <none|twm>
  (
    road_pids=()
    failures=0
    keep=${keep:+$keep/arrow-keys-$1}
    road_start_x "casarix-arrow-keys-$1"
    if [ "$1" = twm ]; then
      printf 'RandomPlacement\nUsePPosition "on"\nTitleFont "fixed"\nResizeFont "fixed"\nMenuFont "fixed"\n' \
        >"$scratch/twmrc"
      LANG=C LC_ALL=C twm -f "$scratch/twmrc" >"$scratch/twm.log" 2>&1 &
      road_pids+=($!)
      sleep 1
    fi
    cp -r "$program_dir" "$scratch/prog"
    cp "$(dirname "$0")/../../shell/testing/two_floor_house.qro" "$scratch/house.qro"
    "$summary" "$scratch/house.qro" >"$scratch/opened.txt" 2>&1
    (cd "$scratch/prog" && HOME="$scratch" QT_QPA_PLATFORM=xcb exec ./casarix "$scratch/house.qro" \
       >"$scratch/casarix.log" 2>&1) &
    local pid=$!
    road_pids+=("$pid")
    for _ in $(seq 150); do
      xdotool search --name '^Casarix - .*house.qro' >/dev/null 2>&1 && break
      sleep 0.2
    done
    sleep 2
    click "${layout_quarter[@]}"
    sleep 2
    key ctrl+2
    click "${tab_roofing[@]}"
    click "${tool_select[@]}"
    click 300 300  # inside the roof: it is selected
    sleep 1
    if xdotool search --name '^Properties Bar Values' >/dev/null 2>&1; then answer '^Properties Bar Values'; fi
    # The five modes of the view's navigation strip, each taking the arrow keys over the view.
    local modes=("walk-through" 560 "fly-around" 595 "walk-through (arrow keys)" 628
                 "fly-around (arrow keys)" 662 "aerial view (arrow keys)" 695)
    local i moved=0
    for ((i = 0; i < ${#modes[@]}; i += 2)); do
      click "${modes[i + 1]}" 463
      xdotool mousemove 830 700
      settled_region "$view3d_area" "before_$i"
      xdotool key --delay 150 Left Left Left Left Left
      if region_changes "before_$i" "$view3d_area" 2000 "after_$i"; then
        moved=$((moved + 1))
      else
        echo "  (the view stood still in the ${modes[i]} mode)"
      fi
    done
    check "the arrow keys over the 3D view move its camera in every mode ($1)" test "$moved" -eq 5
    save "$scratch/house.qro"
    "$summary" "$scratch/house.qro" >"$scratch/keyed.txt" 2>&1
    check "the arrow keys over the 3D view leave the plan's selection where it was ($1)" \
      diff -q "$scratch/opened.txt" "$scratch/keyed.txt"
    kill "$pid" 2>/dev/null
    exit "$failures"
  )
  failures=$((failures + $?))
}
arrow_keys_road none
if command -v twm >/dev/null 2>&1; then arrow_keys_road twm; else echo "skipped: twm is not installed"; fi

# Drawn by a viewer that is not ours (once Casarix is gone, so that its window takes no focus
# from it), the exported roof's green shingles show: a model of white and grey faces has no green.
if [ -s "$scratch/vrml/house.wrl" ] && command -v view3dscene >/dev/null 2>&1; then
  (cd "$scratch/vrml" && timeout 60 view3dscene house.wrl --geometry 400x300 --screenshot 0 "$scratch/vrml_render.png" \
     >"$scratch/view3dscene.txt" 2>&1)
  green=$(convert "$scratch/vrml_render.png" -channel R -fx "(g > r + 0.02 && g > b + 0.02) ? 1 : 0" -separate \
          -format "%[fx:round(w*h*mean)]" info: 2>/dev/null)
  check "the VRML render shows the roof's green shingles" test "${green:-0}" -gt 300
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed; the program said:"
  tail -n 40 "$scratch/casarix.log"
  exit 1
fi
echo "The user's road holds."
