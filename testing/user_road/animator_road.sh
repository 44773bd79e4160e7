#!/usr/bin/env bash
# The animator (Davurezi) as a user meets it, under a real X server (Xvfb), driven with the mouse
# and the keyboard (xdotool) and looked at in screenshots (ImageMagick); what the programs write
# is read back by the model (design_summary) and the video by ffprobe:
# - Casarix opens the test house, which keeps the animator's block of an earlier run (the paths of
#   the paths fixture, put there by addon_block), and starts the animator from its add-on list;
#   the video size is set, a Motion-JPEG video exported, played in the suite's player (Reelrun)
#   and read back; a wall of the house is dragged, undone and made again, a window picked and left
#   on its wall by a drag, a rubber band round the house takes nothing of it; the yard's deck and
#   porch roof (addon_block adds them) shown, the house's roof picked by its hip line, the porch
#   roof reshaped, the deck rotated and the staircase deleted, each undone and made again with the
#   plans still shown; a change to the paths, the moved wall, the porch roof, the turned deck and
#   the deletion are handed back with Yes, and Casarix keeps them as one undo step;
# - the animator alone on a copy of the paths fixture previews its paths, shows the framing and
#   completion phases; its wall dragged down the plan, a change to the paths and Yes leave a file
#   that both programs read with the wall where it was dragged (it was once written back as the
#   file had brought it, the edit gone);
# - the animator alone on a design in a folder it may not write stays open with its change after
#   Yes, offers Save Animation Paths and ends on the next close;
# - the animator alone on a house beside a hill (a topography file) keeps the hill in its 3D view
#   once the view's model is rebuilt, and without the file says once that it is missing;
# - the program folder is left as it was, but for Casarix's own files.
#
#   animator_road.sh <program folder> <design_summary> <addon_block> <post_message> <house design>
#                    <paths exchange file> [folder for the screenshots]
#
# Exit status 77 (skipped) when xdotool, ImageMagick, ffprobe or an X server cannot be had here.
set -uo pipefail

program_dir=$1
summary=$2
addon_block=$3
post_message=$4
house=$5
paths=$6
keep=${7:-}

keep_patterns='*.png *.txt *.log'
. "$(dirname "$0")/road_helpers.sh"
road_require Xvfb xdotool import convert compare ffprobe ffmpeg
road_start_x animator-road

cp -r "$program_dir" "$scratch/prog"
folder_before

casarix_pid=""
animator_pid=""
start_casarix() {  # start_casarix [design]
  start_program casarix.log ./casarix "$@"
  casarix_pid=$started_pid
}
# The animator in the program folder, as Casarix starts it.
start_animator() {  # start_animator <exchange file>
  start_program davurezi.log PlugIns/Davurezi/davurezi "$1"
  animator_pid=$started_pid
}
summarise() {  # summarise <file> <text file>: with the add-on blocks
  "$summary" --blocks "$1" >"$scratch/$2.txt" 2>&1
}
objects_of() { grep '^[0-9]' "$scratch/$1.txt"; }
block_of() { awk -v id="$2" '$1 == "block" && $2 == id {print $3 " " $4}' "$scratch/$1.txt"; }
# Waits until the region of the screen differs from a shot, or (with "same") equals it again.
watch_region() {  # watch_region <shot> <region> <differs|same> <name of the shots taken>
  for i in $(seq 60); do
    shot "$4"
    local changed
    changed=$(changed_pixels "$1" "$4" "$2")
    if [ "$3" = differs ] && [ "$changed" -gt 500 ]; then return 0; fi
    if [ "$3" = same ] && [ "$changed" -lt 50 ]; then return 0; fi
    sleep 0.25
  done
  return 1
}

# Screen places at 1280 x 1024. Casarix's frame fills the screen, its add-on list open at the
# right; the animator's frame stands at (105, 75), its side panels at the right.
addon_davurezi=(1215 167)
animator_plan=(700 800)
video_tab=(1136 130)
custom_size=(1100 223)
size_width=(616 484); size_height=(616 512)
# The render area of a 160 x 120 video at the bottom right of the animator's design area, a little
# inside its edges; and a region inside the render area of any size preset.
view_160=150x110+875+785
view_any=120x90+880+790
# A point of the animator's plan that its 3D view leaves free at its size when it starts alone.
animator_plan_free=(300 300)
# The paths fixture's wall in the animator's plan as it starts alone, a point below it that it is
# dragged to, and the plan's region round it.
alone_wall=(669 529); alone_wall_to=(669 600)
alone_wall_area=300x160+520+470
# The title of the animator's Edit menu on its bar.
animator_edit_menu=(188 107)
# The house in the animator's plan: the room's left wall, a point inside the room it is dragged to
# (short of the staircase, which is clicked later),
# the window of the right wall and a point below it on that wall; the region of the house.
house_left_wall=(162 376); house_left_wall_to=(190 376)
house_right_window=(461 353); house_right_window_to=(461 430)
animator_house=340x290+150+240
# The corners of a rubber band round the house. The yard beside it (the deck and the porch's
# freehand roof that addon_block adds): the deck's right side, where a click picks it and the
# rotate tool takes it, and a point a quarter turn on; the porch roof's near edge and a point below
# it is dragged to; a hip line of the house's roof (upstairs) and the house's staircase under it;
# the region of the yard; the select and rotate tools; the animator's View menu and the Deck and
# Roofing items of its Visible Plans.
house_band=(140 225 485 515)
yard_deck_side=(559 367); yard_deck_turned=(517 300)
porch_roof_edge=(317 588); porch_roof_edge_to=(317 618)
house_roof_hip=(230 315); house_stairs=(211 370)
animator_yard=420x340+190+290
yard_deck_area=105x145+465+295; porch_roof_area=125x100+215+525
select_tool=(119 155); rotate_tool=(119 177)
animator_view_menu=(356 107); visible_plans=(400 241)
deck_plan=(625 373); roofing_plan=(633 329)
# A key, the region settled, and the region against an earlier shot.
key_then_check() {  # key_then_check <key> <region> <shot> <earlier shot> <-lt|-gt> <pixels> <what>
  key "$1"
  settled_region "$2" "$3"
  check "$7" test "$(changed_pixels "$4" "$3" "$2")" "$5" "$6"
}
# The animator's plan: its paths' key points are drawn in pure green.
animator_plan_area=850x720+135+150
# A point of the animator's plan beside the house and the paths, where a click hits nothing.
animator_plan_beside_house=(700 300)

"$addon_block" "$house" "$paths" 113 "$scratch/house.qro" yard >"$scratch/addon_block.txt" 2>&1 ||
  { cat "$scratch/addon_block.txt"; echo "FAILED: the house does not take the paths"; exit 1; }
summarise "$scratch/house.qro" house
summarise "$paths" fixture
given_block=$(block_of house 113)

# ----- Casarix on the house, the animator from its add-on list
start_casarix "$scratch/house.qro"
if ! wait_for_window '^Casarix - \[house.qro\]'; then
  cat "$scratch/casarix.log"
  echo "FAILED: Casarix did not show the house"
  exit 1
fi
sleep 2
click "${addon_davurezi[@]}"
check "the add-on list starts the animator on the house" wait_for_window '^Tarvo Davurezi - \[Data.QXF\]'
sleep 2
shot animator_start
green=$(convert "$scratch/animator_start.png" -crop "$animator_plan_area" +repage -fill black +opaque '#00FF00' \
  -fill white -opaque '#00FF00' -colorspace gray -format "%[fx:round(w*h*mean)]" info:)
check "the plan shows the paths of the earlier run" test "$green" -gt 100

# The video at 160 x 120: the Video tab, its Custom size.
click "${video_tab[@]}"
click "${custom_size[@]}"
if wait_for_window '^Custom Video Pixel Size'; then
  sleep 0.5
  click "${size_width[@]}"
  key End BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 15 160
  click "${size_height[@]}"
  key End BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 15 120
  key Return
else
  fail "the custom size dialog opens"
fi
sleep 1.5
shot video_size
check "the 3D view opens on the house" test "$(dark_pixels video_size "$view_160")" -gt 300

# Export Animation Video: the file, the export, then the suite's player opens the video and plays
# it (Play Video After Export is on by default).
key ctrl+s
wait_for_window '^Export Animation Video' || sleep 2
sleep 0.5
xdotool type --delay 15 "$scratch/walk.avi"
key Return
if wait_for_window '^Reelrun - walk.avi$'; then
  echo "ok: the export opens the video in the player"
  sleep 0.5
  shot player_playing
  sleep 1.5
  shot player_later
  picture=$(player_picture '^Reelrun - walk.avi$')
  check "the player shows the video" test "$(pixels_not player_playing "$picture" '#000000')" -gt 1000
  check "the player plays it" test "$(changed_pixels player_playing player_later "$picture")" -gt 200
  close_player '^Reelrun - walk.avi$'
  check "the player closes" no_window '^Reelrun'
else
  shot player_missing
  fail "the export opens the video in the player"
fi
ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=codec_name,width,height,nb_read_frames \
  -of default=nw=1 "$scratch/walk.avi" >"$scratch/walk.txt" 2>&1
check "the video is Motion-JPEG" grep -qx 'codec_name=mjpeg' "$scratch/walk.txt"
check "the video has the width set" grep -qx 'width=160' "$scratch/walk.txt"
check "the video has the height set" grep -qx 'height=120' "$scratch/walk.txt"
# At 15 frames a second: the paths' three segments of 2 s are 30 frames each, and each path's
# first key point has a frame of its own (61 + 31); each path fades out, which leaves its last
# frame out (60 + 30); one blank frame at each end is written as two (+ 4).
check "the video has every frame" grep -qx 'nb_read_frames=94' "$scratch/walk.txt"

# The objects of the house: the room's left wall dragged into the room by its segment (a first
# press selects it, the drag moves it), and the 3D view follows: one undo step. The window of the
# right wall is picked by a click, and a drag leaves it on its wall without a step (the animator
# has none of the editor's slides: a window follows its wall). A rubber band round the house takes
# nothing of it (it once took the walls and stairs of every floor): Delete then deletes nothing.
# Undo puts the wall back, Redo moves it again.
settled_region "$animator_house" house_before
click "${house_left_wall[@]}"
drag "${house_left_wall[@]}" "${house_left_wall_to[@]}"
settled_region "$animator_house" wall_dragged
check "the wall moves in the plan" test "$(changed_pixels house_before wall_dragged "$animator_house")" -gt 200
check "the 3D view follows the wall" test "$(changed_pixels video_size wall_dragged "$view_160")" -gt 50
click "${house_right_window[@]}"
settled_region "$animator_house" window_picked
check "a click picks the window" test "$(changed_pixels wall_dragged window_picked "$animator_house")" -gt 10
drag "${house_right_window[@]}" "${house_right_window_to[@]}"
settled_region "$animator_house" window_dragged
check "the window stays on its wall" test "$(changed_pixels window_picked window_dragged "$animator_house")" -lt 50
click "${animator_plan_beside_house[@]}"
settled_region "$animator_house" house_unselected
drag "${house_band[@]}"
settled_region "$animator_house" house_banded
check "a rubber band round the house takes nothing of it" \
  test "$(changed_pixels house_unselected house_banded "$animator_house")" -lt 50
key Delete
settled_region "$animator_house" house_band_deleted
check "so Delete deletes nothing" test "$(changed_pixels house_unselected house_band_deleted "$animator_house")" -lt 50
key_then_check ctrl+z "$animator_house" wall_undone house_before -lt 50 "one undo puts the wall back"
key_then_check ctrl+y "$animator_house" wall_redone wall_dragged -lt 50 "redo moves the wall again"

# The yard shown (View > Visible Plans > Deck Plan, then Roofing Plan); the house's roof picked by
# a click on its hip line (only its eaves took a click once), the porch's freehand roof reshaped by
# its near edge, the deck picked by a click and turned a quarter with the rotate tool, the
# staircase under the house's roof picked by a click (what lies under a roof is taken first) and
# deleted with the Delete key; each is one undo step, Undo leaves the plans shown (it once hid the
# roofing plan again), and Redo brings them back.
show_plan() {  # show_plan <item x> <item y>
  click "${animator_view_menu[@]}"
  xdotool mousemove "${visible_plans[@]}" sleep 0.5 mousemove $(( visible_plans[0] + 200 )) "${visible_plans[1]}" sleep 0.3
  click "$1" "$2"
}
show_plan "${deck_plan[@]}"
show_plan "${roofing_plan[@]}"
settled_region "$animator_yard" yard_before
check "the deck and the porch roof show" test "$(changed_pixels wall_redone yard_before "$animator_yard")" -gt 500
click "${house_roof_hip[@]}"
settled_region "$animator_house" roof_picked
check "a click on the roof's hip line picks the roof" \
  test "$(changed_pixels yard_before roof_picked "$animator_house")" -gt 50
click "${porch_roof_edge[@]}"
drag "${porch_roof_edge[@]}" "${porch_roof_edge_to[@]}"
settled_region "$animator_yard" roof_reshaped
check "the porch roof's edge moves" test "$(changed_pixels yard_before roof_reshaped "$animator_yard")" -gt 100
click "${yard_deck_side[@]}"
click "${rotate_tool[@]}"
drag "${yard_deck_side[@]}" "${yard_deck_turned[@]}"
click "${select_tool[@]}"
settled_region "$animator_yard" deck_turned
check "the deck turns" test "$(changed_pixels roof_reshaped deck_turned "$animator_yard")" -gt 300
click "${house_stairs[@]}"
key Delete
settled_region "$animator_house" stairs_deleted
check "the staircase goes" test "$(changed_pixels deck_turned stairs_deleted "$animator_house")" -gt 300
# The video's camera (at the paths' first key point) looks past the yard: what its render area
# shows of the changes is told, not checked.
echo "the 3D view's render area: $(changed_pixels yard_before stairs_deleted "$view_160") pixels changed by the yard and the staircase"
key_then_check ctrl+z "$animator_house" stairs_undone deck_turned -lt 50 "one undo brings the staircase back"
key_then_check ctrl+z "$yard_deck_area" deck_undone yard_before -lt 50 "another turns the deck back"
key_then_check ctrl+z "$porch_roof_area" roof_undone yard_before -lt 50 \
  "a third puts the porch roof back, with the yard still shown"
key ctrl+y
key ctrl+y
key ctrl+y
settled_region "$animator_yard" yard_redone
check "redo reshapes the porch roof and turns the deck again" \
  test "$(( $(changed_pixels deck_turned yard_redone "$porch_roof_area") + $(changed_pixels deck_turned yard_redone "$yard_deck_area") ))" -lt 50
check "redo deletes the staircase again" test "$(changed_pixels stairs_deleted yard_redone "$animator_house")" -lt 50

# A click of the select tool on a key point that is not selected shows that key point's view in
# the 3D view at once (the camera once stayed where it was, out over the lot showing sky alone).
# The key points are the plan's small round green marks (its arrows are taller), outside the view,
# once a click on empty plan beside the house has deselected everything; the 3D view is shown
# from the Window menu (Vivascope, its second item), at the video's size.
click "${animator_plan_beside_house[@]}"
menu_keys 404 107 "Down Down Return"
settled_region "$view_160" before_key_point
key_point=$(convert "$scratch/before_key_point.png" -crop "$animator_plan_area" +repage -fill black +opaque '#00FF00' \
  -fill white -opaque '#00FF00' -define connected-components:verbose=true -define connected-components:area-threshold=10 \
  -connected-components 8 null: 2>/dev/null |
  awk -v ox="${animator_plan_area#*+}" '$NF == "srgb(255,255,255)" {
      split($2, box, /[x+]/); split($3, c, ","); split(ox, o, "+"); x = int(c[1] + o[1]); y = int(c[2] + o[2])
      if (box[1] >= 5 && box[1] <= 8 && box[2] >= 5 && box[2] <= 8 && !(x >= 870 && y >= 780)) { print x, y; exit }
    }')
if [ -n "$key_point" ]; then
  click $key_point
  check "a click on a key point shows its view in the 3D view" region_changes before_key_point "$view_160" 200 key_point_view
else
  fail "the plan shows a key point to click"
fi

# A change to the paths (all selected, nudged right), handed back with Yes with the moved wall,
# the reshaped porch roof and the turned deck, and without the staircase.
animator_hands_back_a_change "${animator_plan[@]}"
sleep 2
check "Casarix took the answer and deleted the exchange file" test ! -e "$scratch/prog/PlugIns/Davurezi/Data.QXF"
save_undo_redo "$scratch/house.qro" updated undone redone
check "Casarix keeps the changed paths" test "$(block_of updated 113)" != "$given_block"
check "one undo gives the paths back as they were" test "$(block_of undone 113)" = "$given_block"
check "redo brings the change again" test "$(block_of redone 113)" = "$(block_of updated 113)"
check "Casarix takes the moved wall" test -n "$(diff <(objects_of house) <(objects_of updated))"
check "Casarix takes the turned deck" test "$(objects_of house | grep ' kind 51 ')" != "$(objects_of updated | grep ' kind 51 ')"
check "Casarix takes the reshaped porch roof" test "$(objects_of house | grep ' kind 57 ')" != "$(objects_of updated | grep ' kind 57 ')"
check "the staircase is gone from Casarix's design" test -z "$(objects_of updated | grep ' kind 38 ')"
check "the staircase was there" test -n "$(objects_of house | grep ' kind 38 ')"
check "the same undo gives the house back" diff -q <(objects_of house) <(objects_of undone)
key ctrl+q
check "Casarix quits" ended "$casarix_pid"

# ----- the animator alone on a copy of the paths fixture
cp "$paths" "$scratch/alone.QXF"
start_animator "$scratch/alone.QXF"
check "the animator names its file" wait_for_window '^Tarvo Davurezi - \[alone.QXF\]'
# The preview (its button is not built yet: its command, as the button sends it) walks the
# camera along the paths in the 3D view, then puts it back. The view is shown from the Window
# menu (its second item) and looked at once it has stopped changing; the view's region is filmed
# (ffmpeg's X11 grab, 20 frames a second, one process) from before the command, so that a walk
# faster than a screenshot is not missed on a busy machine.
sleep 1
shot plan_alone
menu_keys 404 107 "Down Down Return"  # Window > Vivascope
watch_region plan_alone "$view_any" differs view_drawn || fail "Window > Vivascope shows the 3D view"
settled_region "$view_any" view_shown
convert "$scratch/view_shown.png" -crop "$view_any" +repage "$scratch/view_shown_region.ppm"
watching=$(mktemp -d "$scratch/watch.XXXXXX")
view_at=${view_any#*+}
ffmpeg -nostdin -loglevel error -f x11grab -framerate 20 -video_size "${view_any%%+*}" -i "$DISPLAY+${view_at/+/,}" \
  -f image2 "$watching/%05d.ppm" &
watcher=$!
road_pids+=("$watcher")
for _ in $(seq 100); do [ -e "$watching/00002.ppm" ] && break; sleep 0.1; done
"$post_message" WM_COMMAND 5405
walked=1
for _ in $(seq 240); do
  frames=("$watching"/[0-9]*.ppm)
  # Every frame but the newest, which ffmpeg may still be writing.
  for s in "${frames[@]:0:${#frames[@]}-1}"; do
    if [ "$(compare -metric AE "$scratch/view_shown_region.ppm" "$s" null: 2>&1 | cut -d' ' -f1)" -gt 500 ]; then
      convert "$s" "$scratch/previewing.png"
      walked=0
      break 2
    fi
    rm -f "$s"
  done
  sleep 0.25
done
kill -INT "$watcher" 2>/dev/null
wait "$watcher" 2>/dev/null
rm -rf "$watching" "$scratch/view_shown_region.ppm"
check "the preview walks the camera along the paths" test "$walked" -eq 0
check "the preview puts the camera back" watch_region view_shown "$view_any" same previewed
# Edit > Move... once took X = 1e308 and moved the paths out of the plan: refused with a message,
# the dialog staying open.
click "${animator_plan_free[@]}"
key ctrl+a
menu_keys "${animator_edit_menu[@]}" v
if wait_for_window '^Move$'; then
  sleep 0.5
  xdotool type --delay 15 1e308
  key Return
  check "Move refuses X = 1e308 with a message" wait_for_window '^Tarvo Davurezi$'
  answer '^Tarvo Davurezi$'
  check "the Move dialog stays open" wait_for_window '^Move$'
  key Escape
  check "Cancel closes it" window_gone '^Move$'
else
  fail "Edit > Move... opens its dialog"
fi
# The framing phase (its command: no menu item sends it) shows the frames of the walls and roofs;
# the completion phase the finished house again.
"$post_message" WM_COMMAND 5287
check "the framing phase shows the frames" watch_region view_shown "$view_any" differs framing
"$post_message" WM_COMMAND 5288
check "the completion phase shows the house again" watch_region view_shown "$view_any" same completed
# Window > Plan View gives the window to the plan again; the design's wall is picked by a click on
# its middle and dragged down the plan.
menu_keys 404 107 "Down Return"
settled_region "$alone_wall_area" alone_start
click "${alone_wall[@]}"
drag "${alone_wall[@]}" "${alone_wall_to[@]}"
settled_region "$alone_wall_area" alone_wall_dragged
check "the wall moves in the plan alone" test "$(changed_pixels alone_start alone_wall_dragged "$alone_wall_area")" -gt 200
click "${animator_plan_free[@]}"
key ctrl+a
key Right
key ctrl+q
if wait_for_window '^Tarvo Davurezi$'; then
  answer '^Tarvo Davurezi$'
else
  fail "the animator alone asks whether to update the design"
fi
check "the animator alone closes" ended "$animator_pid"
summarise "$scratch/alone.QXF" alone
# The wall's line: its x from 0 to 240 as it came, its z moved down the plan from 0.
wall_of() { awk '$3 == 12 {print $9, $10, $11, $12}' "$scratch/$1.txt"; }
check "the fixture's wall is where it came" test "$(wall_of fixture)" = "0.0 0.0 240.0 0.0"
check "the file written alone keeps the wall where it was dragged" \
  awk '{exit !($1 == 0 && $3 == 240 && $2 == $4 && $2 > 40)}' <<<"$(wall_of alone)"
check "and the rest of the design it brought" diff -q <(objects_of fixture | grep -v ' kind 12 ') \
  <(objects_of alone | grep -v ' kind 12 ')
check "the file written alone keeps the changed paths" test -n "$(block_of alone 999)" -a \
  "$(block_of alone 999)" != "$(block_of fixture 999)"

# It starts again on the file, without a word.
start_animator "$scratch/alone.QXF"
check "the animator opens its file again" wait_for_window '^Tarvo Davurezi - \[alone.QXF\]'
sleep 1
check "the file is not refused" no_window '^File Error'
# File > Import Animation Paths... on a file that is no path file: refused with the message
# alone (the question whether to replace the design's paths once came first), the paths kept.
printf 'no animation paths here %.0s' $(seq 20) >"$scratch/not_paths.QAP"
shot before_import
"$post_message" WM_COMMAND 5413
if open_dialog_file "$scratch/not_paths.QAP"; then
  check "a file that is no path file is refused" wait_for_window '^File Error - Unrecognized Format$'
  check "without the question before it" no_window '^Tarvo Davurezi$'
  answer '^File Error - Unrecognized Format$'
else
  fail "File > Import Animation Paths... opens its file dialog"
fi
check "the refused import leaves the paths as they were" watch_region before_import "$animator_plan_area" same import_refused
key ctrl+q
check "the unchanged design closes without a question" ended "$animator_pid"

# Casarix opens it (File > Import > Toolpod Exchange File) and saves it as a design.
start_casarix
check "Casarix starts" wait_for_window '^Casarix - \[Untitled1\]'
sleep 2
menu_keys 39 28 i e  # File > Import > Toolpod Exchange File...
wait_for_window '^Open' || sleep 2
sleep 0.5
xdotool type --delay 15 "$scratch/alone.QXF"
key Return
check "Casarix opens the file written alone" wait_for_window '^Casarix - \[alone.QXF\]'
check "Casarix does not refuse it" no_window '^File Error'
key ctrl+s
wait_for_window '^Save' || sleep 2
sleep 0.5
xdotool type --delay 15 "$scratch/alone.qro"
key Return
sleep 2
summarise "$scratch/alone.qro" alone_in_casarix
check "Casarix reads the design of the file, the wall where it was dragged" \
  diff -q <(objects_of alone) <(objects_of alone_in_casarix)
check "Casarix reads the changed paths" test "$(block_of alone_in_casarix 999)" = "$(block_of alone 999)"
key ctrl+q
check "Casarix quits again" ended "$casarix_pid"

# ----- the animator alone on a design in a folder it may not write: Yes on closing once ended the
# animator after "Plug-In File Error" (which blamed the disk's room), and the change was gone. It
# stays open with the change, Save Animation Paths opens to keep the paths in a file of the user's
# choosing, the file it was given stays as it was, and the next close with No ends it.
locked=$scratch/locked
unlock_folder() { [ -d "$locked" ] && { chattr -i "$locked" 2>/dev/null; chmod 755 "$locked"; }; return 0; }
trap 'unlock_folder; road_finish' EXIT
mkdir -p "$locked"
cp "$paths" "$locked/locked.QXF"
chmod 555 "$locked"
# A folder's mode does not stop root: the immutable attribute does, where it can be set.
if touch "$locked/.probe" 2>/dev/null; then
  rm -f "$locked/.probe"
  chattr +i "$locked" 2>/dev/null
fi
if touch "$locked/.probe" 2>/dev/null; then
  rm -f "$locked/.probe"
  echo "the folder cannot be made unwritable here: the failed hand-back is not walked"
else
  start_animator "$locked/locked.QXF"
  check "the animator opens the file in the folder it may not write" wait_for_window '^Tarvo Davurezi - \[locked.QXF\]'
  sleep 1
  click "${animator_plan_free[@]}"
  key ctrl+a
  key Right
  settled_region "$animator_plan_area" locked_changed
  key ctrl+q
  if wait_for_window '^Tarvo Davurezi$'; then answer '^Tarvo Davurezi$'; else fail "the animator asks whether to update the design"; fi
  if wait_for_window '^Plug-In File Error$'; then
    sleep 0.5
    shot locked_error
    answer '^Plug-In File Error$'
  else
    fail "a reply that cannot be written is told"
  fi
  if wait_for_window '^Save As$'; then
    sleep 0.5
    shot locked_save_as
    key ctrl+a
    xdotool type --delay 15 "$scratch/kept.QAP"
    key Return
    check "the Save As dialog closes" window_gone '^Save As$'
  else
    fail "Save Animation Paths opens after the failed reply"
  fi
  sleep 1
  check "the animator stays open" kill -0 "$animator_pid"
  check "with its window" wait_for_window '^Tarvo Davurezi - \[locked.QXF\]'
  settled_region "$animator_plan_area" locked_kept
  check "and the change on its plan" test "$(changed_pixels locked_changed locked_kept "$animator_plan_area")" -lt 50
  check "the paths are kept in the file chosen" grep -q "First Floor" "$scratch/kept.QAP"
  check "the file it was given is as it was" cmp -s "$paths" "$locked/locked.QXF"
  key ctrl+q
  if wait_for_window '^Tarvo Davurezi$'; then answer '^Tarvo Davurezi$' n; else fail "the second close asks again"; fi
  check "No then ends the animator" ended "$animator_pid"
fi
unlock_folder

# ----- the animator alone on a house beside a hill (house_on_hill.QXF, its topography file found
# by its name in the program's "Content" folder): the 3D view once showed the hill until its model
# was rebuilt (Reset 3D View of the plan's menu), then flat ground. In the rebuilt view the hill
# rises at the left above the flat ground's horizon, into a band that is sky without the
# topography file.
fixtures=$(dirname "$paths")
hill_area=370x240+635+635
above_horizon=180x50+635+700
had_content=0
[ -d "$scratch/prog/Content" ] && had_content=1
rebuilt_hill_view() {  # rebuilt_hill_view <name of the shot> [missing]
  cp "$fixtures/house_on_hill.QXF" "$scratch/hill.QXF"
  start_animator "$scratch/hill.QXF"
  wait_for_window '^Tarvo Davurezi - \[hill.QXF\]' || return 1
  # A topography file that is not there is told once, as the design opens (it once was not).
  if [ "${2:-}" = missing ]; then
    check "the missing topography file is told" wait_for_window '^Topography File Not Found$'
    sleep 0.5
    shot "$1_told"
    answer '^Topography File Not Found$'
  fi
  sleep 1
  shot "$1_plan"
  menu_keys 404 107 "Down Down Return"  # Window > Vivascope
  watch_region "$1_plan" "$view_any" differs "$1_shown" || return 1
  xdotool mousemove "${animator_plan_free[@]}" sleep 0.3 click 3 sleep 0.8
  click $((animator_plan_free[0] + 70)) $((animator_plan_free[1] + 80))  # Reset 3D View
  settled_region "$hill_area" "$1"
  check "the 3D view's rebuild tells nothing more" no_window '^Topography File Not Found$'
  key ctrl+q
  if wait_for_window '^Tarvo Davurezi$'; then answer '^Tarvo Davurezi$' n; fi
  ended "$animator_pid"
}
mkdir -p "$scratch/prog/Content"
cp "$fixtures/hill.top" "$scratch/prog/Content/hill.top"
check "the animator alone shows the house beside the hill" rebuilt_hill_view hill_relief
rm -f "$scratch/prog/Content/hill.top"
check "and the same house without its topography file" rebuilt_hill_view hill_flat missing
[ "$had_content" = 1 ] || rmdir "$scratch/prog/Content"
# The hill's grass is green over blue; the sky above the horizon, clouds and all, is not.
grass_pixels() {  # grass_pixels <shot> <region>
  convert "$scratch/$1.png" -crop "$2" +repage -fx "g > b + 0.05 ? 1 : 0" -colorspace gray \
    -format "%[fx:round(w*h*mean)]" info:
}
check "the rebuilt 3D view keeps the hill" test "$(grass_pixels hill_relief "$above_horizon")" -gt 1000
check "without the topography file the ground lies flat" test "$(grass_pixels hill_flat "$above_horizon")" -lt 50

# ----- the program folder: nothing of the animator's stays; Casarix keeps its own files
check "the animator leaves nothing in the program folder" left_in_folder

road_verdict "The animator's road holds." casarix.log davurezi.log
