#!/usr/bin/env bash
# Scalekit as a user meets it: Casarix started on the test house from a scratch copy of the program
# folder under a real X server (Xvfb), Scalekit started from Casarix's add-on list, its 3D view
# looked at, every wall template printed to PDF files that poppler reads back (pdfinfo, pdftotext),
# and Scalekit alone given a damaged design, whose message must stand on top and close on a click.
# The programs are driven with the mouse and the keyboard (xdotool) and looked at in screenshots
# (ImageMagick); nothing is asked of their own state.
#
#   scalekit_road.sh <program folder> <test house> [folder for the screenshots]
#
# Exit status 77 (skipped) when xdotool, ImageMagick, poppler or an X server cannot be had here.
set -uo pipefail

program_dir=$1
house=$2
keep=${3:-}

keep_patterns='*.png *.txt'
. "$(dirname "$0")/road_helpers.sh"
road_require Xvfb xdotool import convert compare pdfinfo pdftotext

road_start_x scalekit-road
casarix_pid=""
scalekit_pid=""
scalekit_road_finish() {
  [ -n "$scalekit_pid" ] && kill "$scalekit_pid" 2>/dev/null
  [ -n "$casarix_pid" ] && kill "$casarix_pid" 2>/dev/null
  road_finish
}
trap scalekit_road_finish EXIT
cp -r "$program_dir" "$scratch/prog"
cp "$house" "$scratch/house.qro"

slate='#506780'  # Scalekit's 3D view without a model
running() { [ -n "$1" ] && kill -0 "$1" 2>/dev/null; }
wait_gone() {  # wait_gone <pid>: true once the process has ended
  for _ in $(seq 50); do running "$1" || return 0; sleep 0.2; done
  return 1
}
# The Scalekit frame of a process: its window id, then its place and size.
frame_of() { xdotool search --pid "$1" --name '^Tarvo Scalekit$' 2>/dev/null | head -n1; }
wait_frame() {  # wait_frame <pid>
  for _ in $(seq 100); do [ -n "$(frame_of "$1")" ] && return 0; running "$1" || return 1; sleep 0.2; done
  return 1
}
# Scalekit's File menu (its title by its place on the frame's menu bar) and an item by its key.
file_menu_item() {  # file_menu_item <frame> <the item's key>
  geometry "$1"
  menu_keys $((gx + 19)) $((gy + 9)) "$2"
}
item_print_walls=w  # Print All Wall Templates...
item_exit=x  # Exit & Return to Casarix

# ----- Casarix on the test house; Scalekit from its add-on list (the Toolpods tab's Scalekit entry)
(cd "$scratch/prog" && HOME="$scratch" QT_QPA_PLATFORM=xcb exec ./casarix "$scratch/house.qro" \
  >"$scratch/casarix.log" 2>&1) &
casarix_pid=$!
if ! wait_for_window '^Casarix - .*house.qro'; then
  cat "$scratch/casarix.log"
  echo "FAILED: Casarix did not show the test house"
  exit 1
fi
sleep 1
click 1215 232
for _ in $(seq 100); do
  scalekit_pid=$(pgrep -P "$casarix_pid" -x scalekit | head -n1)
  [ -n "$scalekit_pid" ] && break
  sleep 0.2
done
if [ -z "$scalekit_pid" ] || ! wait_frame "$scalekit_pid"; then
  shot no_scalekit
  echo "FAILED: Casarix's Scalekit entry did not start Scalekit"
  exit 1
fi
frame=$(frame_of "$scalekit_pid")

# The 3D view shows the house at once: the model covers a good part of the view below its tools.
geometry "$frame"
view="${gw}x$((gh - 60))+${gx}+$((gy + 60))"
shown=0
for _ in $(seq 25); do
  sleep 0.4
  shot scalekit_house
  shown=$(pixels_not scalekit_house "$view" "$slate")
  [ "$shown" -gt 60000 ] && break
done
check "Scalekit's 3D view shows the house at once" test "$shown" -gt 60000

# ----- Help > Contents, the help window moved aside into the view's lower right corner: the view
# keeps the house above it (once seen empty while the help was open), and Escape closes the help
top_half="${gw}x$(((gh - 60) / 2))+${gx}+$((gy + 60))"
menu_keys $((gx + 145)) $((gy + 9)) c
if wait_for_window '^Scalekit Help$'; then
  help_window=$(xdotool search --name '^Scalekit Help$' | head -n1)
  xdotool windowmove "$help_window" $((gx + gw * 3 / 4)) $((gy + gh * 3 / 4))
  house_pixels=$(pixels_not scalekit_house "$top_half" "$slate")
  check_shot "the 3D view keeps the house while the help is open" help_aside \
    "test \$(pixels_not help_aside $top_half '$slate') -gt $((house_pixels * 9 / 10))"
  xdotool windowactivate "$help_window" 2>/dev/null || xdotool windowfocus "$help_window" 2>/dev/null
  key Escape
  for _ in $(seq 25); do xdotool search --onlyvisible --name '^Scalekit Help$' >/dev/null 2>&1 || break; sleep 0.2; done
  check "Escape closes the help window" bash -c "! xdotool search --onlyvisible --name '^Scalekit Help\$' >/dev/null 2>&1"
else
  fail "Help > Contents opens Scalekit's help"
fi

# ----- Print All Wall Templates to a PDF: a document a wall segment, each page labelled
file_menu_item "$frame" "$item_print_walls"
print_dialog_to "$scratch/walls.pdf" || fail "Print All Wall Templates asks for a printer"
# The test house has four walls on each of its two floors: eight templates, one page each.
for _ in $(seq 100); do
  [ -f "$scratch/walls-8.pdf" ] && pdfinfo "$scratch/walls-8.pdf" >/dev/null 2>&1 && break
  sleep 0.3
done
shot printed
pdfs=("$scratch"/walls*.pdf)
check "one PDF document a wall template" test "${#pdfs[@]}" -eq 8
pages=0
: >"$scratch/labels.txt"
for pdf in "${pdfs[@]}"; do
  pages=$((pages + $(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')))
  pdftotext "$pdf" - >>"$scratch/labels.txt" 2>/dev/null
done
check "the templates fill eight pages" test "$pages" -eq 8
for n in 1 2 3 4 5 6 7 8; do
  check "template $n is labelled" grep -q "TEMPLATE #$n (.* FLOOR) - PAGE 1 OF 1" "$scratch/labels.txt"
done
check "four templates are of the first floor" test "$(grep -c '(FIRST FLOOR)' "$scratch/labels.txt")" -eq 4
check "four templates are of the second floor" test "$(grep -c '(SECOND FLOOR)' "$scratch/labels.txt")" -eq 4

# ----- Help > About by its mnemonics, Alt+H then A: the start-up once wrote the item over
# without its "&", and the keys did nothing
shown=$(visible_windows)
xdotool windowfocus "$frame" 2>/dev/null
sleep 0.5
key alt+h
key a
if windows_above "$shown"; then
  echo "ok: Alt+H, A opens About"
  shot about
  key Return
  sleep 0.5
  check "Return closes About" test "$(visible_windows)" -le "$shown"
else
  xdotool key Escape Escape
  fail "Alt+H, A opens About"
fi

# ----- Exit: Scalekit ends and takes the hand-over file away; Casarix goes on
file_menu_item "$frame" "$item_exit"
check "Scalekit exits" wait_gone "$scalekit_pid"
scalekit_pid=""
check "no hand-over file stays in the program folder" test ! -e "$scratch/prog/Casarix.TMP"
check "Casarix runs on" running "$casarix_pid"
kill "$casarix_pid" 2>/dev/null
wait "$casarix_pid" 2>/dev/null
casarix_pid=""

# ----- Scalekit alone on a damaged design: its message stands on top and a click answers it
head -c 5000 "$scratch/house.qro" >"$scratch/cut.qro"
(cd "$scratch/prog" && HOME="$scratch" QT_QPA_PLATFORM=xcb exec ./scalekit "$scratch/cut.qro" \
  >"$scratch/scalekit.log" 2>&1) &
scalekit_pid=$!
if wait_for_window '^File Error' && wait_frame "$scalekit_pid"; then
  sleep 1
  shot damaged
  box=$(xdotool search --name '^File Error' | head -n1)
  geometry "$box"
  inside="$((gw - 20))x$((gh - 20))+$((gx + 10))+$((gy + 10))"
  check "the message stands above Scalekit's frame" test "$(pixels_not damaged "$inside" "$slate")" -gt \
    $(((gw - 20) * (gh - 20) * 9 / 10))
  click $((gx + gw - 51)) $((gy + gh - 23))
  sleep 0.5
  check "a click on its button closes it" bash -c "! xdotool search --name '^File Error' >/dev/null 2>&1"
  # The frame answers the user again: its File menu's Exit ends it.
  file_menu_item "$(frame_of "$scalekit_pid")" "$item_exit"
  check "the frame answers clicks afterwards" wait_gone "$scalekit_pid"
  scalekit_pid=""
else
  shot damaged
  fail "the damaged design is reported"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed; the programs said:"
  tail -n 20 "$scratch/casarix.log" "$scratch/scalekit.log" 2>/dev/null
  exit 1
fi
echo "Scalekit's road holds."
