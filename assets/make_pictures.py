#!/usr/bin/env python3
"""Draws the album's button pictures (GIF) and the program's icon (PNG, and
the ICO of the Windows program and its installer).

Plain Python, no imaging library: every shape is a signed distance, sampled
several times per pixel for smooth edges, and the files are encoded here.
Run it from anywhere; it writes beside itself.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

BUTTON_WIDTH, BUTTON_HEIGHT = 60, 40
# Edge pixels of a button are blended towards a light page colour, since
# GIF transparency is all or nothing.
PAGE_COLOUR = (244, 244, 244)


# --- shapes: negative inside, positive outside, in pixels -------------------


def rounded_rect(x, y, left, top, right, bottom, radius):
    cx, cy = (left + right) / 2, (top + bottom) / 2
    hx, hy = (right - left) / 2 - radius, (bottom - top) / 2 - radius
    dx, dy = abs(x - cx) - hx, abs(y - cy) - hy
    outside = math.hypot(max(dx, 0), max(dy, 0))
    return outside + min(max(dx, dy), 0) - radius


def polygon(x, y, points):
    inside = False
    nearest = float("inf")
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        ex, ey = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
        nearest = min(nearest, math.hypot(x - ax - t * ex, y - ay - t * ey))
        if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
            inside = not inside
    return -nearest if inside else nearest


def coverage(distance, sample_width=0.25):
    """Share of a sample covered by a shape, for a sample of the given width."""
    return max(0.0, min(1.0, 0.5 - distance / sample_width))


def mix(a, b, share):
    return tuple(p + (q - p) * share for p, q in zip(a, b))


# --- the buttons ------------------------------------------------------------

FACE_TOP = (255, 255, 255)
FACE_BOTTOM = (184, 198, 218)
RIM = (92, 108, 132)
SYMBOL = (28, 40, 66)
SYMBOL_SHADOW = (255, 255, 255)


def arrow(direction):
    """An arrow pointing left (-1) or right (+1), centred in the button."""
    points = [(-15, -3.5), (1, -3.5), (1, -10), (15, 0), (1, 10), (1, 3.5), (-15, 3.5)]
    return [(30 + direction * px, 20 + py) for px, py in points]


HOUSE = [
    (30, 6.5), (44, 19), (40, 19), (40, 32), (33.5, 32), (33.5, 24), (26.5, 24),
    (26.5, 32), (20, 32), (20, 19), (16, 19),
]


def button_sample(x, y, symbol):
    """Colour and coverage of the button at one sample point."""
    face = rounded_rect(x, y, 0.5, 0.5, BUTTON_WIDTH - 0.5, BUTTON_HEIGHT - 0.5, 9)
    if face > 0.25:
        return None
    shade = (y / BUTTON_HEIGHT) ** 1.3
    colour = mix(FACE_TOP, FACE_BOTTOM, shade)
    # A soft highlight along the upper edge makes the face look raised.
    highlight = rounded_rect(x, y, 3, 2.5, BUTTON_WIDTH - 3, BUTTON_HEIGHT * 0.5, 7)
    colour = mix(colour, (255, 255, 255), 0.35 * coverage(highlight))
    colour = mix(colour, SYMBOL_SHADOW, 0.8 * coverage(polygon(x, y - 1, symbol)))
    colour = mix(colour, SYMBOL, coverage(polygon(x, y, symbol)))
    colour = mix(colour, RIM, coverage(abs(face + 0.9) - 0.9))
    return colour, coverage(face)


def supersample(sample, column, row, samples):
    """Mean colour of a pixel's covered samples, and the share covered."""
    total, covered = [0.0, 0.0, 0.0], 0.0
    for sy in range(samples):
        for sx in range(samples):
            result = sample(column + (sx + 0.5) / samples, row + (sy + 0.5) / samples)
            if result is None:
                continue
            colour, share = result
            for i in range(3):
                total[i] += colour[i] * share
            covered += share
    if covered == 0:
        return None, 0.0
    return tuple(t / covered for t in total), covered / samples**2


def render_button(symbol, samples=4):
    pixels = []
    for row in range(BUTTON_HEIGHT):
        for column in range(BUTTON_WIDTH):
            inside, share = supersample(lambda x, y: button_sample(x, y, symbol),
                                        column, row, samples)
            if share < 0.35:
                pixels.append(None)
                continue
            pixels.append(tuple(round(c) for c in mix(PAGE_COLOUR, inside, share)))
    return pixels


# --- GIF --------------------------------------------------------------------


def median_cut(colours, limit):
    """A palette of at most limit colours for the given set of colours."""
    boxes = [sorted(set(colours))]
    while len(boxes) < limit:
        boxes.sort(key=lambda box: max(max(c[i] for c in box) - min(c[i] for c in box)
                                       for i in range(3)) if len(box) > 1 else -1)
        box = boxes.pop()
        if len(box) < 2:
            boxes.append(box)
            break
        channel = max(range(3), key=lambda i: max(c[i] for c in box) - min(c[i] for c in box))
        box.sort(key=lambda c: c[channel])
        boxes += [box[: len(box) // 2], box[len(box) // 2:]]
    return [tuple(round(sum(c[i] for c in box) / len(box)) for i in range(3)) for box in boxes]


def lzw(indices, minimum_size=8):
    clear, end = 1 << minimum_size, (1 << minimum_size) + 1
    out, buffer, bits = bytearray(), 0, 0

    def emit(code, size):
        nonlocal buffer, bits
        buffer |= code << bits
        bits += size
        while bits >= 8:
            out.append(buffer & 0xFF)
            buffer >>= 8
            bits -= 8

    def fresh_table():
        return {(i,): i for i in range(clear)}

    table, size = fresh_table(), minimum_size + 1
    emit(clear, size)
    current = ()
    for index in indices:
        longer = current + (index,)
        if longer in table:
            current = longer
            continue
        emit(table[current], size)
        if len(table) + 2 < 4096:
            table[longer] = len(table) + 2
            if len(table) + 1 >= 1 << size:
                size += 1
        else:
            emit(clear, size)
            table, size = fresh_table(), minimum_size + 1
        current = (index,)
    emit(table[current], size)
    emit(end, size)
    if bits:
        out.append(buffer & 0xFF)
    return bytes(out)


def gif(width, height, pixels):
    palette = median_cut([p for p in pixels if p is not None], 255)
    transparent = len(palette)
    palette += [PAGE_COLOUR] * (256 - len(palette))

    def nearest(colour):
        return min(range(transparent),
                   key=lambda i: sum((a - b) ** 2 for a, b in zip(palette[i], colour)))

    lookup = {}
    indices = []
    for pixel in pixels:
        if pixel is None:
            indices.append(transparent)
            continue
        if pixel not in lookup:
            lookup[pixel] = nearest(pixel)
        indices.append(lookup[pixel])
    data = lzw(indices)
    blocks = b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255]
                      for i in range(0, len(data), 255))
    return (b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF7, transparent, 0)
            + bytes(c for colour in palette for c in colour)
            + b"\x21\xF9\x04\x01\x00\x00" + bytes([transparent]) + b"\x00"
            + b"," + struct.pack("<HHHHB", 0, 0, width, height, 0)
            + b"\x08" + blocks + b"\x00;")


# --- the icon: a photo album with a landscape photo on its cover -----------


def icon_sample(x, y, width):
    """Colour and coverage at a point of the 1 by 1 icon square."""
    cover = rounded_rect(x, y, 0.1, 0.08, 0.92, 0.92, 0.07)
    if cover > 0.02:
        return None
    colour = mix((170, 44, 44), (104, 24, 30), y)
    spine = rounded_rect(x, y, 0.1, 0.08, 0.26, 0.92, 0.07)
    colour = mix(colour, mix((112, 28, 30), (70, 14, 20), y), coverage(spine, width))
    for ring_y in (0.25, 0.5, 0.75):
        ring = rounded_rect(x, y, 0.05, ring_y - 0.035, 0.31, ring_y + 0.035, 0.035)
        colour = mix(colour, mix((236, 236, 236), (150, 150, 156), (y - ring_y + 0.035) / 0.07),
                     coverage(ring, width))
    frame = rounded_rect(x, y, 0.36, 0.2, 0.86, 0.72, 0.02)
    colour = mix(colour, (50, 16, 16), 0.5 * coverage(frame - 0.015, width))
    colour = mix(colour, (255, 252, 242), coverage(frame, width))
    photo = rounded_rect(x, y, 0.41, 0.25, 0.81, 0.67, 0.005)
    colour = mix(colour, mix((110, 176, 236), (196, 226, 250), (y - 0.25) / 0.42),
                 coverage(photo, width))
    sun = math.hypot(x - 0.71, y - 0.36) - 0.05
    colour = mix(colour, (255, 210, 60), coverage(max(sun, photo), width))
    hills = polygon(x, y, [(0.41, 0.67), (0.41, 0.56), (0.54, 0.41), (0.64, 0.54),
                           (0.7, 0.48), (0.81, 0.6), (0.81, 0.67)])
    colour = mix(colour, (52, 128, 64), coverage(max(hills, photo), width))
    return colour, coverage(cover, width)


def render_icon(size, samples):
    pixels = []
    for row in range(size):
        for column in range(size):
            colour, share = supersample(
                lambda x, y: icon_sample(x / size, y / size, 1 / (size * samples)),
                column, row, samples)
            if colour is None:
                pixels.append((0, 0, 0, 0))
                continue
            pixels.append(tuple(round(c) for c in colour) + (round(255 * share),))
    return pixels


def png(width, height, pixels):
    rows = b"".join(b"\x00" + bytes(c for p in pixels[r * width:(r + 1) * width] for c in p)
                    for r in range(height))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data)))

    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def ico(images):
    """An icon file of PNG images (Windows Vista and later read them), given
    as (size, PNG bytes), smallest first."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = b"", b""
    for size, image in images:
        side = size if size < 256 else 0  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
        data += image
    return header + entries + data


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as file:
        file.write(data)


def main():
    buttons = {"ish-bt.gif": HOUSE, "back-bt.gif": arrow(-1), "for-bt.gif": arrow(1)}
    for name, symbol in buttons.items():
        write(name, gif(BUTTON_WIDTH, BUTTON_HEIGHT, render_button(symbol)))
    # The screens carry the 32 pixel icon; the desktop takes every hicolor size.
    icons = []
    for size, samples in ((16, 8), (22, 8), (24, 8), (32, 8), (48, 6), (64, 4), (128, 3), (256, 2)):
        name = "kadrix.png" if size == 32 else f"kadrix-{size}.png"
        icons.append((size, png(size, size, render_icon(size, samples))))
        write(name, icons[-1][1])
    # Windows shows 16, 24, 32, 48 and 256 pixels in its lists and menus.
    write("kadrix.ico", ico([icon for icon in icons if icon[0] in (16, 24, 32, 48, 256)]))


if __name__ == "__main__":
    main()
