#!/usr/bin/env bash
# Carcassa, the cabinet designer, as a user meets it, under a real X server (Xvfb), driven with
# the mouse and the keyboard (xdotool) and looked at in screenshots (ImageMagick); what Casarix
# saves is read back by the model (design_summary):
# - Casarix opens the test house with a base cabinet of two doors in it, of a custom material (put
#   there by cabinet_design); the cabinet is selected with a click and Carcassa started from the add-on
#   list: it shows the cabinet in its 3D view at once, without its wizard, and the side panel its
#   sizes; the received cabinet is edited as it came (it once kept its pieces and went back
#   unchanged): the panel's Width arrow and a Height typed there change it at once, text the
#   Width field cannot read is refused with its value shown again and nothing changed (it once
#   made the cabinet 10" wide), the Cabinet menu takes its drawers away, 3D Shadows casts the
#   cabinet's shadow on the ground, the cut-away slider cuts it and takes the cut away again; Yes
#   hands it back, and Casarix has the changed cabinet where the old one stood, of its custom
#   material, as one undo step;
# - Carcassa again on that cabinet: the wizard (File > Carcassa...) makes a full cabinet of three
#   doors, and Casarix has it in place of the one before;
# - Carcassa alone with "E" opens its wizard; a base length it cannot read is refused with a
#   message, and no cabinet is made of it; the length mended, the cabinet is made; the 3D view's
#   strip shows its hover text, changes the speed and the field of view and turns the camera, the
#   rendering-style popup switches see-through on (with its transparency buttons), a click on the
#   cut-away slider cuts the cabinet and its thumb dragged to the foot takes the cut away again, a snap button shows itself pressed and a
#   double click holds another, the last two (509 and 510) show themselves pressed and a double
#   click holds neither, the new-cabinet button opens the wizard, and Ctrl+M opens no units
#   dialog; on closing, with no design to add the cabinet to, it offers to save the cabinet, and
#   Save As keeps it in a cabinet file;
# - the program folder is left as it was, but for Casarix's own files (Carcassa alone once left
#   "Carcassa.TMP" there for nobody).
#
#   carcassa_road.sh <program folder> <design_summary> <cabinet_design> <house design> <cabinet file>
#                    [folder for the screenshots]
#
# Exit status 77 (skipped) when xdotool, ImageMagick or an X server cannot be had here.
set -uo pipefail

program_dir=$1
summary=$2
cabinet_design=$3
house=$4
cabinet=$5
keep=${6:-}

keep_patterns='*.png *.txt *.log'
. "$(dirname "$0")/road_helpers.sh"
road_require Xvfb xdotool import convert compare
road_start_x carcassa-road

cp -r "$program_dir" "$scratch/prog"
folder_before

casarix_pid=""
carcassa_pid=""
start_casarix() {  # start_casarix <design>
  start_program casarix.log ./casarix "$@"
  casarix_pid=$started_pid
}
# Carcassa in the program folder, as Casarix's cabinet command starts it.
start_carcassa() {  # start_carcassa <command line>
  start_program carcassa.log ./carcassa "$1"
  carcassa_pid=$started_pid
}
# The wizard's pages are named "Carcassa", which xdotool's search (it ignores case) also finds in
# the program's hidden windows named "carcassa": the page is found by its exact name.
wizard_shown() { xdotool search --name '^carcassa$' getwindowname %@ 2>/dev/null | grep -qx Carcassa; }
wait_for_wizard() {
  for _ in $(seq 100); do wizard_shown && return 0; sleep 0.2; done
  return 1
}
wizard_gone() {
  for _ in $(seq 25); do wizard_shown || return 0; sleep 0.2; done
  return 1
}
# One or two clicks on a snap button, then the pointer away from the buttons (no hover edge) and
# a screenshot.
snap_press() {  # snap_press <clicks> <x> <y> <shot name>
  xdotool mousemove "$2" "$3" sleep 0.3 click --repeat "$1" --delay 80 1
  xdotool mousemove 600 500
  sleep 0.5
  shot "$4"
}
# Carcassa started by Casarix has no pid of ours: it is known by its window.
carcassa_gone() { window_gone '^Tarvo Carcassa'; }
# A click half way down the cut-away slider cuts the cabinet in the 3D view, and its thumb dragged
# to the slider's foot takes the cut away again.
slider_cuts() {  # slider_cuts <shot before> <region> <which Carcassa>
  click "${slider_middle[@]}"
  sleep 2.5
  shot "$1_cut"
  check "the cut-away slider $3 cuts the 3D view" test "$(changed_pixels "$1" "$1_cut" "$2")" -gt 3000
  xdotool mousemove "${slider_thumb[@]}" sleep 0.3 mousedown 1
  for y in 600 700 800 899 910; do xdotool mousemove "${slider_thumb[0]}" "$y" sleep 0.2; done
  xdotool mouseup 1
  sleep 2.5
  shot "$1_uncut"
  check "and its thumb dragged to the foot takes the cut away" \
    test "$(changed_pixels "$1_cut" "$1_uncut" "$2")" -gt 3000
}
summarise() { "$summary" "$1" >"$scratch/$2.txt" 2>&1; }
cabinets_of() { grep -c ' cabinet ' "$scratch/$1.txt"; }
cabinet_of() { sed -n 's/.* cabinet \([0-9]*\) doors \([0-9]*\) .*$/\1 \2/p' "$scratch/$1.txt"; }
# Its drawers (0 or 1) and base length in inches, as the record has them.
drawers_length_of() { sed -n 's/.* cabinet [0-9]* doors [0-9]* drawers \([01]\) length \([0-9.]*\)$/\1 \2/p' "$scratch/$1.txt"; }
# The middle of the cabinet's pieces in the plan, to the unit: "x z".
cabinet_middle_of() {
  awk '/ cabinet /{inside=1; next} /^0 |^floor /{inside=0} inside && $1 == 1 {
         if (!seen || $9 < x0) x0 = $9; if (!seen || $10 < z0) z0 = $10
         if (!seen || $11 > x1) x1 = $11; if (!seen || $12 > z1) z1 = $12; seen = 1 }
       END { printf "%.0f %.0f\n", (x0 + x1) / 2, (z0 + z1) / 2 }' "$scratch/$1.txt"
}
# The custom materials of the cabinet's pieces, each once ("none" for a piece of another).
piece_textures_of() {
  awk '/ cabinet /{inside=1; next} /^0 |^floor /{inside=0}
       inside && $1 == 1 { t = "none"; if (match($0, / texture /)) t = substr($0, RSTART + 9); print t }' \
    "$scratch/$1.txt" | sort -u
}
# Everything but the cabinets and their pieces.
house_of() { awk '/ cabinet /{skip=1; next} /^(0|floor) /{skip=0} !skip' "$scratch/$1.txt"; }
# Pixels of the region that are not the colour the shot has at a point.
# Pixels of a region unlike the colour at a point: the sky's gradient stays within 15 %, a
# cabinet's fronts and top do not.
pixels_unlike() {  # pixels_unlike <shot> <region> <x> <y>
  local colour
  colour=$(convert "$scratch/$1.png" -format "%[hex:p{$3,$4}]" info:)
  pixels_not "$1" "$2" "#${colour:0:6}" 15
}
# The pixels of the region unlike both the colour of the sky and that of the ground at their
# points in the shot: what stands on the ground (the ground is one colour up to its horizon).
pixels_unlike_scene() {  # pixels_unlike_scene <shot> <region>
  local sky_colour ground_colour
  sky_colour=$(convert "$scratch/$1.png" -format "%[hex:p{${sky[0]},${sky[1]}}]" info:)
  ground_colour=$(convert "$scratch/$1.png" -format "%[hex:p{${ground[0]},${ground[1]}}]" info:)
  convert "$scratch/$1.png" -crop "$2" +repage -fuzz 15% -fill black -opaque "#${sky_colour:0:6}" \
    -opaque "#${ground_colour:0:6}" -fill white +opaque black -colorspace gray -format "%[fx:round(w*h*mean)]" info:
}

# Screen places at 1280 x 1024. Casarix's frame fills the screen, its add-on list at the right
# (its tab comes back after a selection shows the properties); the cabinet stands in the house's
# right half. Carcassa's frame stands at (105, 75): its menus, the door count of the wizard's last
# page and its base length, the Cabinet menu's "Include Drawers".
plan_cabinet=(369 376)
toolpods_tab=(1160 157)
addon_carcassa=(1215 107)
carcassa_file_menu=(148 107)
carcassa_cabinet_menu=(198 107)
carcassa_view_menu=(259 107)
wizard_doors=(506 613)
wizard_length=(505 343)
# Carcassa's 3D view above its horizon, where the cabinet stands, and a point of its sky; the
# ground below the cabinet received from Casarix, where the sun's shadow of 3D Shadows falls.
view_cabinet=300x150+430+300
view_ground=880x130+112+720
sky=(200 200)
# A point of its ground, at the view's bottom left.
ground=(130 860)
# The 3D view whole; its strip along the bottom (the faster and wider buttons, the compass's left
# arrow, the speed and transparency pictures) and the status bar's text; its tool row along the
# top (the rendering-style button, its popup's see-through item, the new-cabinet button).
view_whole=880x700+112+150
# The side panel's fields, from Width down to the increments; the text inside the Width field.
panel_values=110x520+1050+125
panel_width_text=46x10+1101+143
strip_faster=(162 918)
strip_wider=(235 918)
compass_left=(260 914)
speed_picture=60x22+112+900
opacity_picture=60x18+294+904
status_text=600x12+112+929
style_button=(272 130)
style_see_through=(311 121)
new_cabinet_button=(397 130)
# The cut-away slider down the 3D view's left edge: a point half way down, where its thumb then
# stands;
# the snap buttons along the top (no snap at 441, each next one 22 to the right): the end point
# and the object centre buttons, the last two (509 and 510), and the places of their pictures.
slider_middle=(118 520)
slider_thumb=(113 520)
snap_endpoint=(465 129)
snap_object_centre=(507 129)
snap_509=(649 129)
snap_510=(671 129)
snap_endpoint_picture=20x20+455+119
snap_object_centre_picture=20x20+497+119
snap_509_picture=20x20+639+119
snap_510_picture=20x20+661+119
# The side panel in the frame's right-hand column: Width's up arrow, the Width and Height fields.
panel_width_up=(1087 141)
panel_width_field=(1123 147)
panel_height_field=(1120 185)

# The cabinet's pieces are of a custom material of the library, which Casarix names by its file.
cherry='Wood\Cherry Panel.QTX'
"$cabinet_design" "$house" "$cabinet" -330 -250 "$scratch/house.qro" "$cherry" >"$scratch/cabinet_design.txt" 2>&1 ||
  { cat "$scratch/cabinet_design.txt"; echo "FAILED: the house does not take the cabinet"; exit 1; }
summarise "$scratch/house.qro" house
check "the house holds one base cabinet of two doors" test "$(cabinet_of house)" = "4000 2"
check "of the custom material" test "$(piece_textures_of house)" = "$cherry"

# ----- Casarix on the house, the cabinet selected, Carcassa from the add-on list
start_casarix "$scratch/house.qro"
if ! wait_for_window '^Casarix - \[house.qro\]'; then
  cat "$scratch/casarix.log"
  echo "FAILED: Casarix did not show the house"
  exit 1
fi
sleep 2
# The cabinet selected and Carcassa started on it from the add-on list (the list's tab comes back
# after a selection shows the properties).
start_on_cabinet() {
  click "${plan_cabinet[@]}"
  # The properties pane's first use brings its note about the Enter key.
  if wait_for_window '^Properties Bar Values'; then answer '^Properties Bar Values'; fi
  click "${toolpods_tab[@]}"
  click "${addon_carcassa[@]}"
  check "the add-on list starts Carcassa on the design" wait_for_window '^Tarvo Carcassa - \[Data.QXF\]'
  sleep 2
  check "the received cabinet opens no wizard" wizard_gone
}
# Closing Carcassa with Yes to "Update changes to Cabinet?": Casarix takes the answer.
update_cabinet() {
  quit_answering_yes '^Tarvo Carcassa$' "Carcassa asks whether to update the cabinet"
  check "Carcassa closes" carcassa_gone
  sleep 2
  check "Casarix took the answer and deleted the exchange file" test ! -e "$scratch/prog/PlugIns/Carcassa/Data.QXF"
}
# Two middles ("x z") within a unit of each other.
near() { awk -v a="$1" -v b="$2" 'BEGIN { split(a, p, " "); split(b, q, " ");
  exit !((p[1] - q[1]) ^ 2 <= 1 && (p[2] - q[2]) ^ 2 <= 1) }'; }
start_on_cabinet
shot carcassa_start
check "the 3D view shows the cabinet at once" test "$(pixels_unlike carcassa_start "$view_cabinet" "${sky[@]}")" -gt 20000

# The received cabinet edited as it came. The side panel: Width's up arrow makes the cabinet
# wider at once, 30 typed into Height and Tab makes it lower.
panel_changes() {  # panel_changes <shot before> <shot after>: waits until the 3D view changed
  for _ in $(seq 40); do
    shot "$2"
    [ "$(changed_pixels "$1" "$2" "$view_whole")" -gt 2000 ] && return 0
    sleep 0.25
  done
  return 1
}
check "the side panel shows the received cabinet's width" test "$(dark_pixels carcassa_start "$panel_width_text")" -gt 15
for _ in 1 2 3 4 5 6; do click "${panel_width_up[@]}"; done
check "the side panel's Width arrow changes the received cabinet at once" panel_changes carcassa_start panel_width
click "${panel_height_field[@]}"
key End shift+Home
xdotool type --delay 15 30
key Tab
check "30 typed into the side panel's Height and Tab changes it" panel_changes panel_width panel_height
# Text the Width field cannot read, committed with Enter or Tab, is refused: the field shows its
# value again (all of it selected, as it was before the typing) and the cabinet is as it was.
click "${panel_width_field[@]}"
key End shift+Home
shot width_selected
for typed in "abc Return" "5abc Tab" "1e308 Return"; do
  set -- $typed
  click "${panel_width_field[@]}"
  key End shift+Home
  xdotool type --delay 15 "$1"
  key "$2"
  sleep 1
  shot "refused_$1"
  check "$1 and $2 in Width leave the 3D view as it was" \
    test "$(changed_pixels panel_height "refused_$1" "$view_whole")" -lt 50
  check "and the Width field shows its value again" \
    test "$(changed_pixels width_selected "refused_$1" "$panel_width_text")" -lt 40
done
# The Cabinet menu: no drawers.
menu_keys "${carcassa_cabinet_menu[@]}" d  # Cabinet > Include Drawers
check "Include Drawers switched off changes it" panel_changes panel_height carcassa_changed
# Select All, Copy, Paste and Cut in Carcassa reach no piece of the cabinet (they act on the deck
# plan's objects alone): the 3D view and the side panel's values stay as they were (a caret may
# blink in the panel), and the cabinet handed back below is the whole one.
shot before_select_all
key ctrl+a
key ctrl+c
key ctrl+v
key ctrl+x
sleep 1
shot select_all_cut
check "Ctrl+A, Ctrl+C, Ctrl+V and Ctrl+X leave the cabinet whole in the 3D view" \
  test "$(changed_pixels before_select_all select_all_cut "$view_whole")" -eq 0
check "and the side panel's values as they were" \
  test "$(changed_pixels before_select_all select_all_cut "$panel_values")" -lt 40
# 3D View > 3D Shadows: the sun, off in the design Carcassa starts, casts the cabinet's shadow on
# the ground for that render (it once changed no pixel); Refresh draws the plain view again.
menu_keys "${carcassa_view_menu[@]}" s  # 3D View > 3D Shadows
sleep 3
shot shadows
check "3D Shadows casts a shadow on the ground" test "$(changed_pixels select_all_cut shadows "$view_ground")" -gt 3000
key F5
sleep 2
shot refreshed
check "and Refresh draws the view as it was" test "$(changed_pixels select_all_cut refreshed "$view_whole")" -lt 50
# Started from Casarix too, the cut-away slider cuts the cabinet and its thumb takes the cut away.
slider_cuts select_all_cut "$view_whole" "of Carcassa started from Casarix"
update_cabinet
save_undo_redo "$scratch/house.qro" edited edited_undone edited_redone
check "Casarix has the edited cabinet: two doors" test "$(cabinet_of edited)" = "4000 2"
check "without drawers, 6 inches longer" test "$(drawers_length_of edited)" = "0 36.00"
check "in place of the old one" test "$(cabinets_of edited)" -eq 1
check "standing where the old one stood" near "$(cabinet_middle_of house)" "$(cabinet_middle_of edited)"
check "one undo gives the old cabinet back" test "$(drawers_length_of edited_undone)" = "1 30.00"
check "redo brings the edited one again" test "$(drawers_length_of edited_redone)" = "0 36.00"
check "the answer changed none of the house" diff -q <(house_of house) <(house_of edited)
# A custom material once came back as a number of Carcassa's own, read as none or another.
check "the edited cabinet keeps its custom material" test "$(piece_textures_of edited)" = "$cherry"

# ----- Carcassa again on the edited cabinet: the wizard (File > Carcassa...) makes a full
# cabinet of three doors in its place.
start_on_cabinet
menu_keys "${carcassa_file_menu[@]}" c  # File > Carcassa...
if wait_for_wizard; then
  carcassa_wizard_doors "${wizard_doors[@]}" 3
else
  fail "File > Carcassa... opens the wizard"
fi
check "the wizard closes on Finish" wizard_gone
update_cabinet
save_undo_redo "$scratch/house.qro" updated undone redone
check "Casarix has the full cabinet of three doors" test "$(cabinet_of updated)" = "4002 3"
check "in place of the edited one" test "$(cabinets_of updated)" -eq 1
check "one undo gives the edited cabinet back" test "$(drawers_length_of undone)" = "0 36.00"
check "redo brings the new one again" test "$(cabinet_of redone)" = "4002 3"
check "the answers changed none of the house" diff -q <(house_of house) <(house_of updated)
key ctrl+q
check "Casarix quits" ended "$casarix_pid"

# ----- Carcassa alone with "E": its wizard at once; a length it cannot read refused
start_carcassa E
check "Carcassa alone names an untitled design" wait_for_window '^Tarvo Carcassa - \[Untitled\]'
if wait_for_wizard; then
  sleep 0.5
  key Return
  key Return
  click "${wizard_length[@]}"
  key ctrl+a
  xdotool type --delay 15 "2'-6\"abc"
  key Return
  if wait_for_window '^Tarvo Carcassa$'; then
    echo "ok: a base length of 2'-6\"abc is refused with a message"
    shot length_refused
    answer '^Tarvo Carcassa$'
  else
    fail "a base length of 2'-6\"abc is refused with a message"
  fi
  check "the wizard stays open on the refused length" wizard_shown
  shot length_kept
  # Cancel: no cabinet was made of the refused length.
  key Escape
  sleep 1
  shot no_cabinet
  check "no cabinet is made of it" test "$(pixels_unlike no_cabinet "$view_cabinet" "${sky[@]}")" -lt 50
  # The wizard again, the length mended: the cabinet is made.
  menu_keys "${carcassa_file_menu[@]}" c  # File > Carcassa...
  wait_for_wizard || sleep 2
  key Return
  key Return
  click "${wizard_length[@]}"
  key ctrl+a
  xdotool type --delay 15 "2'-6\""
  click "${wizard_doors[@]}"
  key ctrl+a
  xdotool type --delay 15 2
  key Return
  check "the mended length closes the wizard" wizard_gone
  shot mended
  check "the cabinet of the mended length is made" \
    test "$(pixels_unlike mended "$view_cabinet" "${sky[@]}")" -gt 5000

  # The cut-away slider cuts the cabinet and its thumb takes the cut away again.
  slider_cuts mended "$view_cabinet" "of Carcassa alone"
  # The snap buttons: a click shows the end point's button pressed, a double click holds the
  # object centre (its held picture).
  snap_press 1 "${snap_endpoint[@]}" snap_endpoint
  check "a snap button shows itself pressed" \
    test "$(changed_pixels mended_uncut snap_endpoint "$snap_endpoint_picture")" -gt 20
  snap_press 2 "${snap_object_centre[@]}" snap_held
  check "a double click holds the object centre snap" \
    test "$(changed_pixels snap_endpoint snap_held "$snap_object_centre_picture")" -gt 20
  check "and lets the end point's button go" \
    test "$(changed_pixels mended_uncut snap_held "$snap_endpoint_picture")" -lt 5
  # The last two snap buttons: a click on 509 shows it pressed and lets the held object centre go;
  # 510 clicked shows itself pressed, and a double click on it holds nothing (only beeps): after
  # 509 again, the double click shows 510 as the click did.
  snap_press 1 "${snap_509[@]}" snap_509
  check "the snap button 509 shows itself pressed" \
    test "$(changed_pixels snap_held snap_509 "$snap_509_picture")" -gt 20
  check "and lets the held object centre go" \
    test "$(changed_pixels snap_held snap_509 "$snap_object_centre_picture")" -gt 20
  snap_press 1 "${snap_510[@]}" snap_510
  check "the snap button 510 shows itself pressed" \
    test "$(changed_pixels snap_509 snap_510 "$snap_510_picture")" -gt 20
  click "${snap_509[@]}"
  snap_press 2 "${snap_510[@]}" snap_510_double
  check "a double click holds no 510: its button as a click left it" \
    test "$(changed_pixels snap_510 snap_510_double "$snap_510_picture")" -lt 5
  check "and 509 let go" \
    test "$(changed_pixels snap_510 snap_510_double "$snap_509_picture")" -lt 5

  # ----- the 3D view's strip along its bottom and its row of tool buttons along its top
  xdotool mousemove "${strip_faster[@]}"
  sleep 0.8
  shot hover_faster
  check "a strip button's hover text shows in the status bar" \
    test "$(changed_pixels mended hover_faster "$status_text")" -gt 50
  click "${strip_faster[@]}"
  sleep 1
  shot faster
  check "faster changes the speed picture" test "$(changed_pixels hover_faster faster "$speed_picture")" -gt 5
  click "${strip_wider[@]}"
  sleep 1.5
  click "${strip_wider[@]}"
  sleep 2
  shot wider
  check "a wider field of view shows the cabinet smaller" \
    test "$(pixels_unlike_scene wider "$view_whole")" -lt "$(pixels_unlike_scene faster "$view_whole")"
  click "${compass_left[@]}"
  sleep 2.5
  shot from_left
  check "the compass turns the camera to the lot's left edge" \
    test "$(changed_pixels wider from_left "$view_whole")" -gt 5000
  check "no transparency buttons out of see-through" \
    test "$(changed_pixels mended from_left "$opacity_picture")" -lt 5
  # The rendering-style popup's see-through item: the transparency buttons and picture appear.
  click "${style_button[@]}"
  sleep 0.5
  click "${style_see_through[@]}"
  sleep 2.5
  shot see_through
  check "see-through shows the transparency buttons" \
    test "$(changed_pixels from_left see_through "$opacity_picture")" -gt 50
  # The new-cabinet button opens the wizard.
  click "${new_cabinet_button[@]}"
  check "the new-cabinet button opens the wizard" wait_for_wizard
  shot new_cabinet_wizard
  key Escape
  check "the wizard closes on Cancel" wizard_gone
  # Carcassa has no units dialog (Ctrl+M once opened one): the key opens nothing.
  key ctrl+m
  sleep 1
  check "Ctrl+M opens no units dialog" no_window '^Measurement Units$'
else
  fail "Carcassa alone opens its wizard"
fi
# Closing: with no design to add the cabinet to, Carcassa alone offers to save it (Yes), and Save
# As keeps it in a cabinet file; nothing is written for Casarix.
key ctrl+q
if wait_for_window '^Tarvo Carcassa$'; then
  shot save_question
  answer '^Tarvo Carcassa$' y
  if wait_for_window '^Save As'; then
    sleep 0.5
    xdotool type --delay 15 "$scratch/alone.QCA"
    key Return
  else
    fail "Yes opens Save As"
  fi
else
  fail "Carcassa alone asks before it closes"
fi
check "Carcassa alone closes" ended "$carcassa_pid"
check "its cabinet is saved where the user said" test -s "$scratch/alone.QCA"

# ----- the program folder: nothing of Carcassa's stays; Casarix keeps its own files
check "Carcassa leaves nothing in the program folder" left_in_folder

road_verdict "Carcassa's road holds." casarix.log carcassa.log
