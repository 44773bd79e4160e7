#!/usr/bin/env bash
# The suite installed as a desktop program of the system, used as a user uses it: `cmake --install`
# into a scratch prefix made read-only (a read-only bind mount in a mount namespace of the road's
# own), and Casarix started from its launcher in the program folder, as its desktop entry starts
# it, by a user whose home is a scratch folder. Casarix starts without a message, takes a wall
# into a design of the home folder and saves it, hands it to Scalekit, the animator, Carcassa and
# Shapewright and takes it back, prints to a PDF file and is rescued after kill -9; its settings, snapshots and
# hand-over files lie in the user's folders. A second user (another home) runs Casarix at the
# same time and neither touches the other's files.
#
#   installed_road.sh <build folder> <design summary program> <addon_block> <cabinet_design>
#                     <test house> <animator paths exchange file> <cabinet> <design with a Shapewright
#                     object> [folder for the screenshots]
#
# Exit status 77 (skipped) when xdotool, ImageMagick or an X server cannot be had here, or when no
# read-only bind mount can be made (neither as root nor in a user namespace).
set -uo pipefail

build_dir=$1
summary=$2
addon_block=$3
cabinet_design=$4
house=$5
paths=$6
cabinet=$7
cube=$8
keep=${9:-}

keep_patterns='*.png *.txt *.log'
. "$(dirname "$0")/road_helpers.sh"
road_require Xvfb xdotool import convert unshare mount

# ----- outside the namespace: the install, then this road again in a namespace where it is
# read-only; where no namespace can be made, as root, the programs run as an unprivileged user
# (nobody), for whom the install is read-only by its permissions
if [ -z "${INSTALLED_ROAD_PREFIX:-}" ]; then
  namespace=()
  if unshare -m true 2>/dev/null; then
    namespace=(unshare -m)
  elif unshare -rm true 2>/dev/null; then
    namespace=(unshare -rm)
  elif [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null 2>&1; then
    echo "SKIPPED: no mount namespace can be made here, and no unprivileged user can run the programs"
    exit 77
  fi
  prefix=$(mktemp -d /tmp/casarix-installed.XXXXXX)
  chmod 755 "$prefix"
  if ! cmake --install "$build_dir" --prefix "$prefix/usr" --strip >"$prefix/install.log" 2>&1; then
    tail -n 20 "$prefix/install.log"
    rm -rf "$prefix"
    echo "FAILED: cmake --install"
    exit 1
  fi
  touch "$prefix/installed"
  if [ ${#namespace[@]} -eq 0 ]; then
    INSTALLED_ROAD_PREFIX=$prefix INSTALLED_ROAD_USER=65534 exec bash "$0" "$@"
  fi
  INSTALLED_ROAD_PREFIX=$prefix exec "${namespace[@]}" bash -c '
    mount --bind -o ro "$1/usr" "$1/usr" || { rm -rf "$1"; echo "SKIPPED: no read-only bind mount here"; exit 77; }
    shift
    exec bash "$@"' _ "$prefix" "$0" "$@"
fi

prefix=$INSTALLED_ROAD_PREFIX
install_dir=$prefix/usr/lib/casarix
# The programs' user: the road's own, or the unprivileged one.
user_id=${INSTALLED_ROAD_USER:-}
as_user=()
[ -n "$user_id" ] && as_user=(setpriv --reuid="$user_id" --regid="$user_id" --clear-groups --)
road_start_x casarix-installed-road
if [ -n "$user_id" ]; then
  chmod 755 "$scratch"
  chown "$user_id:$user_id" "$scratch/bus"
fi
installed_road_finish() {
  road_finish
  umount "$prefix/usr" 2>/dev/null
  rm -rf "$prefix"
}
trap installed_road_finish EXIT
if "${as_user[@]}" touch "$install_dir/.written" 2>/dev/null; then
  rm -f "$install_dir/.written"
  echo "SKIPPED: the install could not be made read-only for the programs"
  exit 77
fi
# The folders of the programs' user are theirs.
users_own() { [ -z "$user_id" ] || chown -R "$user_id:$user_id" "$@"; }
check "the install holds no marker of a program folder that is written" test ! -e "$install_dir/Casarix.portable"

# A user: a home folder and nothing else of the desktop's (no XDG folders set, so the defaults).
ann=$scratch/ann
mkdir -p "$ann"
# The house keeps the animator's paths of an earlier run, and a base cabinet in its right half.
"$addon_block" "$house" "$paths" 113 "$scratch/paths.qro" >"$scratch/addon_block.txt" 2>&1 ||
  { cat "$scratch/addon_block.txt"; echo "FAILED: the house does not take the paths"; exit 1; }
"$cabinet_design" "$scratch/paths.qro" "$cabinet" -330 -250 "$ann/house.qro" >"$scratch/cabinet_design.txt" 2>&1 ||
  { cat "$scratch/cabinet_design.txt"; echo "FAILED: the house does not take the cabinet"; exit 1; }
users_own "$ann"
casarix_pid=""
# Casarix as its desktop entry starts it: the launcher on the path, in the program folder.
start_casarix() {  # start_casarix <home> <bus> <log> [design]
  local home=$1 bus=$2 log=$3
  shift 3
  (cd "$install_dir" && exec env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME -u XDG_CACHE_HOME \
    -u XDG_RUNTIME_DIR HOME="$home" CASARIX_BUS_DIR="$bus" QT_QPA_PLATFORM=xcb "${as_user[@]}" \
    "$prefix/usr/bin/casarix" "$@" >>"$scratch/$log" 2>&1) &
  casarix_pid=$!
  road_pids+=("$casarix_pid")
}
summarise() { "$summary" --blocks "$1" >"$scratch/$2.txt" 2>&1; }
block_of() { awk -v id="$2" '$1 == "block" && $2 == id {print $3 " " $4}' "$scratch/$1.txt"; }
cabinet_of() { sed -n 's/.* cabinet \([0-9]*\) doors \([0-9]*\) .*$/\1 \2/p' "$scratch/$1.txt"; }
floor_objects() { awk -v f="floor $2 " 'index($0, f) == 1 {on = 1; next} /^floor/ {on = 0} on' "$scratch/$1.txt"; }
kind_count() { floor_objects "$1" "$2" | awk -v k="$3" '$3 == k' | wc -l; }
messages() { xdotool search --onlyvisible --name '^Casarix$' 2>/dev/null | wc -l; }
running() { [ -n "$1" ] && kill -0 "$1" 2>/dev/null; }
child_of() {  # child_of <pid> <program name>: waits up to 20 s for the program started by the process
  local child
  for _ in $(seq 100); do
    child=$(pgrep -P "$1" -x "$2" | head -n1)
    [ -n "$child" ] && { echo "$child"; return 0; }
    sleep 0.2
  done
  return 1
}
handover=$ann/.cache/casarix/hand-over
tool_wall=(42 74)
tab_toolpods=(1160 157); addon_carcassa=(1215 107); addon_davurezi=(1215 167); addon_scalekit=(1215 232)
plan_cabinet=(369 376); carcassa_file_menu=(148 107); wizard_doors=(506 613)
cube_in_plan=(255 520)
animator_plan=(700 800)

# ----- the first start: no message, the settings and the snapshots in the user's folders
summarise "$ann/house.qro" house
start_casarix "$ann" "$scratch/bus" casarix.log "$ann/house.qro"
if ! wait_for_window '^Casarix - \[house.qro\]'; then
  cat "$scratch/casarix.log"
  echo "FAILED: Casarix did not show the design from the home folder"
  exit 1
fi
sleep 3
shot started
check "Casarix starts without a message" test "$(messages)" -eq 0
check "its settings are in the user's config folder" test -f "$ann/.config/casarix/TarvoPREFS.INI"
check "its undo snapshots are in the user's state folder" \
  bash -c "ls '$ann/.local/state/casarix/Data/' | grep -q '^CasarixData[0-9]*\.dat\$'"

# ----- a wall drawn and the design saved in the home folder
click "${tool_wall[@]}"
wait_for_window '^Properties Bar Values' && answer '^Properties Bar Values'
drag 150 700 450 700
save "$ann/house.qro"
summarise "$ann/house.qro" drawn
check "the saved design has the new wall" test "$(kind_count drawn 1 12)" -gt "$(kind_count house 1 12)"

# ----- Scalekit from the add-on list (its tab again, in place of the wall tool's properties): the
# design handed over in the user's hand-over folder
click "${tab_toolpods[@]}"
sleep 1
click "${addon_scalekit[@]}"
if scalekit_pid=$(child_of "$casarix_pid" scalekit) && wait_for_window '^Tarvo Scalekit$'; then
  echo "ok: the add-on list starts Scalekit"
  check "the hand-over file is in the user's hand-over folder" test -f "$handover/Casarix.TMP"
  check "the hand-over folder is the user's alone" test "$(stat -c %a "$handover")" = 700
  sleep 2
  geometry "$(xdotool search --pid "$scalekit_pid" --name '^Tarvo Scalekit$' | head -n1)"
  menu_keys $((gx + 19)) $((gy + 9)) x  # File > Exit & Return to Casarix
  for _ in $(seq 50); do running "$scalekit_pid" || break; sleep 0.2; done
  check "Scalekit exits and takes the hand-over file away" test ! -e "$handover/Casarix.TMP"
else
  fail "the add-on list starts Scalekit"
fi

# ----- the animator from the add-on list: its exchange file in the hand-over folder, taken back
click "${addon_davurezi[@]}"
if wait_for_window '^Tarvo Davurezi - \[Data.QXF\]'; then
  echo "ok: the add-on list starts the animator"
  check "the exchange file is in the user's hand-over folder" test -f "$handover/PlugIns/Davurezi/Data.QXF"
  sleep 2
  animator_hands_back_a_change "${animator_plan[@]}"
  sleep 2
  check "Casarix took the design back and removed the exchange file" test ! -e "$handover/PlugIns/Davurezi/Data.QXF"
  check "Casarix runs on" running "$casarix_pid"
  save "$ann/house.qro"
  summarise "$ann/house.qro" animated
  check "the design keeps the changed paths" test "$(block_of animated 113)" != "$(block_of drawn 113)"
else
  fail "the add-on list starts the animator"
fi

# ----- Carcassa on the selected cabinet from the add-on list: the exchange file in the hand-over
# folder, the cabinet changed in its wizard and taken back with Yes
click "${plan_cabinet[@]}"
if wait_for_window '^Properties Bar Values'; then answer '^Properties Bar Values'; fi
click "${tab_toolpods[@]}"
click "${addon_carcassa[@]}"
if wait_for_window '^Tarvo Carcassa - \[Data.QXF\]'; then
  echo "ok: the add-on list starts Carcassa on the cabinet"
  check "Carcassa's exchange file is in the user's hand-over folder" test -f "$handover/PlugIns/Carcassa/Data.QXF"
  sleep 2
  # The wizard (File > Carcassa...), its page named "Carcassa" (the hidden windows are "carcassa"):
  # the full cabinet it offers first, with three doors.
  menu_keys "${carcassa_file_menu[@]}" c
  for _ in $(seq 100); do xdotool search --name '^carcassa$' getwindowname %@ 2>/dev/null | grep -qx Carcassa && break; sleep 0.2; done
  carcassa_wizard_doors "${wizard_doors[@]}" 3
  sleep 1
  quit_answering_yes '^Tarvo Carcassa$' "Carcassa asks whether to update the cabinet"
  check "Carcassa closes" window_gone '^Tarvo Carcassa'
  sleep 2
  check "Casarix took the cabinet back and removed the exchange file" test ! -e "$handover/PlugIns/Carcassa/Data.QXF"
  save "$ann/house.qro"
  summarise "$ann/house.qro" cabinet
  check "the design has the full cabinet of three doors from Carcassa" test "$(cabinet_of cabinet)" = "4002 3"
else
  fail "the add-on list starts Carcassa on the cabinet"
fi

# ----- File > Print to Fit Page: the print manager prints the plan to a PDF file of the home folder
if command -v pdfinfo >/dev/null 2>&1; then
  menu_keys 39 28 p
  if wait_for_window '^Tarvo Pagedesk - Print to Fit Page$'; then
    echo "ok: Print to Fit Page starts the print manager"
    sleep 1
    geometry "$(xdotool search --name '^Tarvo Pagedesk - Print to Fit Page$' | head -n1)"
    menu_keys $((gx + 19)) $((gy + 9)) p  # File > Print...
    print_dialog_to "$ann/plan.pdf" || fail "the print dialog comes"
    check "the plan prints to a PDF file" wait_for_pdf "$ann/plan.pdf"
    geometry "$(xdotool search --name '^Tarvo Pagedesk - Print to Fit Page$' | head -n1)"
    menu_keys $((gx + 19)) $((gy + 9)) c  # File > Close
    window_gone '^Tarvo Pagedesk'
  else
    fail "Print to Fit Page starts the print manager"
  fi
fi

# ----- a second user at the same time: a home and a bus of their own; nothing of Ann's is touched
(cd "$ann" && find . -type f ! -path './.local/state/*' -exec md5sum {} + | sort -k2) >"$scratch/ann-before.txt"
bob=$scratch/bob
mkdir -p "$bob" "$scratch/bus-bob"
chmod 700 "$scratch/bus-bob"
cp "$house" "$bob/house.qro"
users_own "$bob" "$scratch/bus-bob"
ann_pid=$casarix_pid
start_casarix "$bob" "$scratch/bus-bob" casarix-bob.log "$bob/house.qro"
bob_pid=$casarix_pid
for _ in $(seq 150); do [ "$(xdotool search --name '^Casarix - \[house.qro\]' 2>/dev/null | wc -l)" -ge 2 ] && break; sleep 0.2; done
check "the second user's Casarix runs beside the first" test "$(xdotool search --name '^Casarix - \[house.qro\]' 2>/dev/null | wc -l)" -ge 2
sleep 3
check "the second user's settings are in their own config folder" test -f "$bob/.config/casarix/TarvoPREFS.INI"
check "the second user's snapshots are in their own state folder" test -d "$bob/.local/state/casarix/Data"
kill "$bob_pid" 2>/dev/null
wait "$bob_pid" 2>/dev/null
(cd "$ann" && find . -type f ! -path './.local/state/*' -exec md5sum {} + | sort -k2) >"$scratch/ann-after.txt"
check "the second user touched none of the first user's files" diff -q "$scratch/ann-before.txt" "$scratch/ann-after.txt"
check "the second user wrote nothing into the first user's folders" \
  bash -c "! grep -rl '$bob' '$ann/.config' '$ann/.local' 2>/dev/null | grep -q ."
casarix_pid=$ann_pid

# ----- kill -9, and the next start offers the rescue from the user's snapshots
kill -9 "$casarix_pid"
wait "$casarix_pid" 2>/dev/null
start_casarix "$ann" "$scratch/bus" casarix.log
if wait_for_window '^Rescue Design Changes'; then
  echo "ok: the killed run is offered for a rescue"
  key Return
  sleep 2
  key ctrl+s
  wait_for_window '^Save' || sleep 2
  sleep 0.5
  xdotool type --delay 15 "$ann/rescued.qro"
  key Return
  sleep 2
  summarise "$ann/rescued.qro" rescued
  check "the rescued design has the wall drawn before the kill" test "$(kind_count rescued 1 12)" -eq "$(kind_count drawn 1 12)"
else
  fail "the killed run is offered for a rescue"
fi
key ctrl+q
for _ in $(seq 50); do running "$casarix_pid" || break; sleep 0.2; done

# ----- Casarix on a design holding a Shapewright object: a double click hands it to Shapewright
# through the user's hand-over folder, and, once it is nudged, Yes hands it back
cp "$cube" "$ann/cube.qro"
users_own "$ann/cube.qro"
start_casarix "$ann" "$scratch/bus" casarix.log "$ann/cube.qro"
if wait_for_window '^Casarix - \[cube.qro\]'; then
  sleep 2
  xdotool mousemove "${cube_in_plan[@]}" sleep 0.3 click --repeat 2 --delay 80 1
  if wait_for_window '^Tarvo! Shapewright - '; then
    echo "ok: a double click starts Shapewright on the object"
    check "the object is handed over in the user's hand-over folder" test -f "$handover/Shapewright.TMP"
    sleep 2
    # A change, so that there is something to hand back (an object left as it came closes
    # without the question): everything selected and nudged.
    key ctrl+a
    key Right
    quit_answering_yes '^Tarvo! Shapewright$' "Shapewright asks whether to update the object"
    check "Shapewright closes" window_gone '^Tarvo! Shapewright'
    for _ in $(seq 75); do [ -e "$handover/Shapewright.TMP" ] || break; sleep 0.2; done
    check "Casarix took the object back and removed the hand-over file" test ! -e "$handover/Shapewright.TMP"
  else
    fail "a double click starts Shapewright on the object"
  fi
  key ctrl+q
  for _ in $(seq 50); do running "$casarix_pid" || break; sleep 0.2; done
else
  fail "Casarix shows the design with the object"
fi

# ----- nothing was written under the install
check "nothing was written under the install" test -z "$(find "$prefix/usr" -newer "$prefix/installed" -print -quit)"
check "no program met a read-only file system" bash -c "! grep -qi 'read-only file system' '$scratch'/casarix*.log"

road_verdict "the suite runs from a read-only install, each user's files in their own folders" casarix.log casarix-bob.log
