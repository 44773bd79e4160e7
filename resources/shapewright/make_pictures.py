#!/usr/bin/env python3
"""Draws Shapewright's own pictures as SVG: its program icon (a lathe-turned vase on a grid), the
small icons 100-105 of its dialogs, the two states of the frame's corner button (2D and 3D design
tools), the design window strip's buttons and the cursors the editor does not have: the drawing tools of closed and open shapes in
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


if __name__ == "__main__":
    main()
