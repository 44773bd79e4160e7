#!/usr/bin/env python3
"""Draws Carcassa's own pictures as SVG: its program icon (a base cabinet with its countertop, a
drawer over two doors) and the deck-shape cursors the editor does not have (polygon, rectangle,
oval, arc, circular arc, multigon, automatic wall and its track), the wizard's style, dimension and
direction pictures, the new-cabinet button of the 3D view (plain, and with a red cross while parts
of the 3D view are hidden) and the frame's corner button, released and pressed, the side panel's row pictures (each also greyed) and arrows,
the trim style pictures, and the snap buttons 509 and 510 (their other snap pictures are Casarix's).

Run from this folder: python3 make_pictures.py
"""

HEAD = '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'


def write(name, body):
    with open("pictures/" + name, "w") as f:
        f.write(HEAD + body + "</svg>\n")


def cross_hair(shape):
    # The pointer's cross at the hot spot (7, 7), the deck's shape below right of it, each with a
    # white halo so that it reads on any plan colour.
    return ('  <line x1="7" y1="1" x2="7" y2="13" stroke="#ffffff" stroke-width="3"/>\n'
            '  <line x1="1" y1="7" x2="13" y2="7" stroke="#ffffff" stroke-width="3"/>\n'
            '  <line x1="7" y1="1" x2="7" y2="13" stroke="#000000"/>\n'
            '  <line x1="1" y1="7" x2="13" y2="7" stroke="#000000"/>\n'
            f'  <g fill="none" stroke="#ffffff" stroke-width="4">{shape}</g>\n'
            f'  <g fill="#e6c89a" fill-opacity="0.6" stroke="#7a4a1c" stroke-width="1.6">{shape}</g>\n')


SHAPES = {
    "cursor_deck_polygon.svg": '<path d="M14 29 L13 19 L21 14 L30 19 L27 29 Z"/>',
    "cursor_deck_rectangle.svg": '<rect x="13" y="15" width="16" height="13"/>',
    "cursor_deck_oval.svg": '<ellipse cx="21.5" cy="22" rx="8.5" ry="6.5"/>',
    "cursor_deck_arc.svg": '<path d="M13 29 L13 15 Q29 15 29 29 Z"/>',
    "cursor_deck_circular_arc.svg": '<path d="M13 29 L13 14 A15 15 0 0 1 28 29 Z"/>',
    "cursor_deck_multigon.svg": '<path d="M21 13 L29 17.5 L29 26.5 L21 31 L13 26.5 L13 17.5 Z"/>',
    "cursor_deck_auto_wall.svg": '<path d="M13 15 L29 15 L29 29 L13 29 Z M16 18 L26 18 L26 26 L16 26 Z" fill-rule="evenodd"/>',
    "cursor_deck_auto_wall_track.svg": '<path d="M13 29 L13 15 L29 15" stroke-dasharray="3 2"/>',
}


ICON = """<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
  <rect x="2" y="4" width="28" height="4" fill="#9696a0" stroke="#604020"/>
  <rect x="4" y="8" width="24" height="18" fill="#c49660" stroke="#604020"/>
  <line x1="4" y1="13" x2="28" y2="13" stroke="#604020"/>
  <line x1="16" y1="13" x2="16" y2="26" stroke="#604020"/>
  <rect x="14" y="10" width="4" height="1.4" fill="#282828"/>
  <circle cx="13.5" cy="19" r="0.9" fill="#282828"/>
  <circle cx="18.5" cy="19" r="0.9" fill="#282828"/>
  <rect x="6" y="26" width="20" height="3" fill="#3c2814"/>
</svg>
"""


# ----- the wizard's pictures: a preview of each cabinet style (page 1), the same drawing with its
# dimensions lettered A to L (page 3), and the facing directions (page 2). All the style pictures
# have one size; the background is the dialog grey, which the program maps to the face colour.

WIDTH, HEIGHT = 270, 330
GREY = "#c0c0c0"
WOOD, EDGE, TOP, DARK, STEEL, GLASS = "#c49660", "#604020", "#9696a0", "#3c2814", "#d8d8dc", "#5a6878"


def rect(x, y, w, h, fill, stroke=EDGE, width=0.6):
    # x, y in inches from the floor at the left; the picture's y grows downwards.
    return (f'  <rect x="{x:.2f}" y="{100 - y - h:.2f}" width="{w:.2f}" height="{h:.2f}" fill="{fill}" '
            f'stroke="{stroke}" stroke-width="{width}"/>\n')


def knob(x, y):
    return f'  <circle cx="{x:.2f}" cy="{100 - y:.2f}" r="0.8" fill="#282828"/>\n'


def doors(x, y, w, h, count, trim=True):
    out = ""
    dw = w / count
    for i in range(count):
        out += rect(x + i * dw + 0.6, y + 0.6, dw - 1.2, h - 1.2, WOOD)
        if trim:
            out += rect(x + i * dw + 2.4, y + 2.4, dw - 4.8, h - 4.8, "none", EDGE, 0.4)
        out += knob(x + i * dw + (dw - 2.4 if i % 2 == 0 else 2.4), y + (h - 3 if y < 40 else 3))
    return out


def drawers(x, y, w, h, count):
    out = ""
    dw = w / count
    for i in range(count):
        out += rect(x + i * dw + 0.6, y + 0.6, dw - 1.2, h - 1.2, WOOD)
        out += f'  <rect x="{x + i * dw + dw / 2 - 2:.2f}" y="{100 - y - h / 2 - 0.4:.2f}" width="4" height="0.8" fill="#282828"/>\n'
    return out


def base(x, w, with_drawers=True, backsplash=True, inner=None):
    # Toe kick, body, countertop, backsplash; `inner` draws what fills the body in place of doors.
    out = rect(x + 1.5, 0, w - 3, 4, DARK)
    out += rect(x, 4, w, 31, WOOD)
    if inner:
        out += inner(x, 4, w, 31)
    elif with_drawers:
        out += drawers(x, 28, w, 7, 2) + doors(x, 4, w, 24, 2)
    else:
        out += doors(x, 4, w, 31, 2)
    out += rect(x - 1, 35, w + 2, 1.5, TOP)
    if backsplash:
        out += rect(x, 36.5, w, 4, TOP)
    return out


def wall(x, w, y=54, h=30, inner=None):
    out = rect(x, y, w, h, WOOD)
    out += inner(x, y, w, h) if inner else doors(x, y, w, h, 2)
    return out


def oven(x, y, w, h):
    out = rect(x + 1.5, y + 1, w - 3, h - 2, "#303030", "#101010")
    out += rect(x + 4, y + 3, w - 8, h - 9, GLASS, "#101010")
    out += f'  <rect x="{x + 4:.2f}" y="{100 - y - h + 3.5:.2f}" width="{w - 8:.2f}" height="1" fill="{STEEL}"/>\n'
    return out


def range_top(x, w):
    out = ""
    for i in range(4):
        cx = x + w * (i + 1) / 5
        out += f'  <circle cx="{cx:.2f}" cy="{100 - 31.5:.2f}" r="1.1" fill="#202020"/>\n'
    return out


def combo(x, y, w, h):
    return range_top(x, w) + oven(x, y, w, h - 7)


def dishwasher(x, y, w, h):
    return (rect(x + 1, y + 0.5, w - 2, h - 1, STEEL, "#707070") +
            f'  <rect x="{x + 3:.2f}" y="{100 - y - h + 2.5:.2f}" width="{w - 6:.2f}" height="1.2" fill="#707070"/>\n')


def fridge_side(x, y, w, h):
    return (rect(x + 1, y, w / 2 - 1, h, STEEL, "#707070") + rect(x + w / 2, y, w / 2 - 1, h, STEEL, "#707070") +
            f'  <rect x="{x + w / 2 - 2.5:.2f}" y="{100 - y - h * 0.7:.2f}" width="1" height="{h * 0.4:.2f}" fill="#505050"/>\n'
            f'  <rect x="{x + w / 2 + 1.5:.2f}" y="{100 - y - h * 0.7:.2f}" width="1" height="{h * 0.4:.2f}" fill="#505050"/>\n')


def fridge_stacked(x, y, w, h):
    return (rect(x + 1, y, w - 2, h * 0.3, STEEL, "#707070") + rect(x + 1, y + h * 0.3, w - 2, h * 0.7, STEEL, "#707070") +
            f'  <rect x="{x + 4:.2f}" y="{100 - y - h * 0.3 + 2:.2f}" width="{w - 8:.2f}" height="1" fill="#505050"/>\n'
            f'  <rect x="{x + 3:.2f}" y="{100 - y - h * 0.9:.2f}" width="1" height="{h * 0.4:.2f}" fill="#505050"/>\n')


def tall(x, w, inner_low, inner_y, inner_h):
    # A full-height cabinet: doors above and below an appliance opening.
    out = rect(x + 1.5, 0, w - 3, 4, DARK) + rect(x, 4, w, 80, WOOD)
    if inner_y > 5:
        out += doors(x, 4, w, inner_y - 4, 2)
    out += inner_low(x, inner_y, w, inner_h)
    top = inner_y + inner_h
    if top < 83:
        out += doors(x, top, w, 84 - top, 2)
    return out


def microwave(x, y, w, h):
    return (doors(x, y + 14, w, h - 14, 2) + rect(x + 1, y + 1, w - 2, 12, "#303030", "#101010") +
            rect(x + 3, y + 3, w - 14, 8, GLASS, "#101010"))


X, W = 10, 36
STYLES = {
    "wi_base": lambda: base(X, W),
    "wi_corner": lambda: base(X, W, with_drawers=False) + rect(X + W, 4, 14, 31, "#a87c4c") +
                 rect(X + W, 35, 14, 1.5, "#7e7e88") + rect(X + W, 36.5, 14, 4, "#7e7e88"),
    "wi_island": lambda: base(X - 2, W + 4, backsplash=False) + rect(X - 6, 35, W + 12, 1.5, TOP),
    "wi_fullcab": lambda: tall(X, W, lambda x, y, w, h: doors(x, y, w, h, 2), 40, 44),
    "wi_topcab": lambda: wall(X, W),
    "wi_sidebyside": lambda: rect(X - 2, 0, W + 4, 84, WOOD) + wall(X - 2, W + 4, 70, 14) +
                     fridge_side(X, 0, W, 69),
    "wi_stacked": lambda: rect(X - 2, 0, W + 4, 84, WOOD) + wall(X - 2, W + 4, 70, 14) +
                  fridge_stacked(X, 0, W, 69),
    "wi_double": lambda: tall(X, W, lambda x, y, w, h: oven(x, y, w, h / 2) + oven(x, y + h / 2, w, h / 2), 22, 50),
    "wi_single": lambda: tall(X, W, oven, 30, 28),
    "wi_combo": lambda: base(X, W, inner=combo, backsplash=True),
    "wi_micro": lambda: wall(X, W, 54, 30, microwave),
    "wi_baserange": lambda: base(X, W, inner=lambda x, y, w, h: range_top(x, w) + drawers(x, 24, w, 7, 2) + doors(x, 4, w, 20, 2)),
    "wi_island_range": lambda: base(X - 2, W + 4, backsplash=False, inner=lambda x, y, w, h: range_top(x, w) + drawers(x, 24, w, 7, 2) + doors(x, 4, w, 20, 2)) + rect(X - 6, 35, W + 12, 1.5, TOP),
    "wi_baseoven": lambda: base(X, W, inner=lambda x, y, w, h: oven(x, y + 2, w, h - 4)),
    "wi_dish": lambda: base(X, W, inner=dishwasher),
}

# Which dimensions each style's lettered picture shows: the letter, the span (x1, y1, x2, y2) in
# the front view, or a side-view depth for C and F.
TALL = {"wi_fullcab", "wi_sidebyside", "wi_stacked", "wi_double", "wi_single"}
WALL = {"wi_topcab", "wi_micro"}


def dimension(x1, y1, x2, y2, letter):
    # A dimension line with end ticks and its letter in a small white box at its middle.
    ya, yb = 100 - y1, 100 - y2
    mx, my = (x1 + x2) / 2, (ya + yb) / 2
    out = (f'  <line x1="{x1:.2f}" y1="{ya:.2f}" x2="{x2:.2f}" y2="{yb:.2f}" stroke="#c00000" stroke-width="0.45"/>\n')
    if y1 == y2:
        out += (f'  <line x1="{x1:.2f}" y1="{ya - 1.2:.2f}" x2="{x1:.2f}" y2="{ya + 1.2:.2f}" stroke="#c00000" stroke-width="0.45"/>\n'
                f'  <line x1="{x2:.2f}" y1="{ya - 1.2:.2f}" x2="{x2:.2f}" y2="{ya + 1.2:.2f}" stroke="#c00000" stroke-width="0.45"/>\n')
    else:
        out += (f'  <line x1="{x1 - 1.2:.2f}" y1="{ya:.2f}" x2="{x1 + 1.2:.2f}" y2="{ya:.2f}" stroke="#c00000" stroke-width="0.45"/>\n'
                f'  <line x1="{x2 - 1.2:.2f}" y1="{yb:.2f}" x2="{x2 + 1.2:.2f}" y2="{yb:.2f}" stroke="#c00000" stroke-width="0.45"/>\n')
    out += (f'  <rect x="{mx - 2:.2f}" y="{my - 2:.2f}" width="4" height="4" fill="#ffffff" stroke="#c00000" stroke-width="0.3"/>\n'
            f'  <text x="{mx:.2f}" y="{my + 1.3:.2f}" font-family="sans-serif" font-size="3.6" font-weight="bold" '
            f'text-anchor="middle" fill="#c00000">{letter}</text>\n')
    return out


def side_view(base_depth, wall_depth, tall_cab):
    # The cabinet seen from its right side, depths C (base) and F (top cabinet).
    x0 = 64
    out = ""
    if tall_cab:
        out += rect(x0, 0, base_depth, 84, "#a87c4c")
        out += dimension(x0, 88, x0 + base_depth, 88, "C")
        return out
    if base_depth:
        out += rect(x0 + 1, 0, base_depth - 3, 4, DARK) + rect(x0, 4, base_depth, 31, "#a87c4c")
        out += rect(x0 - 1, 35, base_depth + 1.5, 1.5, TOP)
        out += dimension(x0, -4 + 2, x0 + base_depth, -4 + 2, "C")
    if wall_depth:
        out += rect(x0, 54, wall_depth, 30, "#a87c4c")
        out += dimension(x0, 88, x0 + wall_depth, 88, "F")
    return out


def labels(name):
    out = STYLES[name]()
    if name in WALL:
        out += dimension(X, 50, X + W, 50, "A")
        out += dimension(4, 0, 4, 54, "D") + dimension(X + W + 4, 54, X + W + 4, 84, "E")
        out += dimension(X + 1, 56, X + 1, 84 - 2, "K") if name == "wi_topcab" else ""
        out += dimension(X + 0.6, 60, X + 2.4, 60, "J") + dimension(X + 12, 84 - 0.6, X + 12, 84 - 2.4, "I")
        out += side_view(0, 12, False)
        return out
    if name in TALL:
        out += dimension(X, -2, X + W, -2, "A")
        out += dimension(4, 0, 4, 84, "B") + dimension(X + W + 4, 0, X + W + 4, 4, "G")
        out += dimension(X + 0.6, 12, X + 2.4, 12, "J") + dimension(X + 12, 84 - 0.6, X + 12, 84 - 2.4, "I")
        if name == "wi_fullcab":
            out += dimension(X + W - 6, 4.6, X + W - 6, 39.4, "K")
        out += side_view(24, 0, True)
        return out
    island = name.startswith("wi_island")
    out += dimension(X, -2, X + W, -2, "A")
    out += dimension(4, 0, 4, 36.5, "B") + dimension(X + W + 4, 0, X + W + 4, 4, "G")
    out += dimension(X + W + 8, 35, X + W + 8, 36.5, "H")
    if not island and name != "wi_corner" or name == "wi_corner":
        if not island:
            out += dimension(X + W / 2, 36.5, X + W / 2, 40.5, "L")
    out += dimension(X + 0.6, 16, X + 2.4, 16, "J")
    if name in ("wi_base", "wi_corner", "wi_island", "wi_baserange", "wi_island_range"):
        top = 28 if name in ("wi_base", "wi_island") else 24
        out += dimension(X + W / 4, 4.6, X + W / 4, top - 0.6 if name != "wi_corner" else 34.4, "K")
        out += dimension(X + W * 3 / 4, 35 - 0.6, X + W * 3 / 4, 35 - 2.4, "I")
    out += side_view(24, 0, False)
    return out


def write_picture(name, body, width=WIDTH, height=HEIGHT, view="-2 -10 92 114"):
    with open("pictures/" + name + ".svg", "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="{view}">\n'
                f'  <rect x="-50" y="-50" width="300" height="300" fill="{GREY}"/>\n{body}</svg>\n')


def angle_picture():
    # The cabinet seen from above in the middle, an arrow out to each of the eight directions the
    # radio buttons stand at (the cabinet faces the top of the picture at 0 degrees).
    out = ('  <rect x="38" y="42" width="24" height="16" fill="#c49660" stroke="#604020" stroke-width="0.8"/>\n'
           '  <rect x="38" y="40" width="24" height="2.5" fill="#9696a0" stroke="#604020" stroke-width="0.5"/>\n')
    import math
    for degrees in range(0, 360, 45):
        a = math.radians(degrees)
        dx, dy = -math.sin(a), -math.cos(a)
        x1, y1 = 50 + dx * 16, 50 + dy * 16
        x2, y2 = 50 + dx * 40, 50 + dy * 40
        out += f'  <line x1="{x1:.2f}" y1="{y1:.2f}" x2="{x2:.2f}" y2="{y2:.2f}" stroke="#203060" stroke-width="1.6"/>\n'
        hx, hy = -dy, dx
        out += (f'  <path d="M{x2 + dx * 4:.2f} {y2 + dy * 4:.2f} L{x2 + hx * 3:.2f} {y2 + hy * 3:.2f} '
                f'L{x2 - hx * 3:.2f} {y2 - hy * 3:.2f} Z" fill="#203060"/>\n')
    return out


def wizard_pictures():
    for name in STYLES:
        write_picture(name, STYLES[name]())
        write_picture(name + "_labels", labels(name))
    write_picture("angle", angle_picture(), 180, 180, "0 0 100 100")


# ----- the buttons: 32 x 25 on the button face (the program maps the dialog grey to it), the
# cabinet of the icon drawn small with a star for "new".

BUTTON_CABINET = """  <rect x="3" y="5" width="20" height="3" fill="#9696a0" stroke="#604020" stroke-width="0.8"/>
  <rect x="4.5" y="8" width="17" height="12" fill="#c49660" stroke="#604020" stroke-width="0.8"/>
  <line x1="4.5" y1="11.5" x2="21.5" y2="11.5" stroke="#604020" stroke-width="0.8"/>
  <line x1="13" y1="11.5" x2="13" y2="20" stroke="#604020" stroke-width="0.8"/>
  <rect x="11.5" y="9.3" width="3" height="1" fill="#282828"/>
  <circle cx="11.5" cy="15.5" r="0.7" fill="#282828"/>
  <circle cx="14.5" cy="15.5" r="0.7" fill="#282828"/>
  <rect x="6" y="20" width="14" height="2" fill="#3c2814"/>
"""


def star(cx, cy, r):
    import math
    points = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        rr = r if i % 2 == 0 else r * 0.45
        points.append(f"{cx + rr * math.cos(a):.2f},{cy + rr * math.sin(a):.2f}")
    return f'  <polygon points="{" ".join(points)}" fill="#e8c547" stroke="#b07a10" stroke-width="0.7"/>\n'


def button_pictures():
    head = '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="25" viewBox="0 0 32 25">\n'
    new = BUTTON_CABINET + star(25, 7, 5.5)
    with open("pictures/tool_new_cabinet.svg", "w") as f:
        f.write(head + new + "</svg>\n")
    hidden = new + ('  <line x1="22" y1="15" x2="29" y2="22" stroke="#b23a2e" stroke-width="1.4" stroke-linecap="round"/>\n'
                    '  <line x1="29" y1="15" x2="22" y2="22" stroke="#b23a2e" stroke-width="1.4" stroke-linecap="round"/>\n')
    with open("pictures/tool_new_cabinet_some_hidden.svg", "w") as f:
        f.write(head + hidden + "</svg>\n")
    # The corner button, 20 x 22: a raised face with a room's outline, sunken when pressed (its
    # outline moved a pixel down and right).
    for name, light, dark, shift in (("corner_button", "#ffffff", "#808080", 0),
                                     ("corner_button_pressed", "#808080", "#ffffff", 1)):
        body = ('<svg xmlns="http://www.w3.org/2000/svg" width="20" height="22" viewBox="0 0 20 22">\n'
                f'  <path d="M0.5 21.5 L0.5 0.5 L19.5 0.5" fill="none" stroke="{light}"/>\n'
                f'  <path d="M0.5 21.5 L19.5 21.5 L19.5 0.5" fill="none" stroke="{dark}"/>\n'
                f'  <path d="M{4.5 + shift} {5.5 + shift} L{15.5 + shift} {5.5 + shift} L{15.5 + shift} {16.5 + shift} '
                f'L{4.5 + shift} {16.5 + shift} Z M{10 + shift} {5.5 + shift} L{10 + shift} {11 + shift} '
                f'L{15.5 + shift} {11 + shift}" fill="#f0f0f0" stroke="#1f2933" stroke-width="1"/>\n'
                "</svg>\n")
        with open(f"pictures/{name}.svg", "w") as f:
            f.write(body)


def snap_pictures():
    # 20 x 22, as Casarix's snap pictures: the segment, and the pointer's cross beside it, where the
    # point stays (neither mode moves it onto the segment); 510 also carries a 1, for its one use.
    head = '<svg xmlns="http://www.w3.org/2000/svg" width="20" height="22" viewBox="-0.5 -0.5 20 22">\n'
    segment = '  <line x1="3" y1="15" x2="16" y2="6" stroke="#1f2933" stroke-width="1.2" stroke-linecap="round"/>\n'
    cross = ('  <line x1="13" y1="11" x2="13" y2="19" stroke="#b23a2e" stroke-width="1.2" stroke-linecap="round"/>\n'
             '  <line x1="9" y1="15" x2="17" y2="15" stroke="#b23a2e" stroke-width="1.2" stroke-linecap="round"/>\n')
    one = '  <path d="M3.5 4 L5.5 2.5 L5.5 9" fill="none" stroke="#1f2933" stroke-width="1.2" stroke-linecap="round" stroke-linejoin="round"/>\n'
    for name, body in (("snap_509", segment + cross), ("snap_510", segment + cross + one)):
        with open(f"pictures/{name}.svg", "w") as f:
            f.write(head + body + "</svg>\n")


# ----- the side panel: a small picture per row (28 x 24), the cabinet seen from the front with the
# row's dimension marked in red; the greyed version ("...1") the same drawing in greys. The arrow
# buttons' pictures point up and down.

PANEL_ROWS = {
    # name: the dimension's line (x1, y1, x2, y2) over the picture, in its 28 x 24 grid
    "CAB_LENGTH": (4, 22.5, 24, 22.5),
    "CAB_HEIGHT": (25.5, 21, 25.5, 13),
    "CAB_DEPTH": (4, 11, 9, 8),
    "TOPCAB_ELEV": (2, 21, 2, 8),
    "TOPCAB_HEIGHT": (25.5, 8, 25.5, 1),
    "TOPCAB_DEPTH": (18, 8.5, 23, 5.5),
    "CT_HEIGHT": (25.5, 13, 25.5, 11.5),
    "BKSPLASH_HEIGHT": (25.5, 11, 25.5, 9),
    "BKSPLASH_THICK": (5, 10, 7, 10),
    "TOE_KICK": (25.5, 21, 25.5, 19.5),
    "STYLE_HEIGHT": (13, 14, 13, 15.5),
    "STYLE_WIDTH": (5, 17, 6.5, 17),
    "DOOR_HEIGHT": (13, 15.5, 13, 19.5),
}


def panel_picture(line, greyed):
    wood, edge, top, mark = ("#d0d0d0", "#808080", "#a8a8a8", "#707070") if greyed else (WOOD, EDGE, TOP, "#d01818")
    body = (f'  <rect x="5" y="1.5" width="18" height="6.5" fill="{wood}" stroke="{edge}" stroke-width="0.6"/>\n'
            f'  <rect x="5" y="9" width="18" height="2" fill="{top}" stroke="{edge}" stroke-width="0.4"/>\n'
            f'  <rect x="4" y="11" width="20" height="2" fill="{top}" stroke="{edge}" stroke-width="0.5"/>\n'
            f'  <rect x="5" y="13" width="18" height="6.5" fill="{wood}" stroke="{edge}" stroke-width="0.6"/>\n'
            f'  <line x1="14" y1="13" x2="14" y2="19.5" stroke="{edge}" stroke-width="0.5"/>\n'
            f'  <rect x="6" y="19.5" width="16" height="1.5" fill="{edge}"/>\n')
    x1, y1, x2, y2 = line
    body += (f'  <line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{mark}" stroke-width="1.2"/>\n'
             f'  <circle cx="{x1}" cy="{y1}" r="0.9" fill="{mark}"/>\n'
             f'  <circle cx="{x2}" cy="{y2}" r="0.9" fill="{mark}"/>\n')
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="28" height="24" viewBox="0 0 28 24">\n'
            f'  <rect x="0" y="0" width="28" height="24" fill="{GREY}"/>\n' + body + "</svg>\n")


def panel_pictures():
    for name, line in PANEL_ROWS.items():
        for suffix, greyed in (("", False), ("1", True)):
            with open("pictures/panel_" + name.lower() + suffix + ".svg", "w") as f:
                f.write(panel_picture(line, greyed))
    for name, path in (("up_arrow", "M2 6 L5 2 L8 6 Z"), ("down_arrow", "M2 2 L5 6 L8 2 Z")):
        with open("pictures/" + name + ".svg", "w") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" width="10" height="8" viewBox="0 0 10 8">\n'
                    f'  <rect x="0" y="0" width="10" height="8" fill="{GREY}"/>\n'
                    f'  <path d="{path}" fill="#000000"/>\n</svg>\n')


# ----- the trim style dialog's pictures: a door with shaker trim, with a raised centre, plain.

def trim_picture(kind):
    body = f'  <rect x="0" y="0" width="60" height="80" fill="{GREY}"/>\n'
    body += f'  <rect x="8" y="6" width="44" height="68" fill="{WOOD}" stroke="{EDGE}" stroke-width="1"/>\n'
    if kind == "shaker":
        body += f'  <rect x="15" y="13" width="30" height="54" fill="{WOOD}" stroke="{DARK}" stroke-width="1.5"/>\n'
    elif kind == "raised":
        body += (f'  <rect x="15" y="13" width="30" height="54" fill="#b08050" stroke="{DARK}" stroke-width="1"/>\n'
                 f'  <rect x="20" y="18" width="20" height="44" fill="#d8a870" stroke="{EDGE}" stroke-width="0.8"/>\n')
    body += f'  <circle cx="46" cy="40" r="1.8" fill="#282828"/>\n'
    return '<svg xmlns="http://www.w3.org/2000/svg" width="60" height="80" viewBox="0 0 60 80">\n' + body + "</svg>\n"


def trim_pictures():
    for kind in ("shaker", "raised", "no"):
        with open(f"pictures/{kind}_trim.svg", "w") as f:
            f.write(trim_picture(kind))


def main():
    with open("pictures/app.svg", "w") as f:
        f.write(ICON)
    for name, shape in SHAPES.items():
        write(name, cross_hair(shape))
    wizard_pictures()
    button_pictures()
    snap_pictures()
    panel_pictures()
    trim_pictures()


if __name__ == "__main__":
    main()
