#!/usr/bin/env bash
# The suite installed as a desktop program of the system, used as a user uses it: `cmake --install`
# into a scratch prefix made read-only (a read-only bind mount in a mount namespace of the road's
# own), and Casarix started from its launcher in the program folder, as its desktop entry starts
# it, by a user whose home is a scratch folder. Casarix starts without a message, takes a wall
# into a design of the home folder and saves it, shows every library tab with the entries of the
# shipped category files, saves a shipped tutorial under a name of the user's, hands the design
# to Scalekit, the animator, Carcassa and Shapewright and takes it back, prints to a PDF file and
# is rescued after kill -9; its settings, snapshots and hand-over files lie in the user's folders.
# The companions started from their launchers in an unrelated folder find their help, textures
# and library and write nothing there. A second user (another uid, another home) runs Casarix at
# the same time and neither touches the other's files. As root the road makes its two users (and
# removes them); otherwise the second user's part is skipped, saying why.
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
# read-only; where no namespace can be made, as root, the programs run as the road's unprivileged
# users, for whom the install is read-only by its permissions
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
    INSTALLED_ROAD_PREFIX=$prefix INSTALLED_ROAD_UNPRIVILEGED=1 exec bash "$0" "$@"
  fi
  INSTALLED_ROAD_PREFIX=$prefix exec "${namespace[@]}" bash -c '
    mount --bind -o ro "$1/usr" "$1/usr" || { rm -rf "$1"; echo "SKIPPED: no read-only bind mount here"; exit 77; }
    shift
    exec bash "$@"' _ "$prefix" "$0" "$@"
fi

prefix=$INSTALLED_ROAD_PREFIX
install_dir=$prefix/usr/lib/casarix
road_start_x casarix-installed-road
# The road's two users: as root, two users made for it (removed with it), each with a uid and a
# home of their own; otherwise the road's own user is the first, and the second is not there.
made_users=()
installed_road_finish() {
  road_finish
  umount "$prefix/usr" 2>/dev/null
  rm -rf "$prefix"
  local name
  for name in "${made_users[@]}"; do userdel "$name" >/dev/null 2>&1; done
}
trap installed_road_finish EXIT
make_user() {  # make_user <name> <home>: the user made, or false
  command -v useradd >/dev/null 2>&1 || return 1
  useradd --no-create-home --home-dir "$2" --shell /usr/sbin/nologin --user-group "$1" >/dev/null 2>&1 || return 1
  made_users+=("$1")
}
ann=$scratch/ann
bob=$scratch/bob
user_id="" bob_id=""
if [ "$(id -u)" -eq 0 ]; then
  if make_user "cxann$$" "$ann" && make_user "cxbob$$" "$bob"; then
    user_id=$(id -u "cxann$$")
    bob_id=$(id -u "cxbob$$")
  elif [ -n "${INSTALLED_ROAD_UNPRIVILEGED:-}" ]; then
    user_id=65534
  fi
fi
# as_user_of <uid>: `run_as` holds the words that run a command as that user (none for the road's
# own); as_user <uid> <command...> runs one so.
run_as=()
as_user_of() {
  run_as=()
  [ -n "$1" ] && run_as=(setpriv --reuid="$1" --regid="$(id -g "$1" 2>/dev/null || echo "$1")" --clear-groups --)
}
as_user() {
  as_user_of "$1"
  shift
  "${run_as[@]}" "$@"
}
mkdir -p "$ann" "$bob" "$scratch/bus-bob"
chmod 700 "$scratch/bus-bob"
if [ -n "$user_id" ]; then
  chmod 755 "$scratch"
  chown "$user_id:$(id -g "$user_id")" "$scratch/bus" "$ann"
fi
[ -n "$bob_id" ] && chown "$bob_id:$(id -g "$bob_id")" "$scratch/bus-bob" "$bob"
if as_user "$user_id" touch "$install_dir/.written" 2>/dev/null; then
  rm -f "$install_dir/.written"
  echo "SKIPPED: the install could not be made read-only for the programs"
  exit 77
fi
# The folders of the programs' user are theirs.
users_own() { [ -z "$user_id" ] || chown -R "$user_id:$(id -g "$user_id")" "$@"; }
bobs_own() { [ -z "$bob_id" ] || chown -R "$bob_id:$(id -g "$bob_id")" "$@"; }
check "the install holds no marker of a program folder that is written" test ! -e "$install_dir/Casarix.portable"

# A user: a home folder and nothing else of the desktop's (no XDG folders set, so the defaults).
# The house keeps the animator's paths of an earlier run, and a base cabinet in its right half.
"$addon_block" "$house" "$paths" 113 "$scratch/paths.qro" >"$scratch/addon_block.txt" 2>&1 ||
  { cat "$scratch/addon_block.txt"; echo "FAILED: the house does not take the paths"; exit 1; }
"$cabinet_design" "$scratch/paths.qro" "$cabinet" -330 -250 "$ann/house.qro" >"$scratch/cabinet_design.txt" 2>&1 ||
  { cat "$scratch/cabinet_design.txt"; echo "FAILED: the house does not take the cabinet"; exit 1; }
users_own "$ann"
casarix_pid=""
# Casarix as its desktop entry starts it, in the program folder, or from the folder in
# `casarix_from` when set (a shell's).
casarix_from=""
start_casarix() {  # start_casarix <home> <bus> <log> [design]
  local home=$1 bus=$2 log=$3 uid=$user_id
  shift 3
  [ "$home" = "$bob" ] && uid=$bob_id
  as_user_of "$uid"
  (cd "${casarix_from:-$install_dir}" && exec env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME -u XDG_CACHE_HOME \
    -u XDG_RUNTIME_DIR HOME="$home" CASARIX_BUS_DIR="$bus" QT_QPA_PLATFORM=xcb "${run_as[@]}" \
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

# ----- a second user at the same time, another uid with a home and a bus of their own: they may
# not read the first user's files, and nothing of the first user's is touched
if [ -n "$bob_id" ]; then
  (cd "$ann" && find . -type f ! -path './.local/state/*' -exec md5sum {} + | sort -k2) >"$scratch/ann-before.txt"
  cp "$house" "$bob/house.qro"
  bobs_own "$bob"
  ann_pid=$casarix_pid
  start_casarix "$bob" "$scratch/bus-bob" casarix-bob.log "$bob/house.qro"
  bob_pid=$casarix_pid
  for _ in $(seq 150); do [ "$(xdotool search --name '^Casarix - \[house.qro\]' 2>/dev/null | wc -l)" -ge 2 ] && break; sleep 0.2; done
  check "the second user's Casarix runs beside the first" test "$(xdotool search --name '^Casarix - \[house.qro\]' 2>/dev/null | wc -l)" -ge 2
  sleep 3
  check "the second user's settings are in their own config folder" test -f "$bob/.config/casarix/TarvoPREFS.INI"
  check "the second user's snapshots are in their own state folder" test -d "$bob/.local/state/casarix/Data"
  check "the second user's files are theirs" test -z "$(find "$bob/.config" "$bob/.local" ! -uid "$bob_id" -print -quit)"
  check "the first user's settings are not the second user's to read" \
    bash -c "! $(printf '%q ' setpriv --reuid="$bob_id" --regid="$(id -g "$bob_id")" --clear-groups --) cat '$ann/.config/casarix/TarvoPREFS.INI' >/dev/null 2>&1"
  kill "$bob_pid" 2>/dev/null
  wait "$bob_pid" 2>/dev/null
  (cd "$ann" && find . -type f ! -path './.local/state/*' -exec md5sum {} + | sort -k2) >"$scratch/ann-after.txt"
  check "the second user touched none of the first user's files" diff -q "$scratch/ann-before.txt" "$scratch/ann-after.txt"
  check "the second user wrote nothing into the first user's folders" \
    bash -c "! grep -rl '$bob' '$ann/.config' '$ann/.local' 2>/dev/null | grep -q ."
  casarix_pid=$ann_pid
else
  echo "skipped: the second user (the road makes its two users only when it runs as root)"
fi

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
  # The design holds the changed object: its question whether to save (captioned with the
  # design window's title) is answered No. The
  # keyboard goes to Casarix's window again (there is no window manager to give it back).
  xdotool search --onlyvisible --name '^Casarix - ' windowfocus 2>/dev/null
  key ctrl+q
  for _ in $(seq 100); do
    running "$casarix_pid" || break
    xdotool search --onlyvisible --name '^cube\.qro$' >/dev/null 2>&1 && answer '^cube\.qro$' n
    sleep 0.2
  done
else
  fail "Casarix shows the design with the object"
fi

# ----- every library tab of the installed Casarix, each entry of the shipped category files
# chosen in its tab and showing its items; then a tutorial shipped with the install, saved with
# Ctrl+S: the save dialog starts in the user's documents, and the shipped file stays as it was
tab_objects=(1160 217); tab_templates=(1160 280); tab_plants=(1160 340); tab_trim=(1160 400)
tab_colors=(1160 460); tab_materials=(1160 519)
category_button=(1225 87)
library_items=70x780+1180+130
shown_items() { pixels_not "$1" "$library_items" '#c0c0c0' 8; }
# The entries of a category file's section, one a line.
category_entries() {  # category_entries <file> <section>
  tr -d '\r' <"$1" | awk -v s="[$2]" -v key="$2" '$0 == s {on = 1; next} /^\[/ {on = 0}
    on && match($0, "^[0-9]+" key "=") {print substr($0, RLENGTH + 1)}'
}
# A library tab opened: it shows items, and so does each entry of its category file's section
# chosen from its category button (the first is chosen as the tab opens), each other than the last.
walk_library_tab() {  # walk_library_tab <tab name> <x> <y> [<category file> <section>]
  local name=$1 x=$2 y=$3 file=${4:-} section=${5:-} entry k=1 before=tab-$1
  click "$x" "$y"
  sleep 1
  check_shot "the $name tab shows the library's items" "$before" "[ \$(shown_items $before) -gt 3000 ]"
  [ -n "$file" ] || return 0
  local entries=()
  mapfile -t entries < <(category_entries "$install_dir/$file" "$section")
  check "the shipped $file has entries" test "${#entries[@]}" -gt 1
  for entry in "${entries[@]:1}"; do
    k=$((k + 1))
    local n
    n=$(visible_windows)
    click "${category_button[@]}"
    windows_above "$n" || { fail "the $name tab's category button opens its list"; return 1; }
    sleep 0.3
    for _ in $(seq "$k"); do xdotool key Down; done
    key Return
    local shot_name=tab-$name-$k
    if region_changes "$before" "$library_items" 2000 "$shot_name" && [ "$(shown_items "$shot_name")" -gt 3000 ]; then
      echo "ok: the $name tab shows the items of \"$entry\""
    else
      fail "the $name tab shows the items of \"$entry\""
    fi
    before=$shot_name
  done
}
# F1 in the program's window (clicked at x, y first) shows its help; Escape puts it away.
help_shows() {  # help_shows <program> <x> <y> <help window pattern>
  click "$2" "$3"
  key F1
  if wait_for_window "$4"; then
    echo "ok: $1 started from its launcher finds its help"
    xdotool search --onlyvisible --name "$4" windowfocus 2>/dev/null
    sleep 0.3
    key Escape
  else
    fail "$1 started from its launcher finds its help"
  fi
}
window_class_is() {  # window_class_is <program> <window pattern> <desktop entry>
  command -v xprop >/dev/null 2>&1 || return 0
  local window class wanted
  window=$(xdotool search --onlyvisible --name "$2" | head -n1)
  class=$(xprop -id "$window" WM_CLASS 2>/dev/null | sed -n 's/.*", "\(.*\)"$/\1/p')
  wanted=$(sed -n 's/^StartupWMClass=//p' "$prefix/usr/share/applications/$3")
  check "$1's windows are of the class its desktop entry names ($wanted)" test -n "$class" -a "$class" = "$wanted"
}
tutorial="$install_dir/Tutorials/Drawing Walls.QRO"
elsewhere=$ann/elsewhere
mkdir -p "$ann/Documents" "$elsewhere"
users_own "$ann/Documents" "$elsewhere"
if running "$casarix_pid"; then
  kill "$casarix_pid" 2>/dev/null
  ended "$casarix_pid"
fi
casarix_from=$elsewhere
start_casarix "$ann" "$scratch/bus" casarix.log "$tutorial"
casarix_from=""
if wait_for_window '^Casarix - \[Drawing Walls.QRO\]'; then
  sleep 3
  walk_library_tab Objects "${tab_objects[@]}" ObjectCat.ini Object
  walk_library_tab Templates "${tab_templates[@]}" TemplateCat.ini Template
  # The plant library's categories are its own table; the shipped PlantCat.ini is the custom plants'.
  walk_library_tab Plants "${tab_plants[@]}"
  walk_library_tab Trim "${tab_trim[@]}" TrimCat.ini Trim
  walk_library_tab Colors "${tab_colors[@]}" PaintCat.ini Paint
  walk_library_tab Materials "${tab_materials[@]}"
  shipped_md5=$(md5sum <"$tutorial")
  xdotool mousemove 500 600 click 1
  key ctrl+s
  if wait_for_window '^Save As$'; then
    echo "ok: Ctrl+S on the shipped tutorial asks for a name"
    sleep 0.5
    key Return
    for _ in $(seq 50); do [ -f "$ann/Documents/Drawing Walls.QRO" ] && break; sleep 0.2; done
    check "the tutorial is saved in the user's documents" test -f "$ann/Documents/Drawing Walls.QRO"
  else
    fail "Ctrl+S on the shipped tutorial asks for a name"
  fi
  check "the shipped tutorial is as it was" test "$(md5sum <"$tutorial")" = "$shipped_md5"
  check "no hidden copy of the tutorial is made" test ! -e "$ann/.local/share/casarix/Tutorials"
  window_class_is Casarix '^Casarix - ' org.casarix.Casarix.desktop
  help_shows Casarix 500 600 '^Casarix Help$'
  key ctrl+q
  for _ in $(seq 50); do running "$casarix_pid" || break; sleep 0.2; done
else
  shot tutorial-not-shown
  fail "Casarix shows the shipped tutorial"
fi

# ----- the companions from their launchers, started by the user from a shell in an unrelated
# folder: each finds its help (F1), Carcassa its textures, sky and ground, Shapewright its
# materials; the class of each one's windows is the one its desktop entry names; nothing is
# written in that folder
start_launcher() {  # start_launcher <log> <launcher> [arguments...]: as the first user, in $elsewhere
  local log=$1
  shift
  as_user_of "$user_id"
  (cd "$elsewhere" && exec env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME -u XDG_CACHE_HOME \
    -u XDG_RUNTIME_DIR HOME="$ann" CASARIX_BUS_DIR="$scratch/bus" QT_QPA_PLATFORM=xcb "${run_as[@]}" \
    "$prefix/usr/bin/$@" >>"$scratch/$log" 2>&1) &
  started_pid=$!
  road_pids+=("$started_pid")
}
start_launcher animator.log casarix-animator
if wait_for_window '^Tarvo Davurezi - '; then
  sleep 2
  window_class_is "the animator" '^Tarvo Davurezi - ' org.casarix.Animator.desktop
  help_shows "the animator" 600 500 '^Davurezi Help$'
  click 600 500
  key ctrl+q
  ended "$started_pid" || fail "the animator started from its launcher ends"
else
  fail "the animator starts from its launcher"
fi
start_launcher carcassa.log casarix-carcassa E
if wait_for_window '^Tarvo Carcassa - '; then
  # The wizard's full cabinet, as it offers it.
  for _ in $(seq 100); do xdotool search --name '^carcassa$' getwindowname %@ 2>/dev/null | grep -qx Carcassa && break; sleep 0.2; done
  sleep 1
  for _ in 1 2 3 4; do key Return; done
  sleep 2
  check_shot "Carcassa started from its launcher shows its textures, sky and ground" carcassa-alone \
    "[ \$(convert '$scratch/carcassa-alone.png' -crop 800x300+150+160 +repage -format %k info:) -gt 1000 ]"
  window_class_is Carcassa '^Tarvo Carcassa - ' org.casarix.Carcassa.desktop
  help_shows Carcassa 300 200 '^Carcassa Help$'
  click 300 200
  key ctrl+q
  answer_if_asked '^Tarvo Carcassa$' n
  ended "$started_pid" || fail "Carcassa started from its launcher ends"
else
  fail "Carcassa starts from its launcher"
fi
start_launcher shapewright.log casarix-shapewright
if wait_for_window '^Tarvo! Shapewright - '; then
  sleep 2
  click 1074 418  # the Materials tab
  check_shot "Shapewright started from its launcher shows its materials" shapewright-alone \
    "[ \$(convert '$scratch/shapewright-alone.png' -crop 70x600+1090+240 +repage -format %k info:) -gt 500 ]"
  window_class_is Shapewright '^Tarvo! Shapewright - ' org.casarix.Shapewright.desktop
  help_shows Shapewright 600 500 '^Shapewright Help$'
  click 600 500
  key ctrl+q
  answer_if_asked '^Tarvo! Shapewright$' n
  ended "$started_pid" || fail "Shapewright started from its launcher ends"
else
  fail "Shapewright starts from its launcher"
fi
start_launcher scalekit.log casarix-scalekit "$ann/house.qro"
if wait_for_window '^Tarvo Scalekit'; then
  sleep 2
  window_class_is Scalekit '^Tarvo Scalekit' org.casarix.Scalekit.desktop
  kill "$started_pid" 2>/dev/null
  ended "$started_pid" || fail "Scalekit started from its launcher ends"
else
  fail "Scalekit starts from its launcher"
fi
check "the programs wrote nothing in the folder they were started in" test -z "$(ls -A "$elsewhere")"

# ----- nothing was written under the install
check "nothing was written under the install" test -z "$(find "$prefix/usr" -newer "$prefix/installed" -print -quit)"
check "no program met a read-only file system" bash -c "! grep -qi 'read-only file system' '$scratch'/casarix*.log"

road_verdict "the suite runs from a read-only install, each user's files in their own folders" casarix.log casarix-bob.log
