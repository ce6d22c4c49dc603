#!/usr/bin/python3
"""Builds resources/tolva.ico, the program icon: a stopwatch at 16, 20, 24,
32, 40, 48 and 64 pixels (the small and large icon sizes at 100, 125, 150 and
200 % display scaling), 32-bit images with an AND mask each.

The 16-pixel image is drawn pixel by pixel; the larger ones from simple
shapes (discs, bars) at 8 x 8 samples a pixel, each size with measures of its
own so that edges fall on pixels.
"""
import math
import sys

sys.dont_write_bytecode = True
import dib
import generated

RIM = (40, 44, 52)
STEEL = (176, 182, 192)
FACE = (255, 255, 255)
TICK = (64, 68, 76)
HAND = (208, 24, 24)

SMALL_LEGEND = {".": None, "K": RIM + (255,), "S": STEEL + (255,), "W": FACE + (255,), "R": HAND + (255,)}
SMALL = [
    ".....KKKKKK.....",
    ".....KKKKKK.....",
    ".......KK.......",
    ".......KK....K..",
    "......KKKK..KK..",
    "....KKSSSSKKK...",
    "...KSSWWWWSRK...",
    "...KSWWWWWRSK...",
    "..KSWWWWWRWWSK..",
    "..KSWWWKKWWWSK..",
    "..KSWWWKKWWWSK..",
    "..KSWWWWWWWWSK..",
    "...KSWWWWWWSK...",
    "...KSSWWWWSSK...",
    "....KKSSSSKK....",
    "......KKKK......",
]

# Measures in pixels: centre of the dial, its radius, the widths of the dark
# rim and the steel ring, the crown (stem and cap), the side button, ticks
# and the hand.
SIZES = {
    20: dict(cy=11.25, radius=8.5, rim=1.1, steel=1.1, stem=(9.0, 11.0, 1.3), cap=(7.5, 12.5, 0.3, 1.9),
             button=1.0, ticks=12, hand=(5.4, 0.8), hub=1.2),
    24: dict(cy=13.5, radius=10.0, rim=1.3, steel=1.4, stem=(11.0, 13.0, 1.5), cap=(9.0, 15.0, 0.4, 2.3),
             button=1.3, ticks=12, hand=(6.4, 0.9), hub=1.5),
    32: dict(cy=18.0, radius=13.5, rim=1.6, steel=1.8, stem=(14.5, 17.5, 2.0), cap=(12.0, 20.0, 0.5, 3.0),
             button=1.6, ticks=12, hand=(8.6, 1.1), hub=1.9),
    48: dict(cy=27.0, radius=20.5, rim=2.2, steel=2.6, stem=(22.0, 26.0, 3.0), cap=(18.5, 29.5, 0.6, 4.4),
             button=2.3, ticks=12, hand=(13.0, 1.5), hub=2.7),
    40: dict(cy=22.5, radius=17.0, rim=1.9, steel=2.2, stem=(18.0, 22.0, 2.5), cap=(15.0, 25.0, 0.5, 3.7),
             button=2.0, ticks=12, hand=(10.8, 1.3), hub=2.3),
    64: dict(cy=36.0, radius=27.0, rim=3.0, steel=3.4, stem=(29.0, 35.0, 4.0), cap=(24.0, 40.0, 0.8, 6.0),
             button=3.1, ticks=12, hand=(17.2, 2.1), hub=3.7),
}
HAND_ANGLE = math.radians(50)  # clockwise from twelve o'clock
SAMPLES = 8


# A shape is a test of whether a point is inside it, with its bounding box.
def disc(cx, cy, r):
    return (lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r), (cx - r, cy - r, cx + r, cy + r)


def box(x0, y0, x1, y1):
    return (lambda x, y: x0 <= x <= x1 and y0 <= y <= y1), (x0, y0, x1, y1)


def bar(x0, y0, x1, y1, half_width):
    """A bar with round ends from (x0, y0) to (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx - x, y0 + t * dy - y
        return px * px + py * py <= half_width * half_width
    return inside, (min(x0, x1) - half_width, min(y0, y1) - half_width,
                    max(x0, x1) + half_width, max(y0, y1) + half_width)


def polar(cx, cy, angle, r):
    return cx + r * math.sin(angle), cy - r * math.cos(angle)


def stopwatch(size):
    """The shapes of one size, bottom first, as (colour, shape) pairs."""
    m = SIZES[size]
    cx, cy, r = size / 2, m["cy"], m["radius"]
    x0, x1, stem_top = m["stem"]
    cap_x0, cap_x1, cap_y0, cap_y1 = m["cap"]
    shapes = []
    if m["button"]:
        bx0, by0 = polar(cx, cy, math.radians(45), r - 1)
        bx1, by1 = polar(cx, cy, math.radians(45), r + m["button"] * 1.3)
        shapes.append((RIM, bar(bx0, by0, bx1, by1, m["button"])))
    shapes += [
        (RIM, box(x0, stem_top, x1, cy - r + m["rim"])),
        (RIM, box(cap_x0, cap_y0, cap_x1, cap_y1)),
        (RIM, disc(cx, cy, r)),
        (STEEL, disc(cx, cy, r - m["rim"])),
        (FACE, disc(cx, cy, r - m["rim"] - m["steel"])),
    ]
    face = r - m["rim"] - m["steel"]
    for i in range(m["ticks"]):
        angle = math.radians(30 * i)
        inner = face - (0.30 if i % 3 == 0 else 0.18) * face
        tx0, ty0 = polar(cx, cy, angle, inner)
        tx1, ty1 = polar(cx, cy, angle, face - 0.6)
        shapes.append((TICK, bar(tx0, ty0, tx1, ty1, 0.55 * size / 32 if i % 3 else 0.75 * size / 32)))
    length, half_width = m["hand"]
    hx, hy = polar(cx, cy, HAND_ANGLE, length)
    tail_x, tail_y = polar(cx, cy, HAND_ANGLE + math.pi, length * 0.22)
    shapes.append((HAND, bar(tail_x, tail_y, hx, hy, half_width)))
    shapes.append((RIM, disc(cx, cy, m["hub"])))
    return shapes


def render(size):
    topmost_first = list(reversed(stopwatch(size)))
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            near = [(colour, inside) for colour, (inside, (x0, y0, x1, y1)) in topmost_first
                    if x0 <= px + 1 and px <= x1 and y0 <= py + 1 and py <= y1]
            total = [0, 0, 0]
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x, y = px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES
                    colour = next((c for c, inside in near if inside(x, y)), None)
                    if colour:
                        covered += 1
                        total = [t + c for t, c in zip(total, colour)]
            if covered == 0:
                row.append(None)
            else:
                alpha = round(255 * covered / SAMPLES ** 2)
                row.append(tuple(round(t / covered) for t in total) + (alpha,))
        pixels.append(row)
    return pixels


def build():
    images = [(16, 16, dib.icon_image_32bit(dib.pixel_art(SMALL, SMALL_LEGEND)), 1, 32)]
    images += [(size, size, dib.icon_image_32bit(render(size)), 1, 32) for size in sorted(SIZES)]
    return dib.icon_directory(1, images)


if __name__ == "__main__":
    generated.run("resources/tolva.ico", build, __doc__)
