#!/usr/bin/env python3
"""Draws the animator's own pictures as SVG: the two states of the side panels' tab strip, the
corner of a maximised design window, the cursors the editor does not have and the faces of the
tool strips' buttons whose numbers mean other tools in the editor, and the pictures of the path
panel's controls in each of their states.

Run from this folder: python3 make_pictures.py
"""
import math

HEAD = '<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'


def write(name, w, h, body):
    with open("pictures/" + name, "w") as f:
        f.write(HEAD.format(w=w, h=h) + body + "</svg>\n")


def tab(x, label, front):
    # A front tab is the panel's own face colour and joins the panel below; a back tab is darker.
    fill = "#c0c0c0" if front else "#a8a8a8"
    y = 1 if front else 4
    return (f'  <path d="M{x} 21 L{x} {y + 3} Q{x} {y} {x + 3} {y} L{x + 55} {y} Q{x + 58} {y} {x + 58} {y + 3} '
            f'L{x + 58} 21" fill="{fill}" stroke="#404040" stroke-width="1"/>\n'
            f'  <text x="{x + 29}" y="{y + 13}" font-family="Liberation Sans, Arial, sans-serif" font-size="10" '
            f'font-weight="{"bold" if front else "normal"}" text-anchor="middle" fill="#000000">{label}</text>\n')


def tab_strip(front_is_paths):
    body = '  <rect x="0" y="0" width="134" height="21" fill="#c0c0c0"/>\n'
    back, front = ((71, "Video"), (5, "Paths")) if front_is_paths else ((5, "Paths"), (71, "Video"))
    body += tab(back[0], back[1], False) + tab(front[0], front[1], True)
    body += f'  <line x1="0" y1="20.5" x2="{front[0]}" y2="20.5" stroke="#404040"/>\n'
    body += f'  <line x1="{front[0] + 58}" y1="20.5" x2="134" y2="20.5" stroke="#404040"/>\n'
    return body


def cursor_frame(content):
    return ('  <line x1="7" y1="1" x2="7" y2="13" stroke="#ffffff" stroke-width="3"/>\n'
            '  <line x1="1" y1="7" x2="13" y2="7" stroke="#ffffff" stroke-width="3"/>\n'
            '  <line x1="7" y1="1" x2="7" y2="13" stroke="#000000"/>\n'
            '  <line x1="1" y1="7" x2="13" y2="7" stroke="#000000"/>\n' + content)


def path_picture(sign):
    body = ('  <path d="M12 26 C16 14 22 30 29 16" fill="none" stroke="#ffffff" stroke-width="4"/>\n'
            '  <path d="M12 26 C16 14 22 30 29 16" fill="none" stroke="#c83c28" stroke-width="2"/>\n'
            '  <circle cx="12" cy="26" r="2.2" fill="#1f2933"/>\n  <circle cx="29" cy="16" r="2.2" fill="#1f2933"/>\n')
    if sign:
        body += ('  <circle cx="24" cy="9" r="6" fill="#ffffff" stroke="#1f2933"/>\n'
                 '  <line x1="21" y1="9" x2="27" y2="9" stroke="#1f2933" stroke-width="2"/>\n')
        if sign == "+":
            body += '  <line x1="24" y1="6" x2="24" y2="12" stroke="#1f2933" stroke-width="2"/>\n'
    return cursor_frame(body)


def view_angle_picture():
    return cursor_frame('  <path d="M18 24 L30 14 M18 24 L30 30" stroke="#ffffff" stroke-width="4"/>\n'
                        '  <path d="M18 24 L30 14 M18 24 L30 30" stroke="#2a6fb0" stroke-width="2"/>\n'
                        '  <path d="M26 17 A10 10 0 0 1 26 27" fill="none" stroke="#1f2933"/>\n'
                        '  <circle cx="18" cy="24" r="2.5" fill="#1f2933"/>\n')


def snap_view_picture():
    return cursor_frame('  <circle cx="23" cy="22" r="7" fill="none" stroke="#ffffff" stroke-width="4"/>\n'
                        '  <circle cx="23" cy="22" r="7" fill="none" stroke="#2a6fb0" stroke-width="2"/>\n'
                        '  <circle cx="23" cy="22" r="2" fill="#c83c28"/>\n')


def export_frame(n):
    # A film reel turning by a tenth of a turn each frame.
    body = '  <circle cx="16" cy="16" r="12" fill="#ffffff" stroke="#1f2933" stroke-width="1.6"/>\n'
    for k in range(5):
        a = 2 * math.pi * (k / 5 + n / 50)
        body += f'  <circle cx="{16 + 7 * math.cos(a):.2f}" cy="{16 + 7 * math.sin(a):.2f}" r="2.6" fill="#1f2933"/>\n'
    body += '  <circle cx="16" cy="16" r="1.6" fill="#c83c28"/>\n'
    return body


INK = "#1f2933"
PATH_RED = "#c83c28"
SKY = "#9fc3e6"


def select_face():
    return (f'  <path d="M5 3 L5 16 L8.5 12.5 L11 18 L13 17 L10.5 11.5 L15 11.5 Z" stroke="{INK}" fill="#ffffff" '
            'stroke-width="1.1" stroke-linejoin="round" stroke-linecap="round"/>\n')


def path_face(sign):
    # A path through three key points; the key-point tools mark the middle one.
    body = (f'  <path d="M5 19 C9 7 16 21 20 11 S26 6 28 8" fill="none" stroke="{PATH_RED}" stroke-width="2"/>\n'
            f'  <circle cx="5" cy="19" r="2" fill="{INK}"/>\n  <circle cx="28" cy="8" r="2" fill="{INK}"/>\n')
    if sign is None:
        return body + f'  <circle cx="16" cy="15" r="2" fill="{INK}"/>\n'
    body += f'  <circle cx="16" cy="15" r="3.2" fill="#ffffff" stroke="{INK}"/>\n'
    body += f'  <line x1="14" y1="15" x2="18" y2="15" stroke="{INK}" stroke-width="1.4"/>\n'
    if sign == "+":
        body += f'  <line x1="16" y1="13" x2="16" y2="17" stroke="{INK}" stroke-width="1.4"/>\n'
    return body


def order_face():
    body = ""
    for i, y in enumerate((6, 12.5, 19)):
        body += (f'  <text x="6" y="{y + 3}" font-family="Liberation Sans, Arial, sans-serif" font-size="7" '
                 f'text-anchor="middle" fill="{INK}">{i + 1}</text>\n'
                 f'  <line x1="11" y1="{y}" x2="27" y2="{y}" stroke="{PATH_RED}" stroke-width="2"/>\n')
    return body


def play_face(selected_only):
    body = f'  <path d="M11 5 L24 12.5 L11 20 Z" fill="#3c9a48" stroke="{INK}" stroke-linejoin="round"/>\n'
    if selected_only:
        body += f'  <rect x="3.5" y="3.5" width="25" height="18" fill="none" stroke="{INK}" stroke-dasharray="2 2"/>\n'
    return body


def film_face():
    body = f'  <rect x="4.5" y="5.5" width="23" height="14" fill="#ffffff" stroke="{INK}"/>\n'
    for x in range(6, 27, 4):
        body += (f'  <rect x="{x}" y="7" width="2" height="2" fill="{INK}"/>\n'
                 f'  <rect x="{x}" y="16" width="2" height="2" fill="{INK}"/>\n')
    return body + f'  <path d="M13 10 L19 12.5 L13 15 Z" fill="{PATH_RED}"/>\n'


def plan_face():
    return (f'  <rect x="5.5" y="3.5" width="21" height="18" fill="#ffffff" stroke="{INK}"/>\n'
            f'  <path d="M5.5 12.5 L16 12.5 L16 21.5 M16 3.5 L16 8" fill="none" stroke="{INK}"/>\n')


def vivascope_face():
    return (f'  <rect x="5.5" y="3.5" width="21" height="18" fill="{SKY}" stroke="{INK}"/>\n'
            f'  <path d="M6 21 L12 14 L16 17 L21 11 L26 16 L26 21 Z" fill="#6b8e4e"/>\n')


# The buttons by ToolId; their pressed forms (ToolId + 2000) are the same pictures on the pressed
# buttons' darker face (tool_buttons.res).
BUTTONS = [
    (201, 19, 21, select_face()),
    (7066, 32, 25, path_face(None)),
    (7067, 32, 25, path_face("-")),
    (7068, 32, 25, path_face("+")),
    (7071, 32, 25, order_face()),
    (7072, 32, 25, play_face(True)),
    (7073, 32, 25, play_face(False)),
    (7074, 32, 25, film_face()),
    (3502, 32, 25, plan_face()),
    (3503, 32, 25, vivascope_face()),
]


# ----- The path panel's pictures, by the bitmap id its controls show (dialog 2008: one dialog
# unit is 1.25 pixels, so a control w x h units wide shows a picture of 1.25 w x 1.25 h).

FACE = "#c0c0c0"
GREY = "#8a8a8a"
LIGHT = "#ffffff"
DARK = "#404040"
SUN = "#f0b400"
CROSS = "#c8281e"
FONT = 'font-family="Liberation Sans, Arial, sans-serif"'


def raised(w, h, pressed=False, fill=FACE):
    # A button's face with its edge: raised, or sunken while its state is on.
    hi, lo = (DARK, LIGHT) if pressed else (LIGHT, DARK)
    return (f'  <rect x="0" y="0" width="{w}" height="{h}" fill="{fill}"/>\n'
            f'  <path d="M0.5 {h - 0.5} L0.5 0.5 L{w - 0.5} 0.5" fill="none" stroke="{hi}"/>\n'
            f'  <path d="M0.5 {h - 0.5} L{w - 0.5} {h - 0.5} L{w - 0.5} 0.5" fill="none" stroke="{lo}"/>\n')


def label(x, y, text, size=7, colour=INK, anchor="start"):
    return (f'  <text x="{x}" y="{y}" {FONT} font-size="{size}" text-anchor="{anchor}" '
            f'fill="{colour}">{text}</text>\n')


def crossed(w, h):
    return f'  <line x1="3" y1="{h - 3}" x2="{w - 3}" y2="3" stroke="{CROSS}" stroke-width="1.6"/>\n'


# The 3D view's contents the Options buttons show or hide, in the order of their ids 705..713:
# each a name, the fill its icon has while it is shown (none while hidden) and the icon, whose
# lines take the colour C and whose fill is F.
OPTIONS = [
    ("Doors", None, '<rect x="4" y="2.5" width="7" height="10" fill="none" stroke="C"/>'
                    '<circle cx="9.2" cy="8" r="0.9" fill="C"/>'),
    ("Objects", None, '<path d="M3.5 6 L7.5 3.5 L11.5 6 L11.5 11 L7.5 13 L3.5 11 Z M3.5 6 L7.5 8 L11.5 6 '
                      'M7.5 8 L7.5 13" fill="none" stroke="C"/>'),
    ("Plants", "#5c9a3c", '<circle cx="7.5" cy="6" r="3.5" fill="F" stroke="C"/>'
                          '<line x1="7.5" y1="9.5" x2="7.5" y2="13" stroke="C" stroke-width="1.4"/>'),
    ("Roofs", None, '<path d="M2.5 9 L7.5 3.5 L12.5 9 M4.5 8 L4.5 13 L10.5 13 L10.5 8" fill="none" stroke="C"/>'),
    ("Textures", None, '<rect x="3.5" y="3.5" width="8" height="9" fill="none" stroke="C"/>'
                       '<path d="M3.5 6.5 L11.5 6.5 M3.5 9.5 L11.5 9.5 M7.5 3.5 L7.5 6.5 M5.5 6.5 L5.5 9.5 '
                       'M9.5 9.5 L9.5 12.5" stroke="C"/>'),
    ("Terrain", "#6b8e4e", '<path d="M2 12.5 L6 6 L8.5 9 L10.5 7 L13 12.5 Z" fill="F" stroke="C"/>'),
    ("Electrical", SUN, '<path d="M8.5 2.5 L4.5 8.5 L7.5 8.5 L6 13.5 L11 6.5 L8 6.5 Z" fill="F" stroke="C"/>'),
    ("Plumbing", SKY, '<path d="M3 5.5 L9.5 5.5 Q11.5 5.5 11.5 7.5 L11.5 10" fill="none" stroke="C" '
                      'stroke-width="2"/><path d="M11.5 11 Q10 13 11.5 13.5 Q13 13 11.5 11 Z" fill="F" stroke="C" '
                      'stroke-width="0.8"/>'),
    ("HVAC", None, '<circle cx="7.5" cy="8" r="4.5" fill="none" stroke="C"/>'
                   '<path d="M7.5 8 Q5 4 7.5 3.8 M7.5 8 Q11.5 7 11 9.8 M7.5 8 Q6 12 4.2 10" fill="none" stroke="C"/>'),
]


def option_picture(name, fill, icon, hidden):
    w, h = 47, 15
    colour = GREY if hidden else INK
    icon = icon.replace('"C"', f'"{colour}"').replace('"F"', f'"{"none" if hidden or not fill else fill}"')
    body = raised(w, h, pressed=not hidden) + "  " + icon + "\n" + label(16, 10.5, name, 6.5, colour)
    return body + (crossed(w, h) if hidden else "")


def cube(x, y, s, fill, opacity):
    # A box seen from above one corner: its top, left and right faces.
    return (f'  <path d="M{x} {y + s / 2} L{x + s} {y} L{x + 2 * s} {y + s / 2} L{x + s} {y + s} Z" '
            f'fill="{fill}" fill-opacity="{opacity}" stroke="{INK}"/>\n'
            f'  <path d="M{x} {y + s / 2} L{x} {y + 1.6 * s} L{x + s} {y + 2.1 * s} L{x + s} {y + s} Z" '
            f'fill="{fill}" fill-opacity="{opacity * 0.75}" stroke="{INK}"/>\n'
            f'  <path d="M{x + 2 * s} {y + s / 2} L{x + 2 * s} {y + 1.6 * s} L{x + s} {y + 2.1 * s} L{x + s} {y + s} Z" '
            f'fill="{fill}" fill-opacity="{opacity * 0.5}" stroke="{INK}"/>\n')


def render_picture(see_through, on):
    w, h = 30, 20
    body = raised(w, h, pressed=on)
    body += cube(8, 3, 7, "#3c6fa8" if not see_through else SKY, 1.0 if not see_through else 0.35)
    if see_through:
        body += f'  <path d="M15 10 L15 17.7" stroke="{INK}" stroke-dasharray="1.2 1.2"/>\n'
    return body if on else body + f'  <rect width="{w}" height="{h}" fill="{FACE}" fill-opacity="0.55"/>\n'


def opacity_label(active):
    return (f'  <rect width="50" height="15" fill="{FACE}"/>\n' +
            label(25, 11, "Lucidra", 7.5, INK if active else GREY, "middle"))


def opacity_bar(level):
    # Five steps from 175 to 255; level None is the bar greyed in the shaded style.
    w, h = 80, 12
    body = f'  <rect width="{w}" height="{h}" fill="{FACE}"/>\n'
    body += f'  <rect x="0.5" y="2.5" width="{w - 1}" height="{h - 5}" fill="#ffffff" stroke="{DARK}"/>\n'
    if level is not None:
        filled = (level + 1) * (w - 4) / 5
        body += (f'  <rect x="2" y="4" width="{filled:.1f}" height="{h - 8}" fill="#2a6fb0" '
                 f'fill-opacity="{0.3 + 0.14 * level:.2f}"/>\n')
    for k in range(1, 5):
        x = 2 + k * (w - 4) / 5
        body += f'  <line x1="{x:.1f}" y1="3" x2="{x:.1f}" y2="{h - 3}" stroke="{GREY}"/>\n'
    return body


def arrow_button(left, active):
    w, h = 15, 12
    c = INK if active else GREY
    d = "M9.5 3 L5 6 L9.5 9 Z" if left else "M5.5 3 L10 6 L5.5 9 Z"
    return raised(w, h) + f'  <path d="{d}" fill="{c}"/>\n'


def sun(cx, cy, r, c=SUN):
    body = f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="{c}" stroke="{INK}" stroke-width="0.8"/>\n'
    for k in range(8):
        a = k * math.pi / 4
        body += (f'  <line x1="{cx + (r + 1.2) * math.cos(a):.2f}" y1="{cy + (r + 1.2) * math.sin(a):.2f}" '
                 f'x2="{cx + (r + 3) * math.cos(a):.2f}" y2="{cy + (r + 3) * math.sin(a):.2f}" stroke="{c}" '
                 f'stroke-width="1.2"/>\n')
    return body


def shadows_picture(on):
    w, h = 30, 22
    body = raised(w, h, pressed=on) + sun(8, 7, 3)
    body += f'  <rect x="15" y="6" width="6" height="9" fill="#a05a3c" stroke="{INK}" stroke-width="0.8"/>\n'
    if on:
        body += f'  <path d="M21 15 L28 19 L22 19 L15 15 Z" fill="{DARK}" fill-opacity="0.7"/>\n'
    else:
        body += crossed(w, h)
    return body


def lighting_picture():
    # The 3D Lighting dialog: the sun above a horizon, its angle drawn as an arc.
    w, h = 20, 16
    return (f'  <rect width="{w}" height="{h}" fill="{FACE}"/>\n' + sun(10, 6.5, 2.8) +
            f'  <line x1="1" y1="14.5" x2="19" y2="14.5" stroke="{INK}"/>\n'
            f'  <path d="M3 14.5 A7 7 0 0 1 17 14.5" fill="none" stroke="{GREY}" stroke-dasharray="1.5 1.5"/>\n')


def cut_picture(direction):
    # The cut-away's direction: none, or the side the cut comes from (0 none; 1 front, 2 back,
    # 3 left, 4 right), drawn as a plan square with the cut face in red.
    w, h = 15, 25
    body = raised(w, h) + f'  <rect x="3.5" y="7.5" width="8" height="10" fill="#ffffff" stroke="{INK}"/>\n'
    lines = {1: "M3 17.5 L12 17.5", 2: "M3 7.5 L12 7.5", 3: "M3.5 7 L3.5 18", 4: "M11.5 7 L11.5 18"}
    arrows = {1: "M7.5 23 L5 20 L10 20 Z", 2: "M7.5 2 L5 5 L10 5 Z", 3: "M1 12.5 L3 10.5 L3 14.5 Z",
              4: "M14 12.5 L12 10.5 L12 14.5 Z"}
    if direction in lines:
        body += f'  <path d="{lines[direction]}" stroke="{CROSS}" stroke-width="2"/>\n'
        body += f'  <path d="{arrows[direction]}" fill="{CROSS}"/>\n'
    else:
        body += label(7.5, 15, "-", 8, GREY, "middle")
    return body


def view_picture(kind, on):
    # The plan's four switches: key points, their elevations, the segments' times, path names.
    w, h = 27, 13
    c = INK if on else GREY
    body = raised(w, h, pressed=on)
    if kind == 0:
        body += f'  <path d="M4 10 L14 5 L24 9" fill="none" stroke="{PATH_RED if on else GREY}"/>\n'
        for x, y in ((4, 10), (14, 5), (24, 9)):
            body += f'  <circle cx="{x}" cy="{y}" r="2" fill="{c}"/>\n'
    elif kind == 1:
        body += (f'  <path d="M14 11 L14 3 M11.5 5.5 L14 3 L16.5 5.5" fill="none" stroke="{c}" stroke-width="1.2"/>\n'
                 f'  <line x1="6" y1="11.5" x2="22" y2="11.5" stroke="{c}"/>\n')
    elif kind == 2:
        body += (f'  <circle cx="14" cy="7" r="5" fill="#ffffff" stroke="{c}"/>\n'
                 f'  <path d="M14 4 L14 7 L16.5 8.5" fill="none" stroke="{c}"/>\n')
    else:
        body += (f'  <path d="M5 4.5 L19 4.5 L23 7 L19 9.5 L5 9.5 Z" fill="#ffffff" stroke="{c}"/>\n'
                 f'  <circle cx="19.5" cy="7" r="0.9" fill="{c}"/>\n'
                 f'  <line x1="7" y1="7" x2="15" y2="7" stroke="{c}"/>\n')
    return body if on else body + crossed(w, h)


def tension_picture(tight):
    # Beside the tension row: a loose curve at the left (less tension), a tight one at the right.
    w, h = 30, 12
    d = "M2 9 C8 -2 22 -2 28 9" if not tight else "M2 9 C5 2 25 2 28 9"
    return (f'  <rect width="{w}" height="{h}" fill="{FACE}"/>\n'
            f'  <path d="{d}" fill="none" stroke="{PATH_RED}" stroke-width="1.4"/>\n'
            f'  <circle cx="2" cy="9" r="1.6" fill="{INK}"/>\n  <circle cx="28" cy="9" r="1.6" fill="{INK}"/>\n')


def eye(facing_right):
    w, h = 12, 11
    x = 7 if facing_right else 5
    return (f'  <rect width="{w}" height="{h}" fill="{FACE}"/>\n'
            f'  <path d="M1 5.5 Q6 0.5 11 5.5 Q6 10.5 1 5.5 Z" fill="#ffffff" stroke="{INK}"/>\n'
            f'  <circle cx="{x}" cy="5.5" r="2" fill="#2a6fb0"/>\n')


def snap_path_picture():
    # Every view pointed along its path: arrows along a curve.
    w, h = 32, 10
    body = f'  <rect width="{w}" height="{h}" fill="{FACE}"/>\n'
    body += f'  <path d="M3 8 C10 0 22 10 29 3" fill="none" stroke="{PATH_RED}" stroke-width="1.4"/>\n'
    for x, y, a in ((8, 4.3, -35), (16, 5.4, 10), (24, 5.2, -30)):
        body += (f'  <path d="M{x} {y} l4 0 m-1.5 -1.5 l1.5 1.5 l-1.5 1.5" fill="none" stroke="{INK}" '
                 f'transform="rotate({a} {x} {y})"/>\n')
    return body


def snap_mouse_picture(on):
    w, h = 56, 10
    body = f'  <rect width="{w}" height="{h}" fill="{"#a8a8a8" if on else FACE}"/>\n'
    body += (f'  <path d="M12 0.5 L12 8.5 L14 6.5 L15.5 9.5 L16.5 9 L15 6 L18 6 Z" fill="#ffffff" stroke="{INK}" '
             f'stroke-width="0.8"/>\n'
             f'  <path d="M24 5 L39 5" stroke="{INK}" stroke-dasharray="2 1.5"/>\n'
             f'  <circle cx="44" cy="5" r="3.2" fill="none" stroke="#2a6fb0" stroke-width="1.4"/>\n'
             f'  <circle cx="44" cy="5" r="1" fill="{CROSS}"/>\n')
    return body


def name_picture():
    w, h = 96, 10
    return (f'  <rect width="{w}" height="{h}" fill="{FACE}"/>\n'
            f'  <path d="M34 1.5 L58 1.5 L64 5 L58 8.5 L34 8.5 Z" fill="#ffffff" stroke="{INK}"/>\n'
            f'  <circle cx="59" cy="5" r="1" fill="{INK}"/>\n'
            f'  <path d="M37 5 L52 5" stroke="{PATH_RED}" stroke-width="1.4"/>\n')


def selection_picture(kind, on):
    # The selection's summary: several paths, several segments, several points, nothing.
    w, h = 27, 15
    c = INK if on else GREY
    body = f'  <rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" fill="{"#fff2a8" if on else FACE}" stroke="{DARK}"/>\n'
    if kind == 0:
        for y in (5, 10):
            body += f'  <path d="M4 {y} L24 {y - 2}" stroke="{PATH_RED if on else GREY}" stroke-width="1.4"/>\n'
    elif kind == 1:
        body += f'  <path d="M3 11 L10 5 L18 9 L25 4" fill="none" stroke="{PATH_RED if on else GREY}" stroke-width="2"/>\n'
    elif kind == 2:
        for x, y in ((7, 10), (14, 5), (21, 9)):
            body += f'  <rect x="{x - 2}" y="{y - 2}" width="4" height="4" fill="{c}"/>\n'
    else:
        body += f'  <rect x="9" y="3.5" width="10" height="8" fill="none" stroke="{c}" stroke-dasharray="1.5 1.5"/>\n'
    return body


def panel_pictures():
    yield 700, 30, 20, render_picture(False, True)
    yield 800, 30, 20, render_picture(False, False)
    yield 701, 30, 20, render_picture(True, True)
    yield 801, 30, 20, render_picture(True, False)
    yield 11025, 50, 15, opacity_label(True)
    yield 11026, 50, 15, opacity_label(False)
    for i in range(5):
        yield 11020 + i, 80, 12, opacity_bar(i)
    yield 11027, 80, 12, opacity_bar(None)
    yield 7022, 15, 12, arrow_button(True, False)
    yield 7024, 15, 12, arrow_button(True, True)
    yield 7023, 15, 12, arrow_button(False, False)
    yield 7025, 15, 12, arrow_button(False, True)
    yield 703, 30, 22, shadows_picture(False)
    yield 803, 30, 22, shadows_picture(True)
    yield 704, 20, 16, lighting_picture()
    for i, (name, fill, icon) in enumerate(OPTIONS):
        yield 705 + i, 47, 15, option_picture(name, fill, icon, False)
        yield 805 + i, 47, 15, option_picture(name, fill, icon, True)
    for d in range(5):
        yield 715 + d, 15, 25, cut_picture(d)
    for k in range(4):
        yield 730 + k, 27, 13, view_picture(k, True)
        yield 830 + k, 27, 13, view_picture(k, False)
    yield 735, 32, 10, snap_path_picture()
    yield 737, 30, 12, tension_picture(False)
    yield 736, 30, 12, tension_picture(True)
    yield 738, 96, 10, name_picture()
    yield 740, 56, 10, snap_mouse_picture(False)
    yield 840, 56, 10, snap_mouse_picture(True)
    yield 760, 12, 11, eye(True)
    yield 761, 12, 11, eye(False)
    for k in range(4):
        yield 750 + k, 27, 15, selection_picture(k, False)
        yield 850 + k, 27, 15, selection_picture(k, True)


def main():
    for tool, w, h, body in BUTTONS:
        write(f"button_{tool}.svg", w, h, body)
    write("tabs_paths.svg", 134, 21, tab_strip(True))
    write("tabs_video.svg", 134, 21, tab_strip(False))
    write("size_corner.svg", 15, 11, '  <rect width="15" height="11" fill="#c0c0c0"/>\n' + "".join(
        f'  <line x1="{13 - 4 * i}" y1="10" x2="14" y2="{9 - 4 * i}" stroke="#808080"/>\n' for i in range(3)))
    write("cursor_path.svg", 32, 32, path_picture(None))
    write("cursor_add_key_point.svg", 32, 32, path_picture("+"))
    write("cursor_remove_key_point.svg", 32, 32, path_picture("-"))
    write("cursor_view_angle.svg", 32, 32, view_angle_picture())
    write("cursor_snap_views.svg", 32, 32, snap_view_picture())
    for n in range(1, 11):
        write(f"cursor_export_{n:02d}.svg", 32, 32, export_frame(n))
    for picture, w, h, body in panel_pictures():
        write(f"panel_{picture}.svg", w, h, body)


if __name__ == "__main__":
    main()
