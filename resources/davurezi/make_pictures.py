#!/usr/bin/env python3
"""Draws the animator's own pictures as SVG: the two states of the side panels' tab strip, the
corner of a maximised design window, the cursors the editor does not have and the faces of the
tool strips' buttons whose numbers mean other tools in the editor.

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


if __name__ == "__main__":
    main()
