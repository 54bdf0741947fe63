#!/usr/bin/env python3
"""Writes the BMP variants common programs write, each with the picture it
must show (NAME.ppm beside NAME.bmp), and broken files that must be refused
(broken-*.bmp). Run from anywhere; the results are committed.

Every valid file shows the same 16 x 8 picture: top left red, top right
green, bottom left blue, bottom right white, so a file read upside down or
with swapped channels shows at once. Run-length files leave some pixels to a
delta or an early end; those show palette colour 0 and the .ppm says so."""
import os
import struct

W, H = 16, 8
RED, GREEN, BLUE, WHITE = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)
PALETTE = [RED, GREEN, BLUE, WHITE]
here = os.path.dirname(os.path.abspath(__file__))


def grid():
    """Palette indices, top row first."""
    return [[(0 if x < W // 2 else 1) if y < H // 2 else (2 if x < W // 2 else 3)
             for x in range(W)] for y in range(H)]


def write(name, data, pixels=None):
    with open(os.path.join(here, name + '.bmp'), 'wb') as f:
        f.write(data)
    if pixels is not None:
        with open(os.path.join(here, name + '.ppm'), 'wb') as f:
            f.write(b'P6\n%d %d\n255\n' % (W, H))
            for row in pixels:
                for rgb in row:
                    f.write(bytes(rgb))


def colours(indices):
    return [[PALETTE[i] for i in row] for row in indices]


def file_header(total, offset):
    return b'BM' + struct.pack('<IHHI', total, 0, 0, offset)


def info_header(width, height, bits, compression=0, colours_used=0, size=40, image_size=0):
    head = struct.pack('<IiiHHIIiiII', size, width, height, 1, bits, compression, image_size,
                       2835, 2835, colours_used, 0)
    return head + b'\0' * (size - 40)


def bmp(header, palette_bytes, pixels):
    offset = 14 + len(header) + len(palette_bytes)
    return file_header(offset + len(pixels), offset) + header + palette_bytes + pixels


def palette4(entries):
    return b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in entries)


def pad(row):
    return row + b'\0' * (-len(row) % 4)


def packed_rows(indices, bits, top_down):
    rows = indices if top_down else indices[::-1]
    out = b''
    for row in rows:
        value, count, line = 0, 0, b''
        for i in row:
            value = value << bits | i
            count += bits
            if count == 8:
                line += bytes([value])
                value, count = 0, 0
        if count:
            line += bytes([value << (8 - count)])
        out += pad(line)
    return out


def true_rows(pixels, encode, top_down):
    rows = pixels if top_down else pixels[::-1]
    return b''.join(pad(b''.join(encode(rgb) for rgb in row)) for row in rows)


def bgr(rgb):
    return bytes([rgb[2], rgb[1], rgb[0]])


def masked(masks, bits, fmt):
    """An encoder putting each channel under its mask."""
    def encode(rgb):
        value = 0
        for channel, mask in zip(rgb + (255,), masks):
            if mask:
                shift = (mask & -mask).bit_length() - 1
                top = mask >> shift
                value |= (channel * top + 127) // 255 << shift
        return struct.pack(fmt, value)
    return encode


def expected_masked(masks):
    """What a decoder makes of the colours after they went through the masks."""
    def channel(value, mask):
        shift = (mask & -mask).bit_length() - 1
        top = mask >> shift
        return ((value * top + 127) // 255 * 255 + top // 2) // top
    return [[tuple(channel(v, m) for v, m in zip(rgb, masks[:3])) for rgb in row]
            for row in colours(grid())]


def variants():
    g = grid()
    px = colours(g)
    pal = palette4(PALETTE)
    # Plain 24-bit, both row orders.
    write('rgb24', bmp(info_header(W, H, 24), b'', true_rows(px, bgr, False)), px)
    write('rgb24-topdown', bmp(info_header(W, -H, 24), b'', true_rows(px, bgr, True)), px)
    # Palette pictures, top-down, at each depth that holds four colours.
    for bits in (8, 4):
        write('pal%d-topdown' % bits, bmp(info_header(W, -H, bits, colours_used=4), pal,
                                          packed_rows(g, bits, True)), px)
    # 1-bit: two colours, top half red and bottom half blue.
    two = [[0 if y < H // 2 else 1 for x in range(W)] for y in range(H)]
    write('pal1-topdown', bmp(info_header(W, -H, 1), palette4([RED, BLUE]),
                              packed_rows(two, 1, True)),
          [[RED if i == 0 else BLUE for i in row] for row in two])
    # An 8-bit picture whose palette holds 4 of 256 entries but says nothing
    # about it (colours used 0): only the pixel offset tells where it ends.
    write('pal8-short', bmp(info_header(W, H, 8), pal, packed_rows(g, 8, False)), px)
    # 16-bit: plain (5-5-5), and 5-6-5 with BITFIELDS masks after the header.
    m555 = (0x7C00, 0x03E0, 0x001F, 0)
    write('rgb16', bmp(info_header(W, H, 16), b'', true_rows(px, masked(m555, 16, '<H'), False)),
          expected_masked(m555))
    m565 = (0xF800, 0x07E0, 0x001F, 0)
    write('bitfields16-565', bmp(info_header(W, -H, 16, compression=3),
                                 struct.pack('<III', *m565[:3]),
                                 true_rows(px, masked(m565, 16, '<H'), True)),
          expected_masked(m565))
    # 32-bit BITFIELDS in an unusual channel order, masks after the header.
    mrgb = (0x000000FF, 0x0000FF00, 0x00FF0000, 0)
    write('bitfields32-rgbx', bmp(info_header(W, H, 32, compression=3),
                                  struct.pack('<III', *mrgb[:3]),
                                  true_rows(px, masked(mrgb, 32, '<I'), False)), px)
    # A version 5 header with an alpha mask and every alpha byte zero, as
    # several programs write opaque pictures: shown opaque.
    v5 = bytearray(info_header(W, -H, 32, compression=3, size=124))
    struct.pack_into('<IIII', v5, 40, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    struct.pack_into('<I', v5, 56, 0x73524742)  # 'sRGB'
    zero_alpha = masked((0x00FF0000, 0x0000FF00, 0x000000FF, 0), 32, '<I')
    write('bitfields32-v5-zero-alpha', bmp(bytes(v5), b'', true_rows(px, zero_alpha, True)), px)
    # 32-bit plain with junk in the unused byte: still opaque.
    write('rgb32-junk', bmp(info_header(W, H, 32), b'',
                            true_rows(px, lambda c: bgr(c) + b'\x7f', False)), px)
    # OS/2 1.x: 12-byte header, 16-bit sides, three-byte palette entries.
    core = struct.pack('<IHHHH', 12, W, H, 1, 8)
    # Version 1 has no count of colours: the palette has all 256 entries.
    core_pal = b''.join(bytes([b, gg, r]) for (r, gg, b) in PALETTE) + b'\0' * 3 * 252
    write('os2v1-pal8', bmp(core, core_pal, packed_rows(g, 8, False)), px)
    write('os2v1-rgb24', bmp(struct.pack('<IHHHH', 12, W, H, 1, 24), b'',
                             true_rows(px, bgr, False)), px)
    # OS/2 2.x: 64-byte header, four-byte palette entries; and its 16-byte short form.
    os2v2 = info_header(W, H, 4, colours_used=4, size=64)
    write('os2v2-pal4', bmp(os2v2, pal, packed_rows(g, 4, False)), px)
    short = struct.pack('<IiiHH', 16, W, H, 1, 8)
    write('os2v2-short-pal8', bmp(short, pal, packed_rows(g, 8, False)), px)
    # RLE8: runs, an absolute run, a delta over part of the red area, end of
    # line marks, and an end of bitmap before the top row (left to colour 0).
    rle8, expect8 = rle_picture(g, four=False)
    write('rle8-delta-early-end', bmp(info_header(W, H, 8, compression=1, colours_used=4,
                                                  image_size=len(rle8)), pal, rle8),
          colours(expect8))
    rle4, expect4 = rle_picture(g, four=True)
    write('rle4-delta-early-end', bmp(info_header(W, H, 4, compression=2, colours_used=4,
                                                  image_size=len(rle4)), pal, rle4),
          colours(expect4))


def rle_picture(g, four):
    """Encodes rows bottom-up; returns the stream and the indices it leaves."""
    expect = [[0] * W for _ in range(H)]
    out = b''

    def run(count, index):
        return bytes([count, index * 17 if four else index])

    for y in range(H - 1, -1, -1):
        row = g[y]
        top = y == 0
        if top:
            # End of bitmap before the top row: it keeps colour 0 (red).
            out += b'\x00\x01'
            return out, expect
        if y == 1:
            # A delta: 3 pixels right, 0 rows up, over part of the red area.
            out += b'\x00\x02' + bytes([3, 0])
            start = 3
        else:
            start = 0
        x = start
        if y == 5:
            # An absolute run of 4 pixels (and its padding), then runs.
            lit = row[x:x + 4]
            if four:
                out += b'\x00\x04' + bytes([lit[0] << 4 | lit[1], lit[2] << 4 | lit[3]])
            else:
                out += b'\x00\x04' + bytes(lit)
            for i in range(4):
                expect[y][x + i] = lit[i]
            x += 4
        while x < W:
            n = 1
            while x + n < W and row[x + n] == row[x]:
                n += 1
            out += run(n, row[x])
            for i in range(n):
                expect[y][x + i] = row[x]
            x += n
        out += b'\x00\x00'
    return out + b'\x00\x01', expect


def broken():
    g = grid()
    px = colours(g)
    pal = palette4(PALETTE)
    full = bmp(info_header(W, H, 24), b'', true_rows(px, bgr, False))
    write('broken-cut-pixels', full[:len(full) // 2])
    rle8, _ = rle_picture(g, four=False)
    write('broken-rle8-cut', bmp(info_header(W, H, 8, compression=1, colours_used=4), pal,
                                 rle8[:10]))
    write('broken-rle8-topdown', bmp(info_header(W, -H, 8, compression=1, colours_used=4), pal,
                                     rle8))
    write('broken-bits7', bmp(info_header(W, H, 7), b'', b'\0' * 200))
    write('broken-bitfields24', bmp(info_header(W, H, 24, compression=3),
                                    struct.pack('<III', 0xFF0000, 0xFF00, 0xFF),
                                    true_rows(px, bgr, False)))
    write('broken-zero-width', bmp(info_header(0, H, 24), b'', b'\0' * 64))
    write('broken-header-past-end', file_header(60, 54) + struct.pack('<I', 200) + b'\0' * 40)
    write('broken-huge', bmp(info_header(30000, 30000, 24), b'', b'\0' * 64))
    write('broken-huge-rle', bmp(info_header(30000, 30000, 8, compression=1), pal, b'\0\1'))
    write('broken-offset-past-end', file_header(200, 5000) + info_header(W, H, 24) + b'\0' * 64)


variants()
broken()
