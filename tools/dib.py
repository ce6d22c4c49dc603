"""Device-independent bitmaps for the image generators: pixel art from text,
8-bit .bmp files, and .ico/.cur files of BMP-format images with AND masks.

Pixels are rows of colours, top row first: (r, g, b) or (r, g, b, a) tuples,
None for a transparent pixel.
"""
import struct


def pixel_art(rows, legend):
    """Turns rows of characters into rows of colours through the legend."""
    width = len(rows[0])
    for row in rows:
        if len(row) != width:
            raise ValueError(f"ragged pixel art: {row!r}")
    return [[legend[ch] for ch in row] for row in rows]


def side_by_side(*images):
    """Joins images of equal height left to right."""
    return [sum(rows, []) for rows in zip(*images)]


def _info_header(width, height, bits, colours_used=0, image_size=0):
    # BITMAPINFOHEADER: no compression, no resolution, no important colours.
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size, 0, 0, colours_used, 0)


def _padded(row_bytes):
    return row_bytes + b"\0" * (-len(row_bytes) % 4)


def bmp_8bit(pixels, first_colours=()):
    """An 8-bit palette .bmp file. The palette holds first_colours in that order,
    then every other colour of the image in order of first appearance."""
    palette = list(first_colours)
    for row in pixels:
        for colour in row:
            if colour not in palette:
                palette.append(colour)
    if len(palette) > 256:
        raise ValueError("more than 256 colours")
    index = {colour: i for i, colour in enumerate(palette)}
    height, width = len(pixels), len(pixels[0])
    bits = b"".join(_padded(bytes(index[c] for c in row)) for row in reversed(pixels))
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    info = _info_header(width, height, 8, len(palette), len(bits))
    offset = 14 + len(info) + len(table)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    return file_header + info + table + bits


def _bit_plane(pixels, is_set):
    """One bit a pixel, bottom row first, rows padded to 32 bits. As an AND
    mask a set bit leaves the screen as it is (transparent)."""
    rows = []
    for row in reversed(pixels):
        bits = 0
        for colour in row:
            bits = bits << 1 | (1 if is_set(colour) else 0)
        bits <<= -len(row) % 8
        rows.append(_padded(bits.to_bytes((len(row) + 7) // 8, "big")))
    return b"".join(rows)


def icon_image_32bit(pixels):
    """One image of an .ico: BGRA colour bits and an AND mask that agrees with
    the alpha, for systems that draw icons without alpha."""
    height, width = len(pixels), len(pixels[0])
    colour = b"".join(
        bytes((c[2], c[1], c[0], c[3])) if c else b"\0\0\0\0" for row in reversed(pixels) for c in row)
    mask = _bit_plane(pixels, lambda c: c is None or c[3] < 128)
    return _info_header(width, 2 * height, 32, 0, len(colour) + len(mask)) + colour + mask


def cursor_image_1bit(pixels):
    """One monochrome image of a .cur: each pixel is black, white or None."""
    black, white = (0, 0, 0), (255, 255, 255)
    for row in pixels:
        for c in row:
            if c not in (black, white, None):
                raise ValueError(f"a monochrome cursor has no colour {c}")
    height, width = len(pixels), len(pixels[0])
    # XOR bits over the AND mask: transparent pixels are 0 in both colours.
    xor = _bit_plane(pixels, lambda c: c == white)
    mask = _bit_plane(pixels, lambda c: c is None)
    table = struct.pack("<BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0)
    return _info_header(width, 2 * height, 1, 2, len(xor) + len(mask)) + table + xor + mask


def icon_directory(kind, images):
    """An .ico (kind 1) or .cur (kind 2) file. images: (width, height, data,
    field1, field2) where the fields are planes and bit count for an icon,
    the hot spot x and y for a cursor."""
    header = struct.pack("<HHH", 0, kind, len(images))
    offset = len(header) + 16 * len(images)
    entries, blobs = b"", b""
    for width, height, data, field1, field2 in images:
        colours = 2 if kind == 2 else 0
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, colours, 0, field1, field2, len(data), offset)
        blobs += data
        offset += len(data)
    return header + entries + blobs
