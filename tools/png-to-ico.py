#!/usr/bin/env python3
"""Writes a Windows icon file with one 32-bit image from an RGBA PNG.

    tools/png-to-ico.py assets/chatmock.png assets/chatmock.ico

The icon holds the picture as a bottom-up BGRA bitmap followed by its AND
mask (a set bit where the picture is fully transparent), which is what the
system draws when it cannot use the alpha channel. Only the standard
library is used: 8-bit RGBA PNGs without interlacing, up to 256 x 256.
"""

import struct
import sys
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
RGBA = 6
BYTES_PER_PIXEL = 4
MAX_SIDE = 256
BITMAPINFOHEADER_SIZE = 40
ICONDIR_SIZE = 6
ICONDIRENTRY_SIZE = 16


def read_chunks(data):
    if not data.startswith(PNG_SIGNATURE):
        raise ValueError("not a PNG file")
    pos = len(PNG_SIGNATURE)
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length:
            raise ValueError("PNG chunk runs past the end of the file")
        yield kind, body
        pos += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfilter(raw, width, height):
    stride = width * BYTES_PER_PIXEL
    if len(raw) != height * (stride + 1):
        raise ValueError("PNG pixel data has the wrong size")
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = row[x - BYTES_PER_PIXEL] if x >= BYTES_PER_PIXEL else 0
            up = previous[x]
            upper_left = previous[x - BYTES_PER_PIXEL] if x >= BYTES_PER_PIXEL else 0
            if kind == 1:
                row[x] = (row[x] + left) & 0xFF
            elif kind == 2:
                row[x] = (row[x] + up) & 0xFF
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                row[x] = (row[x] + paeth(left, up, upper_left)) & 0xFF
            elif kind != 0:
                raise ValueError(f"unknown PNG filter {kind}")
        rows.append(bytes(row))
        previous = row
    return rows


def decode_png(data):
    header, idat = None, b""
    for kind, body in read_chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    if header is None:
        raise ValueError("PNG without a header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour != RGBA or interlace != 0:
        raise ValueError("only 8-bit RGBA PNGs without interlacing are supported")
    if not (0 < width <= MAX_SIDE and 0 < height <= MAX_SIDE):
        raise ValueError("an icon is at most 256 x 256 pixels")
    return width, height, unfilter(zlib.decompress(idat), width, height)


def icon_image(width, height, rows):
    colour, mask = bytearray(), bytearray()
    mask_stride = ((width + 31) // 32) * 4
    for row in reversed(rows):  # bitmaps run bottom-up
        mask_row = bytearray(mask_stride)
        for x in range(width):
            r, g, b, a = row[x * 4:x * 4 + 4]
            colour += bytes((b, g, r, a))
            if a == 0:
                mask_row[x // 8] |= 0x80 >> (x % 8)
        mask += mask_row
    # The height counts the colour bitmap and the mask together.
    info = struct.pack("<IiiHHIIiiII", BITMAPINFOHEADER_SIZE, width, height * 2, 1, 32, 0,
                       len(colour) + len(mask), 0, 0, 0, 0)
    return info + bytes(colour) + bytes(mask)


def icon_file(width, height, image):
    side = lambda n: 0 if n == MAX_SIDE else n  # 0 stands for 256
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", side(width), side(height), 0, 0, 1, 32, len(image),
                        ICONDIR_SIZE + ICONDIRENTRY_SIZE)
    return directory + entry + image


def main(argv):
    if len(argv) != 3:
        sys.exit("usage: png-to-ico.py picture.png icon.ico")
    with open(argv[1], "rb") as source:
        width, height, rows = decode_png(source.read())
    with open(argv[2], "wb") as target:
        target.write(icon_file(width, height, icon_image(width, height, rows)))


if __name__ == "__main__":
    main(sys.argv)
