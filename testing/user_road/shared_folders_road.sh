#!/usr/bin/env bash
# The folders and files a user's programs share, met as a user meets them under a real X server
# (Xvfb), with the default bus folder (no CASARIX_BUS_DIR and no XDG_RUNTIME_DIR, as a start from
# ssh, su or cron has it), driven with the mouse and the keyboard (xdotool) and looked at in
# screenshots (ImageMagick); what the programs write is read back by the model (design_summary):
# - another user made the user's bus folder in /tmp first, with links in it to a file of the
#   user's and to a place the user can write: Casarix says the folder is not safe to use and
#   starts without it, and nothing is written through the links;
# - with that folder gone, the programs make the bus folder the user's own (0700); two animators
#   run at once, each on its own file: the second keeps snapshots of its own, closing it leaves
#   the first's, and the first's Undo then takes its change back; an animator killed leaves its
#   socket in the bus folder, and the next program to join the bus clears it;
# - a design beside another whose name differs only in case, and a design reached through a
#   symbolic link, opened from the command line, changed and saved: each is saved where it
#   should be (the other twin and the link stay as they were).
# The programs run as a user of the road's own (a user id nobody has), and the planted folder is
# another's: the road needs root.
#
#   shared_folders_road.sh <program folder> <design_summary> <house design> <paths exchange file>
#                          [folder for the screenshots]
#
# Exit status 77 (skipped) when xdotool, ImageMagick, setpriv or an X server cannot be had here, or
# when the road does not run as root.
set -uo pipefail

program_dir=$1
summary=$2
house=$3
paths=$4
keep=${5:-}

keep_patterns='*.png *.txt *.log'
. "$(dirname "$0")/road_helpers.sh"
road_require Xvfb xdotool import convert compare setpriv
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: the road gives folders to other users, which takes root"
  exit 77
fi

# Two user ids nobody has, with no bus folder of theirs anywhere: the programs' user and the one
# who plants the folder.
unused_id() {  # unused_id <not this one>
  local id
  for _ in $(seq 100); do
    id=$((61000 + RANDOM % 3000))
    [ "$id" != "${1:-}" ] && ! getent passwd "$id" >/dev/null && [ ! -e "/tmp/casarix-bus-$id" ] &&
      [ ! -e "/run/user/$id" ] && [ ! -e "/tmp/runtime-$id" ] && { echo "$id"; return 0; }
  done
  return 1
}
user_id=$(unused_id) && other_id=$(unused_id "$user_id") || { echo "SKIPPED: no unused user id"; exit 77; }
bus=/tmp/casarix-bus-$user_id

road_start_x shared-folders-road
shared_folders_finish() {
  road_finish
  rm -rf "$bus" "/tmp/runtime-$user_id"
}
trap shared_folders_finish EXIT
chmod 755 "$scratch"
cp -r "$program_dir" "$scratch/prog"
home=$scratch/home
mkdir -p "$home/Designs" "$home/Kept"
cp "$house" "$home/Designs/house.qro"
cp "$house" "$home/Designs/HOUSE.QRO"
cp "$house" "$home/Kept/real.qro"
ln -s ../Kept/real.qro "$home/Designs/link.qro"
cp "$paths" "$home/one.QXF"
cp "$paths" "$home/two.QXF"
echo "the user's own notes" >"$home/notes.txt"
chown -R "$user_id:$user_id" "$scratch/prog" "$home"

# A program of the program folder, started by the user without a bus folder named and outside any
# desktop session; its pid (the program's own) in started_pid.
start_as_user() {  # start_as_user <log name> <program> [arguments...]
  local log=$1
  shift
  (cd "$scratch/prog" && exec env -u CASARIX_BUS_DIR -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME -u XDG_DATA_HOME \
    -u XDG_STATE_HOME -u XDG_CACHE_HOME HOME="$home" QT_QPA_PLATFORM=xcb \
    setpriv --reuid="$user_id" --regid="$user_id" --clear-groups -- "$@" >>"$scratch/$log" 2>&1) &
  started_pid=$!
  road_pids+=("$started_pid")
}
summarise() { "$summary" --blocks "$1" >"$scratch/$2.txt" 2>&1; }
block_of() { awk -v id="$2" '$1 == "block" && $2 == id {print $3 " " $4}' "$scratch/$1.txt"; }
floor_objects() { awk -v f="floor $2 " 'index($0, f) == 1 {on = 1; next} /^floor/ {on = 0} on' "$scratch/$1.txt"; }
kind_count() { floor_objects "$1" "$2" | awk -v k="$3" '$3 == k' | wc -l; }
title() { xdotool search --name '^Casarix - ' getwindowname %@ 2>/dev/null | head -n1; }
wait_for_title() {  # wait_for_title <pattern>
  for _ in $(seq 150); do
    title | grep -q -- "$1" && return 0
    sleep 0.2
  done
  return 1
}
# The window of a title raised over the others, and a click on it at (x, y), so that the keys go
# to it (there is no window manager).
raise_and_click() {  # raise_and_click <name pattern> <x> <y>
  xdotool search --name "$1" windowraise >/dev/null 2>&1
  sleep 0.5
  click "$2" "$3"
}
# Whether a message of the animator comes within about three seconds.
animator_message() {
  for _ in $(seq 15); do xdotool search --onlyvisible --name '^Tarvo Davurezi$' >/dev/null 2>&1 && return 0; sleep 0.2; done
  return 1
}
# Waits up to 20 s for a message box of the title: a window of it smaller than a frame.
wait_for_message() {  # wait_for_message <name pattern>
  local id
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
      geometry "$id"
      [ "$gw" -lt 900 ] && [ "$gh" -lt 600 ] && return 0
    done
    sleep 0.2
  done
  return 1
}
mode_and_owner() { stat -c '%a %u' "$1" 2>/dev/null; }
# The one-time reminder of the properties pane, answered when it comes (within about three seconds).
answer_reminder() {
  for _ in $(seq 15); do
    xdotool search --onlyvisible --name '^Properties Bar Values' >/dev/null 2>&1 && { answer '^Properties Bar Values'; return; }
    sleep 0.2
  done
}

# Screen places at 1280 x 1024: Casarix's wall tool, and where a wall is drawn beside the house;
# a point of the animator's plan that its 3D view leaves free.
tool_wall=(42 74)
new_wall=(700 180 950 180)
animator_plan_free=(300 300)

# ----- another user's folder where the user's bus folder goes, with links in it
mkdir "$bus"
ln -s "$home/notes.txt" "$bus/registered-messages"
ln -s "$home/made-through-a-link" "$bus/ini-write.lock"
ln -s "$home/made-through-a-link" "$bus/mutexes.lock"
chown -h "$other_id:$other_id" "$bus" "$bus"/*
chmod 755 "$bus"
start_as_user casarix.log ./casarix
casarix_pid=$started_pid
if wait_for_message '^Casarix$'; then
  sleep 1
  shot bus_refused
  echo "ok: Casarix says the bus folder is not safe to use"
  answer '^Casarix$'
else
  fail "Casarix says the bus folder is not safe to use"
fi
check "Casarix starts without the bus folder" wait_for_title 'Untitled1'
check "nothing is written through the planted links" test "$(cat "$home/notes.txt")" = "the user's own notes" -a \
  ! -e "$home/made-through-a-link"
check "nothing is added to the planted folder" test "$(ls -A "$bus" | wc -l)" -eq 3
key ctrl+q
check "Casarix quits" ended "$casarix_pid"
# The folder's owner (or the administrator) takes it away.
rm -rf "$bus"

# ----- two animators at once, each on its own file
start_as_user animator-one.log PlugIns/Davurezi/davurezi "$home/one.QXF"
first_pid=$started_pid
check "the first animator names its file" wait_for_window '^Tarvo Davurezi - \[one.QXF\]'
check "the bus folder is the user's, closed to others" test "$(mode_and_owner "$bus")" = "700 $user_id"
start_as_user animator-two.log PlugIns/Davurezi/davurezi "$home/two.QXF"
second_pid=$started_pid
check "the second animator names its file" wait_for_window '^Tarvo Davurezi - \[two.QXF\]'
sleep 1
check "both animators are on the bus" test -S "$bus/proc-$first_pid.sock" -a -S "$bus/proc-$second_pid.sock"
snapshots=$(find "$scratch/prog" -ipath '*/plugins/davurezi/data' -type d | head -n1)
raise_and_click '\[one.QXF\]' "${animator_plan_free[@]}"
shot first_before
key ctrl+a
key Right
settled_region 850x720+135+150 first_moved
raise_and_click '\[two.QXF\]' "${animator_plan_free[@]}"
key ctrl+a
key Right
check "the first animator has the snapshots' own names" test -f "$snapshots/animData2.dat"
check "the second animator keeps snapshots of its own" test -f "$snapshots/animData.$second_pid.2.dat"
key ctrl+q
if wait_for_window '^Tarvo Davurezi$'; then answer '^Tarvo Davurezi$'; else fail "the second animator asks whether to update"; fi
check "the second animator closes" ended "$second_pid"
check "closing it takes its snapshots away" test -z "$(ls "$snapshots" | grep "animData\.$second_pid\.")"
check "and leaves the first animator's" test -f "$snapshots/animData1.dat" -a -f "$snapshots/animData2.dat"
raise_and_click '\[one.QXF\]' "${animator_plan_free[@]}"
key ctrl+z
if animator_message; then
  shot first_undo_failed
  fail "the first animator's Undo works after the second closed"
  answer '^Tarvo Davurezi$'
else
  echo "ok: the first animator's Undo works after the second closed"
fi
settled_region 850x720+135+150 first_undone
check "the Undo takes the first animator's change back" \
  test "$(changed_pixels first_before first_undone 850x720+135+150)" -lt "$(changed_pixels first_before first_moved 850x720+135+150)"
key ctrl+q
if wait_for_window '^Tarvo Davurezi$'; then answer '^Tarvo Davurezi$'; fi
check "the first animator closes" ended "$first_pid"
# The second animator's file holds the same change made to the same paths, kept: the first's,
# whose change was undone, holds other paths.
summarise "$home/one.QXF" one
summarise "$home/two.QXF" two
check "the first animator's file keeps its paths as the Undo put them back" \
  test -n "$(block_of one 999)" -a -n "$(block_of two 999)" -a "$(block_of one 999)" != "$(block_of two 999)"

# ----- an animator killed (kill -9, as a crash ends it) leaves its socket in the bus folder; the
# next program to join the bus clears it
start_as_user animator-killed.log PlugIns/Davurezi/davurezi "$home/two.QXF"
killed_pid=$started_pid
check "an animator to be killed starts" wait_for_window '^Tarvo Davurezi - \[two.QXF\]'
sleep 1
kill -9 "$killed_pid"
wait "$killed_pid" 2>/dev/null
check "the killed animator's socket is left behind" test -S "$bus/proc-$killed_pid.sock"

# ----- a design beside its case twin, and a design behind a link, each changed and saved
twin_before=$(md5sum <"$home/Designs/HOUSE.QRO")
summarise "$home/Designs/house.qro" twin_opened
start_as_user casarix.log ./casarix "$home/Designs/house.qro"
casarix_pid=$started_pid
check "Casarix opens the design named, not its case twin" wait_for_title '\[house.qro\]'
check "joining the bus, Casarix clears the killed animator's socket" test ! -e "$bus/proc-$killed_pid.sock" -a \
  -S "$bus/proc-$casarix_pid.sock"
click "${tool_wall[@]}"
answer_reminder
drag "${new_wall[@]}"
save "$home/Designs/house.qro"
shot twin_saved
summarise "$home/Designs/house.qro" twin_saved
check "the design named is saved with its new wall" test "$(kind_count twin_saved 1 12)" -gt "$(kind_count twin_opened 1 12)"
check "its case twin is left as it was" test "$(md5sum <"$home/Designs/HOUSE.QRO")" = "$twin_before"
key ctrl+q
check "Casarix quits" ended "$casarix_pid"

summarise "$home/Kept/real.qro" linked_opened
start_as_user casarix.log ./casarix "$home/Designs/link.qro"
casarix_pid=$started_pid
check "Casarix opens the design behind the link" wait_for_title '\[link.qro\]'
click "${tool_wall[@]}"
answer_reminder
drag "${new_wall[@]}"
save "$home/Designs/link.qro"
shot linked_saved
summarise "$home/Kept/real.qro" linked_saved
check "the link stays a link to its design" test -L "$home/Designs/link.qro" -a \
  "$(readlink "$home/Designs/link.qro")" = "../Kept/real.qro"
check "the design it leads to is saved with its new wall" \
  test "$(kind_count linked_saved 1 12)" -gt "$(kind_count linked_opened 1 12)"
key ctrl+q
check "Casarix quits" ended "$casarix_pid"

road_verdict "the shared folders road holds" casarix.log animator-one.log animator-two.log animator-killed.log
