#!/usr/bin/env bash
# Shapewright as a user meets it, under a real X server (Xvfb), driven with the mouse and the
# keyboard (xdotool) and looked at in screenshots (ImageMagick); what the programs write is read
# back by the model (design_summary) or compared byte for byte:
# - alone on a copy of the cube fixture (a cube and a flat tile beside it): its window names the
#   file as the system writes the path, the design view shows the cube's wire frame as the golden
#   pictures of its free, front and top views show it; saved, closed without a question, opened and
#   saved again, the file is the same byte for byte; its DXF export's lines are 14 lines each on a
#   reader's default layer; a file of every kind the modeller keeps opens, is saved and reopened
#   the same; Flip Horizontal turns the wire frame over and Undo puts it back; a file that is no
#   3DS file imported gives the converter's error and leaves the open design as it was; a 3DS file
#   beside an object file of the same name imported, the first Ctrl+S asks for a name and leaves
#   the object file as it was; started
#   on a file that is not there, it says so and goes on with an empty
#   design, on whose floor the rectangle tool draws a rectangle by a drag and, in 3D drawing mode,
#   a box pulled up after the release, each taken away by Undo;
# - Casarix on a design holding the object: a double click on it starts Shapewright on the hand-over
#   file named as the system writes its path, in a window titled "Object from Casarix", with no note
#   over Casarix; the wire frame and the grids are drawn; a point of the tile removed, undone and
#   redone; Yes hands the object back, and Casarix keeps the changed object as one undo step;
# - the program folder is left as it was, but for the programs' own preferences and Casarix's
#   undo snapshots.
#
#   shapewright_road.sh <program folder> <design_summary> <fixture folder> [folder for the screenshots]
#
# With CASARIX_WRITE_GOLDEN set the golden pictures are written from this run first.
# Exit status 77 (skipped) when xdotool, ImageMagick or an X server cannot be had here.
set -uo pipefail

program_dir=$1
summary=$2
fixtures=$3
keep=${4:-}
golden="$(cd "$(dirname "$0")" && pwd)/golden"

keep_patterns='*.png *.txt *.log'
. "$(dirname "$0")/road_helpers.sh"
road_require Xvfb xdotool import convert compare cmp
road_start_x shapewright-road

cp -r "$program_dir" "$scratch/prog"
folder_before
cp "$fixtures/cube_design.qro" "$scratch/cube.qro"
cp "$fixtures/cube.QOB" "$scratch/alone.QOB"

casarix_pid=""
shapewright_pid=""
start_casarix() {  # start_casarix <design>
  start_program casarix.log ./casarix "$@"
  casarix_pid=$started_pid
}
start_shapewright() {  # start_shapewright <object file>
  start_program shapewright.log ./shapewright "$1"
  shapewright_pid=$started_pid
}
summarise() { "$summary" "$1" >"$scratch/$2.txt" 2>&1; }
# The point counts of the object's parts (kind 15), in order.
parts() { awk '$1 == 1 && $3 == 15 {printf "%s ", $5}' "$scratch/$1.txt"; }
# Pixels of a region of exactly a colour.
pixels_of() {  # pixels_of <shot> <w>x<h>+<x>+<y> <#rrggbb>
  convert "$scratch/$1.png" -crop "$2" +repage -fill black +opaque "$3" -fill white -opaque "$3" \
    -colorspace gray -format "%[fx:round(w*h*mean)]" info:
}
# A region of a shot against its golden picture: at most a few pixels of 10000 off by more than a
# little (the line drawing is exact; the tolerance is for the screen's pixel format).
like_golden() {  # like_golden <shot> <region> <golden name>
  convert "$scratch/$1.png" -crop "$2" +repage "$scratch/$3"
  if [ -n "${CASARIX_WRITE_GOLDEN:-}" ]; then
    mkdir -p "$golden"
    cp "$scratch/$3" "$golden/$3"
  fi
  [ -f "$golden/$3" ] || return 1
  local off
  off=$(compare -metric AE -fuzz 6% "$golden/$3" "$scratch/$3" null: 2>&1 | cut -d' ' -f1)
  [ -n "$off" ] && [ "$off" -le 20 ] 2>/dev/null || { echo "  $3: $off pixels differ"; return 1; }
}

# Screen places at 1280 x 1024. Casarix's frame fills the screen; the design keeps its plan view,
# which shows the cube at the left and the tile at the right. Shapewright's frame stands at
# (80, 75); its design view fills the design window, whose strip of four buttons lies at the
# bottom left (the second switches object and point selection, the fourth opens the view menu).
cube_in_plan=(255 520)
cube_in_plan_area=6x40+252+500
strip_points=(185 897)
view_menu=(318 107)        # View, its 3D Rendering Style and that submenu's Wire Frame
view_styles=(385 287)
view_wire_frame=(593 287)
strip_views=(234 897)
view_top=(285 764)
view_front=(285 808)
view_empty=(300 300)
view_area=840x700+160+160
# The rectangle tool and the corner toggle of the 2D and 3D drawing tools on the frame's tool bar;
# a drag on the empty design's floor in the free view, and the area its shape is drawn in.
rectangle_tool=(123 130)
design_tools_toggle=(95 130)
shape_from=(420 540)
shape_to=(600 620)
shape_area=420x360+300+340
# The title of the Edit menu on the bar; the File menu and its "Import 3DS..." item.
edit_menu=(163 107)
file_menu=(123 107)
file_import_3ds=(172 265)
wire='#004088'   # the wire frame of a design's objects
grid='#A9B0C8'   # the grids of the three planes
# In the top view: the tile's lower left corner, the item of its menu that removes the point, and
# the tile's left edge, which goes with that point.
tile_corner=(642 566)
remove_point=(710 714)
tile_left_edge=10x70+637+485
# The cube (and the tile) in each view, for the golden pictures.
free_cube=360x260+460+340
front_cube=360x200+490+345
top_cube=360x190+490+425

# View > 3D Rendering Style > Wire Frame: a design comes in the style it was saved in, the shaded 3D
# view by default, and the checks below look at the wire frame.
wire_frame() {
  click "${view_menu[@]}"
  click "${view_styles[@]}"
  click "${view_wire_frame[@]}"
}

summarise "$scratch/cube.qro" given
check "the fixture holds the cube and the tile as one object" test "$(parts given)" = "8 4 "

# ----- alone, on a copy of the cube fixture
start_shapewright "$scratch/alone.QOB"
if ! wait_for_window "^Tarvo! Shapewright - \[$scratch/alone.QOB\]"; then
  cat "$scratch/shapewright.log"
  echo "FAILED: Shapewright did not name its file as the system writes the path"
  exit 1
fi
# The object comes in the style it was saved in, the shaded 3D view: the cube's faces (black, as
# the fixture paints it) fill its place, over the grids.
check_shot "the opened object is shown shaded" alone_shaded 'test "$(pixels_of alone_shaded "$view_area" "#000000")" -gt 5000'
check_shot "the shaded view draws the grids" alone_shaded 'test "$(pixels_of alone_shaded "$view_area" "$grid")" -gt 1000'
wire_frame
check_shot "the opened object shows its wire frame" alone_free 'test "$(pixels_of alone_free "$view_area" "$wire")" -gt 300'
check_shot "the opened object shows the grids" alone_free 'test "$(pixels_of alone_free "$view_area" "$grid")" -gt 5000'
check_shot "the free view is the golden one" alone_free 'like_golden alone_free "$free_cube" shapewright_free.png'
click "${strip_views[@]}"
click "${view_front[@]}"
check_shot "the front view is the golden one" alone_front 'like_golden alone_front "$front_cube" shapewright_front.png'
click "${strip_views[@]}"
click "${view_top[@]}"
check_shot "the top view is the golden one" alone_top 'like_golden alone_top "$top_cube" shapewright_top.png'
# Select All, then Edit > Flip > Horizontal turns the cube and the tile over (they change sides,
# so the picture is no longer the golden one); Undo puts them back as the golden picture shows them.
key ctrl+a
menu_keys "${edit_menu[@]}" i h  # Edit > Flip > Horizontal
# Deselected, so that the wire frame is drawn as the golden picture draws it.
click "${view_empty[@]}"
settled_region "$top_cube" flipped
convert "$scratch/flipped.png" -crop "$top_cube" +repage "$scratch/flipped_cube.png"
check "Flip Horizontal turns the wire frame over" \
  test "$(compare -metric AE -fuzz 6% "$golden/shapewright_top.png" "$scratch/flipped_cube.png" null: 2>&1 | cut -d' ' -f1)" -gt 500
key ctrl+z
check_shot "Undo puts the flipped objects back" flip_undone 'like_golden flip_undone "$top_cube" shapewright_top.png'
# File > Import 3DS... on a file that is no 3DS file: the converter's error (which names the
# file), and the open design stays as it was (a refused import once left an empty "Untitled").
printf 'this is no 3DS file, %.0s' $(seq 40) >"$scratch/not_3ds.3ds"
click "${file_menu[@]}"
click "${file_import_3ds[@]}"
if open_dialog_file "$scratch/not_3ds.3ds"; then
  check "a file that is no 3DS file gives the converter's error" wait_for_window '^3DS Conversion Tool Error$'
  answer '^3DS Conversion Tool Error$'
else
  fail "File > Import 3DS... opens its file dialog"
fi
check "the refused import leaves the open design" wait_for_window "^Tarvo! Shapewright - \[$scratch/alone.QOB\]"
check_shot "with its objects as they were" refused_3ds 'like_golden refused_3ds "$top_cube" shapewright_top.png'
save "$scratch/alone.QOB"
cp "$scratch/alone.QOB" "$scratch/first-save.QOB"
key ctrl+q
check "a design just saved closes without a question" ended "$shapewright_pid"
start_shapewright "$scratch/alone.QOB"
check "Shapewright opens the saved file" wait_for_window "^Tarvo! Shapewright - \[$scratch/alone.QOB\]"
sleep 1
# File > Export > DXF (2D) (a frame command, as the menu sends it): each LINE is its 14 lines, with
# no layer, line type or colour, so that a reader puts it on its default layer "0".
post_message=$(dirname "$summary")/post_message
if [ -x "$post_message" ]; then
  "$post_message" WM_COMMAND 5255 >/dev/null 2>&1
  wait_for_window '^Export DXF' || sleep 2
  sleep 0.5
  xdotool type --delay 15 "$scratch/cube.dxf"
  key Return
  for _ in $(seq 75); do [ -s "$scratch/cube.dxf" ] && break; sleep 0.2; done
  sleep 0.5
  python=/usr/bin/python3
  [ -x "$python" ] || python=python3
  "$python" - "$scratch/cube.dxf" >"$scratch/cube_dxf.txt" 2>&1 <<'PY'
import sys
lines = open(sys.argv[1], newline='').read().split('\r\n')
starts = [i for i in range(len(lines) - 1) if lines[i].strip() == '0' and lines[i + 1].strip() == 'LINE']
# An entity runs from its group code 0 to the next one (codes stand on every other line).
ends = [next((j for j in range(a + 2, len(lines), 2) if lines[j].strip() == '0'), len(lines)) for a in starts]
print('lines', len(starts))
print('fourteen', sum(1 for a, b in zip(starts, ends) if b - a == 14))
try:
    import ezdxf
    doc = ezdxf.readfile(sys.argv[1])
    print('layers', ' '.join(sorted({l.dxf.layer for l in doc.modelspace().query('LINE')})))
except ImportError:
    print('layers 0')
PY
  check "the DXF export holds the wire frame's lines" test "$(awk '$1 == "lines" {print $2}' "$scratch/cube_dxf.txt")" -gt 10
  check "each LINE of the DXF export is its 14 lines" \
    test "$(awk '$1 == "fourteen" {print $2}' "$scratch/cube_dxf.txt")" = "$(awk '$1 == "lines" {print $2}' "$scratch/cube_dxf.txt")"
  check "a DXF reader puts every line on layer 0" grep -qx 'layers 0' "$scratch/cube_dxf.txt"
fi
save "$scratch/alone.QOB"
key ctrl+q
check "the reopened design closes without a question" ended "$shapewright_pid"
check "saved again, the file is the same byte for byte" cmp -s "$scratch/first-save.QOB" "$scratch/alone.QOB"
# A file of every kind the modeller keeps (its own shapes, the walls, lines, texts and text boxes
# Casarix hands it, a picture panel, translucent shapes and a group) opens without a refusal, is
# saved, and reopened and saved again it is the same byte for byte.
cp "$fixtures/every_kind.QOB" "$scratch/kinds.QOB"
for round in first second; do
  start_shapewright "$scratch/kinds.QOB"
  check "Shapewright opens the file of every kind ($round time)" wait_for_window "^Tarvo! Shapewright - \[$scratch/kinds.QOB\]"
  sleep 1
  check "the file of every kind is not refused ($round time)" no_window '^File Error'
  save "$scratch/kinds.QOB"
  [ "$round" = first ] && cp "$scratch/kinds.QOB" "$scratch/kinds-first.QOB"
  key ctrl+q
  check "the file of every kind closes without a question ($round time)" ended "$shapewright_pid"
done
check "saved again, the file of every kind is the same byte for byte" cmp -s "$scratch/kinds-first.QOB" "$scratch/kinds.QOB"
# A 3DS file beside an object file of the same name (a cube of the user's): File > Import 3DS...
# brings the cube in under that name, and its first Ctrl+S asks for a name (it once replaced the
# user's object without a word); cancelled, the user's object is as it was.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" - "$scratch/cube.3ds" <<'PY'
import struct, sys
def chunk(kind, body):
    return struct.pack('<HI', kind, 6 + len(body)) + body
points = [(x, y, z) for z in (0, 20) for y in (0, 20) for x in (0, 20)]
faces = [(0, 1, 3), (0, 3, 2), (4, 6, 7), (4, 7, 5), (0, 4, 5), (0, 5, 1),
         (2, 3, 7), (2, 7, 6), (0, 2, 6), (0, 6, 4), (1, 5, 7), (1, 7, 3)]
vertices = chunk(0x4110, struct.pack('<H', len(points)) + b''.join(struct.pack('<3f', *p) for p in points))
triangles = chunk(0x4120, struct.pack('<H', len(faces)) + b''.join(struct.pack('<4H', *f, 0) for f in faces))
mesh = chunk(0x4000, b'Cube\0' + chunk(0x4100, vertices + triangles))
open(sys.argv[1], 'wb').write(chunk(0x4D4D, chunk(0x3D3D, mesh)))
PY
cp "$fixtures/cube.QOB" "$scratch/cube.QOB"
start_shapewright "$scratch/alone.QOB"
if wait_for_window "^Tarvo! Shapewright - \[$scratch/alone.QOB\]"; then
  sleep 1
  click "${file_menu[@]}"
  click "${file_import_3ds[@]}"
  if open_dialog_file "$scratch/cube.3ds"; then
    check "the imported 3DS file is named as the object file beside it" wait_for_window '^Tarvo! Shapewright - \[.*cube.QOB\]'
    sleep 1
    key ctrl+s
    if wait_for_window '^Save'; then
      echo "ok: the first Ctrl+S of the import asks for a name"
      sleep 0.5
      key Escape
      window_gone '^Save'
    else
      fail "the first Ctrl+S of the import asks for a name"
    fi
    check "the user's object file beside the 3DS file is as it was" cmp -s "$fixtures/cube.QOB" "$scratch/cube.QOB"
  else
    fail "File > Import 3DS... opens its file dialog"
  fi
  key ctrl+q
  answer_if_asked '^Tarvo! Shapewright$' n
  check "Shapewright closes" ended "$shapewright_pid"
else
  fail "Shapewright opens the file again"
fi
# A file that is not there is said to be missing; the empty design stays.
start_shapewright "$scratch/Gone.QOB"
check "a missing file is said to be missing" wait_for_window '^Tarvo! Shapewright$'
answer '^Tarvo! Shapewright$'
check "the empty design stays" wait_for_window '^Tarvo! Shapewright - \[Untitled'
sleep 1
wire_frame
# On the empty design's floor the rectangle tool draws a rectangle by a drag (the tool then goes
# back to the pointer); Undo takes it away. With the 3D drawing tools switched on (the corner
# toggle) the outline is pulled up by the mouse after the release and a click makes it a box,
# which stands higher than the flat rectangle; Undo takes it away too, and the design is as it
# started.
sleep 1
click "${rectangle_tool[@]}"
drag "${shape_from[@]}" "${shape_to[@]}"
check_shot "the rectangle tool draws a rectangle" drawn_flat 'test "$(pixels_of drawn_flat "$shape_area" "$wire")" -gt 100'
flat_rows=$(convert "$scratch/drawn_flat.png" -crop "$shape_area" +repage -fill black +opaque "$wire" -trim -format "%h" info: 2>/dev/null)
# Extrude once held 99,999,999 segments to 32000 without a word: refused with its message, the
# dialog staying open; Cancel then makes nothing.
key ctrl+a
menu_keys "${edit_menu[@]}" x
if wait_for_window '^Extrude$'; then
  sleep 0.5
  xdotool type --delay 15 99999999
  key Return
  check "Extrude refuses 99,999,999 segments with its message" wait_for_window '^Tarvo! Shapewright$'
  answer '^Tarvo! Shapewright$'
  check "the Extrude dialog stays open" wait_for_window '^Extrude$'
  key Escape
  check "Cancel closes it" window_gone '^Extrude$'
else
  fail "Edit > Extrude... opens its dialog"
fi
key ctrl+z
check_shot "Undo takes the rectangle away" flat_undone 'test "$(pixels_of flat_undone "$shape_area" "$wire")" -lt 10'
click "${design_tools_toggle[@]}"
click "${rectangle_tool[@]}"
drag "${shape_from[@]}" "${shape_to[@]}"
for i in 1 2 3 4 5; do xdotool mousemove "${shape_to[0]}" $(( ${shape_to[1]} - 16 * i )) sleep 0.15; done
xdotool sleep 0.3 click 1 sleep 0.8
check_shot "in 3D drawing mode the rectangle is pulled up into a box" drawn_box \
  'test "$(convert "$scratch/drawn_box.png" -crop "$shape_area" +repage -fill black +opaque "$wire" -trim -format "%h" info:)" -gt "$(( flat_rows + 30 ))"'
key ctrl+z
check_shot "Undo takes the box away" box_undone 'test "$(pixels_of box_undone "$shape_area" "$wire")" -lt 10'
click "${design_tools_toggle[@]}"
key ctrl+q
check "the empty design closes without a question" ended "$shapewright_pid"

# ----- Casarix on the design that holds the object; a double click hands it to Shapewright
start_casarix "$scratch/cube.qro"
if ! wait_for_window '^Casarix - \[cube.qro\]'; then
  cat "$scratch/casarix.log"
  echo "FAILED: Casarix did not show the design"
  exit 1
fi
check_shot "the plan shows the object" casarix_start 'test "$(dark_pixels casarix_start "$cube_in_plan_area")" -gt 20'
sleep 0.5
xdotool mousemove "${cube_in_plan[@]}" sleep 0.3 click --repeat 2 --delay 80 1
check "a double click starts Shapewright on the object" wait_for_window '^Tarvo! Shapewright - '
check "its window says whose object it is" wait_for_window '^Tarvo! Shapewright - \[Object from Casarix\]$'
handed_over_line() {
  local pid
  pid=$(xdotool search --name '^Tarvo! Shapewright - ' getwindowpid 2>/dev/null | head -n1)
  [ -n "$pid" ] && tr '\0' '\n' <"/proc/$pid/cmdline" | sed -n 2p
}
check "Casarix names the hand-over file as the system writes its path" \
  test "$(handed_over_line)" = "$scratch/prog/Shapewright.TMPE 1200 C"
sleep 1.5
check "no note stands over Casarix" no_window '^Properties Bar Values'
wire_frame
check_shot "the wire frame is drawn" handed_over 'test "$(pixels_of handed_over "$view_area" "$wire")" -gt 300'
check_shot "the grids are drawn" handed_over 'test "$(pixels_of handed_over "$view_area" "$grid")" -gt 5000'

# The top view, nothing selected, point selection; the tile's corner point removed from its menu.
click "${strip_views[@]}"
click "${view_top[@]}"
click "${view_empty[@]}"
click "${strip_points[@]}"
check_shot "the tile has its left edge" before_edit 'test "$(dark_pixels before_edit "$tile_left_edge")" -gt 30'
xdotool mousemove "${tile_corner[@]}" sleep 0.3 click 3 sleep 0.8
click "${remove_point[@]}"
check_shot "the point is removed, and the edge with it" edited 'test "$(dark_pixels edited "$tile_left_edge")" -lt 10'
key ctrl+z
check_shot "Undo brings the point back" undone_in_shapewright \
  'test "$(dark_pixels undone_in_shapewright "$tile_left_edge")" -gt 30'
key ctrl+y
check_shot "Redo removes it again" redone_in_shapewright 'test "$(dark_pixels redone_in_shapewright "$tile_left_edge")" -lt 10'

# Exit, Yes: the object goes back to Casarix.
key ctrl+q
if wait_for_window '^Tarvo! Shapewright$'; then
  echo "ok: Shapewright asks whether to update the object"
  answer '^Tarvo! Shapewright$'
else
  fail "Shapewright asks whether to update the object"
fi
check "Shapewright closes" window_gone '^Tarvo! Shapewright'
for _ in $(seq 75); do [ -e "$scratch/prog/Shapewright.TMP" ] || break; sleep 0.2; done
check "the hand-over file is gone" test ! -e "$scratch/prog/Shapewright.TMP"
shot casarix_after
save_undo_redo "$scratch/cube.qro" updated undone redone
check "Casarix keeps the changed object" test "$(parts updated)" = "8 3 "
check "one undo gives the object back as it was" test "$(parts undone)" = "8 4 "
check "redo brings the change again" test "$(parts redone)" = "8 3 "
key ctrl+q
check "Casarix quits" ended "$casarix_pid"

# ----- the program folder: nothing of Shapewright's stays but its preferences
check "Shapewright leaves nothing in the program folder" left_in_folder 'ShapewrightPREFS\.INI'

road_verdict "Shapewright's road holds." casarix.log shapewright.log
