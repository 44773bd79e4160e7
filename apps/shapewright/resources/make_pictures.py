#!/usr/bin/env python3
"""Draws Shapewright's own pictures as SVG: its program icon (a lathe-turned vase on a grid), the
small icons 100-105 of its dialogs, the Object Size dialog's anchor buttons, the two states of the frame's corner button (2D and 3D design
tools), the design window strip's buttons, the library navigator's row arrow and category mark and the cursors the editor does not have: the drawing tools of closed and open shapes in
their 3D and 2D (dashed) forms, the rotation, extrusion, skew, origin and polygon selection
cursors.

Run from this folder: python3 make_pictures.py
"""

HEAD = '<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'


def write(name, w, h, body):
    with open("pictures/" + name, "w") as f:
        f.write(HEAD.format(w=w, h=h) + body + "</svg>\n")


def cross(body, dashed=False):
    dash = ' stroke-dasharray="2 1.5"' if dashed else ""
    return ('  <line x1="7" y1="1" x2="7" y2="13" stroke="#ffffff" stroke-width="3"/>\n'
            '  <line x1="1" y1="7" x2="13" y2="7" stroke="#ffffff" stroke-width="3"/>\n'
            '  <line x1="7" y1="1" x2="7" y2="13" stroke="#000000"/>\n'
            '  <line x1="1" y1="7" x2="13" y2="7" stroke="#000000"/>\n'
            f'  <g fill="none" stroke="#ffffff" stroke-width="3.5">{body}</g>\n'
            f'  <g fill="none" stroke="#1f4f8f" stroke-width="1.5"{dash}>{body}</g>\n')


SHAPES = {
    "MULTI": '<path d="M21 13 L29 17.5 L29 26.5 L21 31 L13 26.5 L13 17.5 Z"/>',
    "POLY": '<path d="M14 29 L13 19 L21 14 L30 19 L27 29 Z"/>',
    "CLOSEDARC": '<path d="M13 29 L13 15 Q29 15 29 29 Z"/>',
    "CIRCARC": '<path d="M13 29 L13 14 A15 15 0 0 1 28 29 Z"/>',
    "SPLINECLOSED": '<path d="M14 24 C14 12 30 12 29 22 C28 31 14 32 14 24 Z"/>',
    "POLYOPEN": '<path d="M13 29 L16 17 L24 22 L30 14"/>',
    "OPENARC": '<path d="M13 29 Q29 29 29 13"/>',
    "OPENCIRCARC": '<path d="M13 29 A16 16 0 0 1 29 13"/>',
    "RECT": '<rect x="13" y="15" width="16" height="13"/>',
    "OVAL": '<ellipse cx="21.5" cy="22" rx="8.5" ry="6.5"/>',
    "LINE": '<line x1="13" y1="29" x2="30" y2="14"/>',
    "SPLINE": '<path d="M13 29 C17 13 25 31 30 14"/>',
}

CURSORS = {
    "cursor_rotate_x.svg": cross('<ellipse cx="21" cy="22" rx="3.5" ry="8"/><path d="M24 16 L26 13"/>'),
    "cursor_rotate_y.svg": cross('<ellipse cx="21" cy="22" rx="8" ry="3.5"/><path d="M27 20 L30 19"/>'),
    "cursor_extrude.svg": cross('<rect x="13" y="22" width="10" height="8"/><path d="M23 22 L29 16 M13 22 L19 16 L29 16 L29 24 L23 30"/>'),
    "cursor_skew.svg": cross('<path d="M13 29 L18 16 L30 16 L25 29 Z"/>'),
    "cursor_set_origin.svg": cross('<circle cx="21" cy="22" r="5"/><path d="M21 14 L21 30 M13 22 L29 22"/>'),
    "cursor_set_object_origin.svg": cross('<rect x="14" y="15" width="14" height="14"/><circle cx="21" cy="22" r="2.5"/>'),
    "cursor_polygon_select.svg": cross('<path d="M14 28 L13 17 L22 14 L30 21 L24 29 Z" stroke-dasharray="2 1.5"/>'),
    "cursor_dropper_2.svg": cross('<path d="M15 29 L25 19 M23 17 L27 21 L30 18 L26 14 Z"/>'),
    "cursor_foot.svg": cross('<ellipse cx="20" cy="22" rx="4" ry="7"/><circle cx="25" cy="15" r="1.5"/>'),
}

# The dialogs' small icons: 100 layers, 101 grid, 102 object, 103 light, 104 material, 105 texture.
ICONS = {
    100: '<path d="M4 20 L16 26 L28 20 L16 14 Z" fill="#9ec3e6" stroke="#1f4f8f"/>'
         '<path d="M4 14 L16 20 L28 14 L16 8 Z" fill="#cfe3f5" stroke="#1f4f8f"/>',
    101: '<path d="M4 8 H28 M4 16 H28 M4 24 H28 M8 4 V28 M16 4 V28 M24 4 V28" stroke="#1f4f8f"/>',
    102: '<path d="M8 12 L16 6 L26 10 L26 22 L18 28 L8 24 Z" fill="#d8d0c0" stroke="#604020"/>',
    103: '<circle cx="16" cy="14" r="7" fill="#ffe070" stroke="#806000"/><rect x="13" y="21" width="6" height="6" fill="#808080"/>',
    104: '<rect x="5" y="5" width="22" height="22" fill="#b07c1e" stroke="#604020"/>'
         '<path d="M5 12 H27 M5 19 H27" stroke="#c89b70"/>',
    105: '<rect x="5" y="5" width="22" height="22" fill="#4c9b59"/><circle cx="12" cy="12" r="3" fill="#ffffff"/>',
}

APP = ('<rect x="1" y="1" width="30" height="30" fill="#eef3f8" stroke="#8090a0"/>'
       '<path d="M4 27 H28 M4 21 H28 M10 4 V28 M22 4 V28" stroke="#c8d4e0"/>'
       '<path d="M12 27 C9 22 9 16 13 12 C14 10 13 8 12 6 H20 C19 8 18 10 19 12 C23 16 23 22 20 27 Z" '
       'fill="#c06030" stroke="#603018"/>'
       '<ellipse cx="16" cy="6" rx="4" ry="1.3" fill="#e09070" stroke="#603018"/>')


def corner(three_d):
    label = "3D" if three_d else "2D"
    return ('  <rect x="0.5" y="0.5" width="23" height="23" fill="#c0c0c0" stroke="#808080"/>\n'
            '  <line x1="1" y1="1" x2="22" y2="1" stroke="#ffffff"/>\n  <line x1="1" y1="1" x2="1" y2="22" stroke="#ffffff"/>\n'
            f'  <text x="12" y="16" font-family="Liberation Sans, Arial, sans-serif" font-size="10" font-weight="bold" '
            f'text-anchor="middle" fill="#1f4f8f">{label}</text>\n')


# The design window's strip: draw from the corner or the centre, object or point selection, wire
# frame or shaded, and the view menu (at rest and pressed), each a 25 x 16 button.
STRIP = {
    801: '<rect x="8" y="4" width="10" height="8" fill="none" stroke="#1f4f8f"/><circle cx="8" cy="4" r="1.6" fill="#c03030"/>',
    802: '<rect x="8" y="4" width="10" height="8" fill="none" stroke="#1f4f8f"/><circle cx="13" cy="8" r="1.6" fill="#c03030"/>',
    803: '<path d="M8 12 L10 4 L18 5 L17 12 Z" fill="#cfe3f5" stroke="#1f4f8f"/>',
    804: '<path d="M8 12 L10 4 L18 5 L17 12 Z" fill="none" stroke="#1f4f8f"/>'
         '<rect x="7" y="11" width="2.5" height="2.5" fill="#c03030"/><rect x="9" y="3" width="2.5" height="2.5" fill="#c03030"/>'
         '<rect x="17" y="4" width="2.5" height="2.5" fill="#c03030"/><rect x="16" y="11" width="2.5" height="2.5" fill="#c03030"/>',
    805: '<path d="M8 6 L13 3 L18 6 L18 12 L13 14 L8 12 Z M8 6 L13 8 L18 6 M13 8 L13 14" fill="none" stroke="#1f4f8f"/>',
    806: '<path d="M8 6 L13 3 L18 6 L13 8 Z" fill="#e0c090"/><path d="M8 6 L13 8 L13 14 L8 12 Z" fill="#b07c1e"/>'
         '<path d="M13 8 L18 6 L18 12 L13 14 Z" fill="#805010"/>',
    807: '<path d="M7 6 L18 6 L12.5 11 Z" fill="#000000"/>',
    809: '<path d="M7 6 L18 6 L12.5 11 Z" fill="#1f4f8f"/>',
}


def strip_button(number, body):
    pressed = number == 809
    light, dark = ("#808080", "#ffffff") if pressed else ("#ffffff", "#808080")
    return (f'  <rect x="0" y="0" width="25" height="16" fill="#c0c0c0"/>\n'
            f'  <path d="M0.5 15.5 V0.5 H24.5" fill="none" stroke="{light}"/>\n'
            f'  <path d="M0.5 15.5 H24.5 V0.5" fill="none" stroke="{dark}"/>\n  {body}\n')


# The tool groups' buttons, drawn by tool id at the button's size: the resting picture (id), the
# current tool (id + 900, pressed in), the drawing tools' 3D forms (id + 1000, current id + 1900),
# and the state pictures: a toggle that is off (id + 10 for the grid toggles, id + 1 for the
# elevation slider and Lucidra), the chosen working grid and apply mode (id + 10).
def tool_glyph_from_shape(key):
    # The cursors' shapes lie in 13..30 x 13..31; the buttons' glyphs in 3..21 x 3..19.
    return f'<g transform="translate(-9.5 -10.5) scale(1 0.9) translate(0 1.5)">{SHAPES[key]}</g>'


DRAWING_TOOLS = {300: "RECT", 301: "OVAL", 302: "MULTI", 303: "POLY", 304: "CLOSEDARC", 305: "CIRCARC",
                 306: "SPLINECLOSED", 307: "POLYOPEN", 308: "OPENARC", 309: "OPENCIRCARC", 310: "LINE", 311: "SPLINE"}

GLYPHS = {
    200: '<path d="M8 3 L8 18 L11.5 14.5 L14 20 L16 19 L13.5 13.5 L18 13.5 Z" fill="#ffffff" stroke="#000000"/>',
    201: '<path d="M4 16 L5 5 L14 3 L21 10 L15 18 Z" stroke-dasharray="2 1.5"/>',
    202: '<path d="M6 15 A7 7 0 1 1 16 17"/><path d="M16 13 L16 17.5 L20 16.5" />',
    203: '<path d="M4 18 L9 5 L21 5 L16 18 Z"/>',
    204: '<rect x="4" y="10" width="10" height="9"/><path d="M4 10 L10 4 L20 4 L20 13 L14 19 M14 10 L20 4"/>',
    205: '<path d="M8 19 L5 12 L6.5 11 L9 14 L9 5 L11 5 L11 11 L11 3.5 L13 3.5 L13 11 L13 4.5 L15 4.5 L15 11 L15 6.5 L17 6.5 L17 15 L15 19 Z" fill="#ffffff" stroke="#000000"/>',
    206: '<circle cx="10" cy="10" r="6" fill="#ffffff"/><path d="M14.5 14.5 L20 20" stroke-width="2.5"/><path d="M7 10 H13 M10 7 V13"/>',
    550: '<ellipse cx="12" cy="11" rx="9" ry="4"/><ellipse cx="12" cy="11" rx="4" ry="8"/><path d="M19 6 L21 8 L18 9"/>',
    551: '<circle cx="12" cy="11" r="5"/><path d="M12 3 V19 M4 11 H20"/>',
    552: '<rect x="5" y="4" width="14" height="14"/><circle cx="12" cy="11" r="2.5" fill="#c03030"/>',
    700: '<path d="M5 4 H19 V18 H5 Z M5 8.7 H19 M5 13.3 H19 M9.7 4 V18 M14.3 4 V18"/>',
    701: '<path d="M3 17 L8 7 H21 L16 17 Z M5.5 12 H18.5 M12 7 L9.5 17 M17 7 L12.5 17"/>',
    702: '<path d="M6 3 L16 7 V19 L6 15 Z M6 9 L16 13 M11 5 V17"/>',
    1000: '<rect x="4" y="4" width="8" height="6"/><circle cx="16" cy="13" r="4"/><rect x="2" y="2" width="20" height="17" stroke-dasharray="2 1.5"/>',
    1001: '<rect x="3" y="3" width="8" height="6"/><circle cx="17" cy="14" r="4"/>',
    1002: '<rect x="6" y="10" width="12" height="9" fill="#e0c060"/><path d="M8.5 10 V7 A3.5 3.5 0 0 1 15.5 7 V10"/>',
    1003: '<rect x="6" y="10" width="12" height="9" fill="#e0c060"/><path d="M8.5 10 V7 A3.5 3.5 0 0 1 15.5 7"/>',
    1004: '<path d="M4 9 L12 3 L20 9 Z" fill="#9ec3e6"/><path d="M4 13 L12 19 L20 13 Z" stroke-dasharray="2 1.5"/>',
    1005: '<path d="M10 4 L4 11 L10 18 Z" fill="#9ec3e6"/><path d="M14 4 L20 11 L14 18 Z" stroke-dasharray="2 1.5"/>',
    1006: '<path d="M4 9 L12 3 L20 9 Z" fill="#9ec3e6"/><path d="M4 13 L12 19 L20 13 Z" fill="#9ec3e6"/><path d="M2 11 H22" stroke="#c03030"/>',
    1007: '<path d="M10 4 L4 11 L10 18 Z" fill="#9ec3e6"/><path d="M14 4 L20 11 L14 18 Z" fill="#9ec3e6"/><path d="M12 2 V20" stroke="#c03030"/>',
    1008: '<ellipse cx="12" cy="11" rx="9" ry="5"/><circle cx="12" cy="11" r="2.5" fill="#1f4f8f"/><path d="M4 18 L20 4" stroke="#c03030" stroke-width="1.5"/>',
    1009: '<ellipse cx="12" cy="11" rx="9" ry="5"/><circle cx="12" cy="11" r="2.5" fill="#1f4f8f"/>',
    1010: '<rect x="3" y="3" width="11" height="9" fill="#cfe3f5"/><rect x="9" y="9" width="11" height="9" fill="#9ec3e6"/>',
    1011: '<rect x="3" y="3" width="11" height="9" fill="#cfe3f5"/><rect x="9" y="9" width="11" height="9" stroke-dasharray="2 1.5"/><path d="M15 5 H21 M18 2 V8" stroke="#c03030"/>',
    1800: '<path d="M4 4 H20 M4 11 H20 M4 18 H20 M4 4 V18 M12 4 V18 M20 4 V18" stroke="#8090a0"/><circle cx="12" cy="11" r="2.5" fill="#c03030"/>',
    1801: '<path d="M4 4 H20 M4 11 H20 M4 18 H20 M4 4 V18 M12 4 V18 M20 4 V18"/>',
    1802: '<path d="M4 4 H16 M4 10 H16 M4 16 H16 M4 4 V16 M10 4 V16 M16 4 V16" stroke="#8090a0"/><path d="M13 19 L21 11 M19 11 H21 V13"/>',
    1803: '<path d="M4 4 H20 V18 H4 Z" stroke-width="2"/><rect x="8" y="8" width="7" height="6" fill="#9ec3e6"/>',
    # A pane of glass standing in front of a box: the box shows through it.
    4000: '<rect x="3" y="7" width="11" height="11" fill="#b07c1e"/><rect x="9" y="3" width="13" height="13" '
          'fill="#9ec3e6" fill-opacity="0.55"/><path d="M11 5 L14 5 M11 7 L12.5 7" stroke="#ffffff"/>',
    7000: '<path d="M12 3 V19" stroke-width="2"/><rect x="8" y="9" width="8" height="4" fill="#9ec3e6"/><path d="M5 5 L8 3 L11 5 M5 17 L8 19 L11 17" transform="translate(1 0)"/>',
    11051: '<path d="M6 18 L12 4 L18 18 Z" fill="#e09070"/><circle cx="22" cy="6" r="3" fill="#ffe070" stroke="#806000"/>',
    11052: '<path d="M6 18 L12 4 L18 18 Z" fill="#cfe3f5" fill-opacity="0.5"/><path d="M9 11 H15" stroke-dasharray="2 1.5"/><circle cx="22" cy="6" r="3" fill="#ffffff"/>',
    11060: '<rect x="4" y="5" width="8" height="12" fill="#4c9b59"/><rect x="14" y="5" width="8" height="12"/>',
    11061: '<rect x="4" y="5" width="8" height="12" fill="#4c9b59"/><rect x="14" y="5" width="8" height="12" fill="#4c9b59"/><rect x="2" y="3" width="22" height="16" stroke-dasharray="2 1.5"/>',
    11062: '<rect x="4" y="5" width="8" height="12" fill="#4c9b59"/><path d="M13 11 H18 M16 9 L18 11 L16 13"/><rect x="19" y="5" width="5" height="12" fill="#b07c1e"/>',
    11080: '<path d="M5 6 H21 M5 11 H21 M5 16 H21"/><circle cx="9" cy="6" r="2" fill="#ffffff"/><circle cx="16" cy="11" r="2" fill="#ffffff"/><circle cx="11" cy="16" r="2" fill="#ffffff"/>',
    11085: '<path d="M6 19 L16 9 M14 7 L18 11 L21 8 L17 4 Z" fill="#ffffff"/><circle cx="6" cy="19" r="1.6" fill="#c03030"/>',
}
for tool, key in DRAWING_TOOLS.items():
    GLYPHS[tool] = tool_glyph_from_shape(key)

# Button sizes by tool id range (the group's button width and height).
SIZES = [((200, 206), (26, 26)), ((300, 311), (25, 26)), ((550, 552), (26, 26)), ((700, 702), (29, 26)),
         ((1000, 1011), (26, 22)), ((1800, 1803), (26, 26)), ((4000, 4000), (33, 26)), ((7000, 7000), (26, 26)),
         ((11051, 11052), (33, 26)), ((11060, 11062), (29, 26)), ((11080, 11080), (33, 26)),
         ((11085, 11085), (26, 22))]


def button_size(tool):
    for (first, last), size in SIZES:
        if first <= tool <= last:
            return size
    raise KeyError(tool)


def tool_button(tool, pressed=False, three_d=False, off=False, chosen=False):
    w, h = button_size(tool)
    face = "#e8e8e8" if pressed or chosen else "#c0c0c0"
    glyph = GLYPHS[tool]
    ink = "#8a8a8a" if off else "#1f4f8f"
    dx, dy = (w - 24) / 2 + (1 if pressed else 0), (h - 22) / 2 + (1 if pressed else 0)
    body = f'  <rect x="0" y="0" width="{w}" height="{h}" fill="{face}"/>\n'
    if three_d:
        # The 3D form: the outline again behind, up and to the right, joined at the corners.
        body += (f'  <g transform="translate({dx + 3} {dy - 3})" fill="#dfe9f3" stroke="#7a9cc0" '
                 f'stroke-width="1">{glyph}</g>\n')
    body += f'  <g transform="translate({dx} {dy})" fill="none" stroke="{ink}" stroke-width="1.2">{glyph}</g>\n'
    if off:
        body += f'  <path d="M3 {h - 4} L{w - 4} 3" stroke="#c03030" stroke-width="1.5"/>\n'
    return body


def tool_pictures():
    """Picture number: (width, height, drawing)."""
    pictures = {}
    for tool in GLYPHS:
        pictures[tool] = tool, tool_button(tool)
        pictures[tool + 900] = tool, tool_button(tool, pressed=True)
    for tool in DRAWING_TOOLS:
        pictures[tool + 1000] = tool, tool_button(tool, three_d=True)
        pictures[tool + 1900] = tool, tool_button(tool, pressed=True, three_d=True)
    for tool in (1800, 1801, 1803):
        pictures[tool + 10] = tool, tool_button(tool, off=True)
    for tool in (7000, 11052):
        pictures[tool + 1] = tool, tool_button(tool, off=True)
    for tool in (700, 701, 702, 11060, 11061, 11062):
        pictures[tool + 10] = tool, tool_button(tool, chosen=True)
    return {number: (*button_size(tool), body) for number, (tool, body) in pictures.items()}


# The side pane's tab strip (17 x 366: five tabs of 61 pixels, their names upright along the
# strip) and the activation button beside the current tab (19 x 66), one per tab, and its hover
# face on the object tab.
SIDE_TABS = ["Object", "Layers", "Library", "Colors", "Materials"]
FONT = 'font-family="Liberation Sans, Arial, sans-serif" font-size="9"'


def side_tab_strip():
    body = '  <rect x="0" y="0" width="17" height="366" fill="#c0c0c0"/>\n'
    for i, name in enumerate(SIDE_TABS):
        top = 61 * i
        body += (f'  <path d="M16 {top + 0.5} H2.5 L0.5 {top + 2.5} V{top + 59.5} H16" fill="#d4d4d4" stroke="#808080"/>\n'
                 f'  <text transform="translate(11.5 {top + 30.5}) rotate(-90)" {FONT} text-anchor="middle" '
                 f'fill="#1f4f8f">{name}</text>\n')
    return body


def activation_button(tab, hover=False):
    # The current tab drawn in front of the strip, open towards the column; on the object tab it
    # carries the mark of its menu (how the object pane is brought forward).
    face = "#f4f4f4" if hover else "#e4e4e4"
    top = 30.5 + (3 if tab == 0 else 0) - 3
    body = (f'  <rect x="0" y="0" width="19" height="66" fill="#c0c0c0"/>\n'
            f'  <path d="M19 0.5 H2.5 L0.5 2.5 V63.5 H19" fill="{face}" stroke="#808080"/>\n'
            f'  <text transform="translate(12.5 {top + (-4 if tab == 0 else 3)}) rotate(-90)" {FONT} '
            f'font-weight="bold" text-anchor="middle" fill="#1f4f8f">{SIDE_TABS[tab]}</text>\n')
    if tab == 0:
        body += '  <path d="M6 53 L13 53 L9.5 57 Z" fill="#1f4f8f"/>\n'
    return body


# The snap buttons, one glyph per mode: a segment with the point each mode snaps to.
SNAPS = {
    500: '<line x1="5" y1="16" x2="19" y2="5" stroke="#808080"/>',
    501: '<line x1="5" y1="16" x2="19" y2="5" stroke="#000000"/><rect x="16" y="2" width="6" height="6" fill="#c00000"/>',
    502: '<line x1="5" y1="16" x2="19" y2="5" stroke="#000000"/><circle cx="9" cy="13" r="2.5" fill="#c00000"/>',
    503: '<rect x="5" y="4" width="14" height="12" fill="none" stroke="#000000"/><circle cx="12" cy="10" r="2.5" fill="#c00000"/>',
    504: '<rect x="5" y="4" width="14" height="12" fill="none" stroke="#000000"/><rect x="17" y="2" width="5" height="5" fill="#c00000"/>',
    505: '<line x1="4" y1="16" x2="20" y2="4" stroke="#000000"/><line x1="4" y1="4" x2="20" y2="16" stroke="#000000"/><circle cx="12" cy="10" r="2.5" fill="#c00000"/>',
    506: '<line x1="4" y1="16" x2="20" y2="16" stroke="#000000"/><line x1="12" y1="3" x2="12" y2="16" stroke="#c00000"/>',
    507: '<line x1="4" y1="16" x2="20" y2="4" stroke="#000000"/><circle cx="12" cy="10" r="2.5" fill="#c00000"/><line x1="12" y1="2" x2="12" y2="6" stroke="#000000"/>',
    508: '<line x1="4" y1="16" x2="20" y2="4" stroke="#000000"/><text x="13" y="18" font-size="8" font-family="Arial">%</text>',
    509: '<line x1="4" y1="16" x2="20" y2="4" stroke="#000000"/><line x1="4" y1="19" x2="12" y2="13" stroke="#c00000"/>',
}


def snap_button(mode, state):
    """state: '' resting, 'chosen' the current mode, 'held' the held mode."""
    back = {"": "#c0c0c0", "chosen": "#dfdfdf", "held": "#c8d7ea"}[state]
    return f'  <rect width="24" height="20" fill="{back}"/>\n  {SNAPS[mode]}\n'


# The readout pane's labels at the left of their cells.
READOUT_LABELS = [(2, "W"), (97, "H"), (192, "D"), (288, "E"), (384, "Angle"), (504, "Scale")]


def readout_strip():
    body = '  <rect width="840" height="17" fill="#c0c0c0"/>\n'
    for x, text in READOUT_LABELS:
        body += f'  <text x="{x}" y="13" font-size="11" font-family="Arial" font-weight="bold">{text}</text>\n'
    for left in (25, 120, 215, 311, 430):
        body += (f'  <rect x="{left - 1}" y="2" width="71" height="13" fill="none" stroke="#808080"/>\n')
    return body


# The elevation slider's inch scale (14060 + n: 20" at the top down to -10"), and the markers of
# a value above (13999) or below (13998) the scale.
def elevation_label(text):
    return ('  <text x="18" y="7.5" font-family="DejaVu Sans, Liberation Sans, sans-serif" font-size="7.5" '
            f'fill="#1f2933" text-anchor="end">{text}</text>\n')


def elevation_marker(up):
    path = "M2 7 L7 1.5 L12 7 Z" if up else "M2 1 L7 6.5 L12 1 Z"
    return f'  <path d="{path}" fill="#1f2933" stroke="#1f2933" stroke-width="0.8" stroke-linejoin="round"/>\n'


# The Object Size dialog's nine anchor buttons (9000-9008), 20 x 16: the selection's box with the
# side it is resized from (or its middle) in red and arrows the way it grows. Width: left,
# centre, right; height: top, centre, bottom; depth: back, centre, front (the box drawn in depth).
BOX_INK = 'fill="none" stroke="#1f4f8f" stroke-width="1"'
ANCHOR_INK = 'stroke="#c03030" stroke-width="2"'
ARROW_INK = 'fill="none" stroke="#1f2933" stroke-width="1"'


def flat_box(anchor, arrows):
    return (f'  <rect x="5.5" y="3.5" width="9" height="9" fill="#cfe3f5" stroke="#1f4f8f"/>\n'
            f'  <path d="{anchor}" {ANCHOR_INK}/>\n  <path d="{arrows}" {ARROW_INK}/>\n')


def deep_box(anchor, arrows):
    back, front = "M9.5 2.5 H17.5 V9.5 H9.5 Z", "M2.5 6.5 H10.5 V13.5 H2.5 Z"
    return (f'  <path d="{back}" {BOX_INK}/>\n'
            f'  <path d="M2.5 6.5 L9.5 2.5 M10.5 6.5 L17.5 2.5 M10.5 13.5 L17.5 9.5 M2.5 13.5 L9.5 9.5" {BOX_INK}/>\n'
            f'  <path d="{front}" fill="#cfe3f5" fill-opacity="0.6" stroke="#1f4f8f"/>\n'
            f'  <path d="{anchor}" fill="none" {ANCHOR_INK}/>\n  <path d="{arrows}" {ARROW_INK}/>\n')


ANCHORS = {
    9000: flat_box("M5 2 V14", "M7.5 8 H13 M11 6 L13 8 L11 10"),
    9001: flat_box("M10 2 V14", "M7 8 H5.5 M13 8 H14.5 M7.5 6.5 L6 8 L7.5 9.5 M12.5 6.5 L14 8 L12.5 9.5"),
    9002: flat_box("M15 2 V14", "M12.5 8 H7 M9 6 L7 8 L9 10"),
    9003: flat_box("M4 3 H16", "M10 5.5 V11 M8 9 L10 11 L12 9"),
    9004: flat_box("M4 8 H16", "M10 6 V4.5 M10 10 V11.5 M8.5 5.5 L10 4 L11.5 5.5 M8.5 10.5 L10 12 L11.5 10.5"),
    9005: flat_box("M4 13 H16", "M10 10.5 V5 M8 7 L10 5 L12 7"),
    9006: deep_box("M9.5 2.5 H17.5 V9.5 H9.5 Z", "M12 8 L6.5 11 M7 9 L6.5 11 L8.5 11.5"),
    9007: deep_box("M6 4.5 H14 V11.5 H6 Z", "M4 12.5 L2.5 13.5 M16 3.5 L17.5 2.5"),
    9008: deep_box("M2.5 6.5 H10.5 V13.5 H2.5 Z", "M6.5 10 L13 6.5 M11 6.2 L13 6.5 L12.5 8.5"),
}


def main():
    for key, shape in SHAPES.items():
        # The editor has the solid rectangle, oval, line and curve cursors already.
        if key not in ("RECT", "OVAL", "LINE", "SPLINE"):
            write(f"cursor_cad_{key.lower()}.svg", 32, 32, cross(shape))
        write(f"cursor_cad_{key.lower()}_2d.svg", 32, 32, cross(shape, dashed=True))
    for name, body in CURSORS.items():
        write(name, 32, 32, body)
    for number, body in ICONS.items():
        write(f"icon_{number}.svg", 32, 32, "  " + body + "\n")
    write("app.svg", 32, 32, "  " + APP + "\n")
    write("corner_3d.svg", 24, 24, corner(True))
    write("corner_2d.svg", 24, 24, corner(False))
    for number, body in STRIP.items():
        write(f"strip_{number}.svg", 25, 16, strip_button(number, body))
    for number, body in tool_pictures().items():
        write(f"tool_{number}.svg", *body)
    write("side_tabs_11100.svg", 17, 366, side_tab_strip())
    for tab in range(5):
        write(f"side_tab_button_{11101 + tab}.svg", 19, 66, activation_button(tab))
    write("side_tab_button_11201.svg", 19, 66, activation_button(0, hover=True))
    for mode in SNAPS:
        for state in ("", "chosen", "held"):
            write(f"snap_{mode}{'_' + state if state else ''}.svg", 24, 20, snap_button(mode, state))
    write("readout_600.svg", 840, 17, readout_strip())
    for n in range(16):
        write(f"elevation_label_{14060 + n}.svg", 19, 9, elevation_label(f'{20 - 2 * n}"'))
    write("elevation_above_13999.svg", 14, 8, elevation_marker(True))
    write("elevation_below_13998.svg", 14, 8, elevation_marker(False))
    for number, body in ANCHORS.items():
        write(f"size_anchor_{number}.svg", 20, 16, body)
    # The library navigator's row arrow and the mark of a category that leads into subcategories.
    write("navigator_arrow_2001.svg", 7, 4,
          '  <path d="M0.5 0.5 L6.5 0.5 L3.5 3.5 Z" fill="#1f2933" stroke="#1f2933" stroke-width="0.6"'
          ' stroke-linejoin="round"/>\n')
    write("navigator_mark_2000.svg", 13, 13,
          '  <path d="M1.5 3.5 L5 3.5 L6 4.5 L11.5 4.5 L11.5 10.5 L1.5 10.5 Z M1.5 5.5 L11.5 5.5" fill="none"'
          ' stroke="#000000" stroke-width="1"/>\n')


if __name__ == "__main__":
    main()
