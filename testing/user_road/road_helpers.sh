# The helpers of the roads (sourced by user_road.sh and the companions' roads): a scratch folder
# that goes at the end, a real X server (Xvfb) on a display nobody uses and a message bus of the
# road's own, the checks and their count, and the user's hands and eyes: the mouse and the
# keyboard (xdotool) and screenshots (ImageMagick).
#
# Before sourcing: `keep` (a folder for what the road leaves to look at, or empty) and
# `keep_patterns` (which files of the scratch folder it keeps). After road_start_x: `scratch`,
# DISPLAY and CASARIX_BUS_DIR are set; every program the road starts goes into `road_pids` so
# that it is ended with the road.

# Exit status 77 (skipped) when one of the tools cannot be had here.
road_require() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIPPED: $tool is not installed"
      exit 77
    fi
  done
}

road_pids=()
xvfb_pid=""
road_finish() {
  local pid
  for pid in "${road_pids[@]}"; do [ -n "$pid" ] && kill "$pid" 2>/dev/null; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  if [ -n "$keep" ]; then
    mkdir -p "$keep"
    # The patterns are taken apart without being matched here; each matches in the scratch folder.
    local patterns pattern files=()
    set -f
    patterns=($keep_patterns)
    set +f
    for pattern in "${patterns[@]}"; do files+=("$scratch"/$pattern); done
    cp "${files[@]}" "$keep"/ 2>/dev/null
  fi
  rm -rf "$scratch"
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

# The scratch folder (named after the road), then the X server on a display nobody uses and the
# road's own bus: the programs of the road hear each other and nobody else.
road_start_x() {  # road_start_x <name>
  scratch=$(mktemp -d "/tmp/$1.XXXXXX")
  trap road_finish EXIT
  # On a shared machine ROAD_DISPLAYS names the displays a road may take (the first free one);
  # else the X server picks one nobody uses. Two roads starting together may both find the same
  # display free: the one whose server does not come up takes the next. The server does not
  # reset when its last client leaves: while it resets it refuses connections, and a program a
  # road starts just after another quit (Scalekit after Casarix) could not open its display.
  local n
  if [ -n "${ROAD_DISPLAYS:-}" ]; then
    for n in $ROAD_DISPLAYS; do
      [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
      Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$scratch/xvfb.log" 2>&1 &
      xvfb_pid=$!
      # The server is ours once the display's lock holds its process id.
      local ours=""
      for _ in $(seq 100); do
        kill -0 "$xvfb_pid" 2>/dev/null || break
        [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$xvfb_pid" ] && [ -e "/tmp/.X11-unix/X$n" ] && {
          ours=1
          break
        }
        sleep 0.1
      done
      if [ -n "$ours" ]; then
        echo "$n" >"$scratch/display"
        break
      fi
      kill "$xvfb_pid" 2>/dev/null
      wait "$xvfb_pid" 2>/dev/null
      xvfb_pid=""
    done
  else
    exec 3> "$scratch/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$scratch/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
  fi
  for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
  if [ ! -s "$scratch/display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "SKIPPED: Xvfb did not start"
    exit 77
  fi
  export DISPLAY=":$(head -n1 "$scratch/display")"
  mkdir -m 700 "$scratch/bus"
  export CASARIX_BUS_DIR="$scratch/bus"
}

wait_for_window() {  # wait_for_window <name pattern>
  for _ in $(seq 100); do
    xdotool search --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  return 1
}
shot() { import -window root "$scratch/$1.png"; }
geometry() {  # geometry <window>: sets gx, gy, gw, gh
  eval "$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^X=/gx=/p; s/^Y=/gy=/p; s/^WIDTH=/gw=/p; s/^HEIGHT=/gh=/p')"
}
# The print dialog (the desktop's own, printing to a file where no printer is set up) answered with
# a PDF file; false when no print dialog came. The file name's completer may open its list late
# on a loaded machine, and a click on Print then only closes the list: Print is clicked again
# while the dialog stays.
print_dialog_to() {  # print_dialog_to <pdf>
  wait_for_window '^Print$' || return 1
  sleep 0.5
  geometry "$(xdotool search --name '^Print$' | head -n1)"
  xdotool mousemove $((gx + 189)) $((gy + 118)) click --repeat 3 1 sleep 0.3 key ctrl+a
  xdotool type --delay 10 "$1"
  for _ in 1 2 3; do
    click $((gx + 201)) $((gy + 159))
    for _ in $(seq 75); do no_window '^Print$' && return 0; sleep 0.2; done
  done
  return 0
}
# A file named in the open dialog (the desktop's own): the path typed over the file name and
# Return pressed until the dialog goes (a completer list that opens late takes the first Return
# only to close itself); false when no open dialog came.
open_dialog_file() {  # open_dialog_file <path>
  wait_for_window '^Open$' || return 1
  sleep 0.5
  xdotool key ctrl+a
  xdotool type --delay 10 "$1"
  for _ in 1 2 3; do
    sleep 0.5
    xdotool key Return
    for _ in $(seq 25); do no_window '^Open$' && return 0; sleep 0.2; done
  done
  return 0
}
# Waits until poppler reads the PDF file (a print is written while the program runs on).
wait_for_pdf() {  # wait_for_pdf <pdf>
  for _ in $(seq 100); do
    [ -f "$1" ] && pdfinfo "$1" >/dev/null 2>&1 && return 0
    sleep 0.3
  done
  return 1
}
# Shots until two in a row agree in the region; the last is kept under the name.
settled_region() {  # settled_region <region> <name of the shot>
  shot "$2"
  for _ in $(seq 60); do
    sleep 0.5
    shot "$2-next"
    [ "$(changed_pixels "$2" "$2-next" "$1")" -lt 50 ] && { rm -f "$scratch/$2-next.png"; return 0; }
    mv "$scratch/$2-next.png" "$scratch/$2.png"
  done
  return 1
}
# Shots (under the name) until the region differs from a shot by more than a count of pixels;
# false when it has not after forty shots (10 s and more).
region_changes() {  # region_changes <shot> <region> <pixels> <name of the shots taken>
  for _ in $(seq 40); do
    shot "$4"
    [ "$(changed_pixels "$1" "$4" "$2")" -gt "$3" ] && return 0
    sleep 0.25
  done
  return 1
}
# A check on what the screen shows, which a loaded machine may draw late: the shot is taken again
# until the condition (a command line that reads the shot) holds, for up to forty shots.
check_shot() {  # check_shot <what> <name of the shot> <condition>
  for _ in $(seq 40); do
    shot "$2"
    eval "$3" >/dev/null 2>&1 && { echo "ok: $1"; return 0; }
    sleep 0.25
  done
  eval "$3"  # what it says of the last shot
  fail "$1"
}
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
# Pixels of a region that are not of the given colour (within a few percent, 4 unless given).
pixels_not() {  # pixels_not <shot> <w>x<h>+<x>+<y> <#rrggbb> [<fuzz percent>]
  convert "$scratch/$1.png" -crop "$2" +repage -fuzz "${4:-4}%" -fill black -opaque "$3" -fill white +opaque black \
    -colorspace gray -format "%[fx:round(w*h*mean)]" info:
}
# The visible top-level windows: an open menu shows as one more.
visible_windows() { xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null | wc -l; }
windows_above() {  # windows_above <count>: waits up to 30 s until more windows show
  for _ in $(seq 150); do [ "$(visible_windows)" -gt "$1" ] && return 0; sleep 0.2; done
  return 1
}
# A menu of the bar chosen by keys, not by places (its items move whenever one is added): its
# title clicked at (x, y), then each step's keys (mnemonics, arrows, Return) pressed once the popup
# of the step shows; every step but the last opens a submenu. False when a popup did not come.
menu_keys() {  # menu_keys <title x> <title y> <keys of the menu> [<keys of its submenu>...]
  local n
  n=$(visible_windows)
  xdotool mousemove "$1" "$2" sleep 0.3 click 1
  shift 2
  while [ $# -gt 0 ]; do
    if ! windows_above "$n"; then
      xdotool key Escape Escape Escape
      return 1
    fi
    n=$((n + 1))
    sleep 0.3
    xdotool key $1
    shift
  done
  sleep 0.5
}
# A message answered with a key (Return: its default button) once it shows. A key pressed before
# the message takes the keyboard is lost, so the key is pressed again while the message stays.
answer() {  # answer <window pattern> [key]
  for _ in 1 2 3; do
    for _ in $(seq 50); do xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && break; sleep 0.2; done
    sleep 0.3
    xdotool key "${2:-Return}"
    for _ in $(seq 50); do
      xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || { sleep 0.3; return 0; }
      sleep 0.2
    done
  done
  return 1
}
# A question that may come (within 3 s) answered with a key; nothing when none comes.
answer_if_asked() {  # answer_if_asked <window pattern> <key>
  for _ in $(seq 15); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && { answer "$1" "$2"; return 0; }
    sleep 0.2
  done
}
click() { xdotool mousemove "$1" "$2" sleep 0.3 click 1 sleep 0.5; }
# The suite's video player (Reelrun): the region of its window where the video's picture is (its
# client area above the strip of controls, a little inside), and closing it from the keyboard.
player_picture() {  # player_picture <window name pattern>: <w>x<h>+<x>+<y>
  local WINDOW X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool search --name "$1" | head -n1 | xargs xdotool getwindowgeometry --shell)"
  echo "$((WIDTH - 20))x$((HEIGHT - 34 - 20))+$((X + 10))+$((Y + 10))"
}
close_player() {  # close_player <window name pattern>: a click on its picture, then Escape
  local WINDOW X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool search --name "$1" | head -n1 | xargs xdotool getwindowgeometry --shell)"
  click $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  key Escape
  for _ in $(seq 25); do xdotool search --name "$1" >/dev/null 2>&1 || return 0; sleep 0.2; done
}
drag() {  # drag <x0> <y0> <x1> <y1>: a press, five moves and the release
  xdotool mousemove "$1" "$2" sleep 0.3 mousedown 1 sleep 0.3
  for i in 1 2 3 4 5; do
    xdotool mousemove $(( $1 + ($3 - $1) * i / 5 )) $(( $2 + ($4 - $2) * i / 5 )) sleep 0.15
  done
  xdotool sleep 0.3 mouseup 1 sleep 0.8
}
key() { xdotool key "$@"; sleep 0.8; }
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
# The design saved as it is, after Undo and after Redo, each summarised (by the road's own
# `summarise`) under the three names.
save_undo_redo() {  # save_undo_redo <design> <as it is> <undone> <redone>
  save "$1"
  summarise "$1" "$2"
  key ctrl+z
  save "$1"
  summarise "$1" "$3"
  key ctrl+y
  save "$1"
  summarise "$1" "$4"
}
# The program folder before the road runs, and whether the programs left nothing in it afterwards
# but Casarix's own files (its preferences, undo snapshots and the lock that claims their names)
# and the names a road allows besides (an extended regex of paths below the folder); what else is
# new goes to folder-new.txt.
folder_before() { (cd "$scratch/prog" && find . | sort) >"$scratch/folder-before.txt"; }
left_in_folder() {  # left_in_folder [allowed names]
  local own='TarvoPREFS\.INI|lptsupp\.ini|Data/CasarixData[0-9]+\.dat|Data/CasarixData\.lock|Data/BackUpState\.dat'
  (cd "$scratch/prog" && find . | sort) >"$scratch/folder-after.txt"
  comm -13 "$scratch/folder-before.txt" "$scratch/folder-after.txt" | grep -v -E "^\./($own${1:+|$1})\$" \
    >"$scratch/folder-new.txt"
  test ! -s "$scratch/folder-new.txt"
}
# The road's end: with a failed check, what the programs said (the last lines of their logs) and
# what they left in the folder, and exit status 1.
road_verdict() {  # road_verdict <the sentence of a road that holds> <log file names...>
  local holds=$1
  shift
  if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed; the programs said:"
    local log
    for log in "$@"; do tail -n 20 "$scratch/$log" 2>/dev/null; done
    cat "$scratch/folder-new.txt" 2>/dev/null
    exit 1
  fi
  echo "$holds"
}
# A program of the scratch program folder, started there as a user starts it, its output to a log
# of the scratch folder; its pid is left in started_pid and the program ends with the road.
start_program() {  # start_program <log name> <program> [arguments...]
  local log=$1
  shift
  (cd "$scratch/prog" && HOME="$scratch" QT_QPA_PLATFORM=xcb exec "$@" >>"$scratch/$log" 2>&1) &
  started_pid=$!
  road_pids+=("$started_pid")
}
ended() {  # ended <pid>: waits up to 10 s for the program to end
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.2; done
  return 1
}
no_window() { ! xdotool search --name "$1" >/dev/null 2>&1; }
# A program that another program started has no pid of the road's: it is gone with its windows.
window_gone() {  # window_gone <name pattern>: waits up to 10 s
  for _ in $(seq 50); do no_window "$1" && return 0; sleep 0.2; done
  return 1
}
# A companion closed with Ctrl+Q after a change: its question whether to update Casarix's design
# comes and is answered Yes.
quit_answering_yes() {  # quit_answering_yes <the question's window pattern> <what the check says>
  key ctrl+q
  if wait_for_window "$1"; then
    echo "ok: $2"
    answer "$1"
  else
    fail "$2"
  fi
}
# A change to the animator's paths (all selected, nudged right) from a point of its plan, handed
# back to Casarix with Yes; the animator closes.
animator_hands_back_a_change() {  # animator_hands_back_a_change <x> <y>
  click "$1" "$2"
  key ctrl+a
  key Right
  quit_answering_yes '^Tarvo Davurezi$' "the animator asks whether to update the design"
  check "the animator closes" window_gone '^Tarvo Davurezi'
}
# Carcassa's wizard from its first page: the full cabinet it offers first, with a door count typed
# into the field of its last page.
carcassa_wizard_doors() {  # carcassa_wizard_doors <doors field x> <y> <count>
  key Return
  key Return
  click "$1" "$2"
  key ctrl+a
  xdotool type --delay 15 "$3"
  key Return
}
