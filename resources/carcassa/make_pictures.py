#!/usr/bin/env python3
"""Draws Carcassa's own pictures as SVG: its program icon (a base cabinet with its countertop, a
drawer over two doors) and the deck-shape cursors the editor does not have (polygon, rectangle,
oval, arc, circular arc, multigon, automatic wall and its track).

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


def main():
    with open("pictures/app.svg", "w") as f:
        f.write(ICON)
    for name, shape in SHAPES.items():
        write(name, cross_hair(shape))


if __name__ == "__main__":
    main()
