#!/usr/bin/env python3
"""Makes the seed corpora of the fuzz targets from the test fixtures and from
small show files written here. The results are committed; run again only when
a format or a target's control bytes change."""

import os
import shutil
import struct
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
PICTURES = os.path.join(HERE, "..", "data", "pictures")
SCRAMBLE_TEXT = b"Aldmark-Glimm protected picture key, keep it safe"
RECORD_MASK = 0xA5


def crc16(data, reg=0xFFFF):
    for byte in data:
        for bit in range(8):
            d = ((byte >> bit) & 1) ^ ((reg >> 15) & 1)
            reg = (reg << 1) & 0xFFFF
            if d:
                reg ^= 0x1021
    return reg


def put(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def fixture(name):
    with open(os.path.join(PICTURES, name), "rb") as f:
        return f.read()


def archive_string(text):
    n = len(text)
    if n < 0xFF:
        return bytes([n]) + text
    if n < 0xFFFE:
        return b"\xff" + struct.pack("<H", n) + text
    return b"\xff\xff\xff" + struct.pack("<I", n) + text


RECORDS = [
    (b"IMAGEINFO", b"pics\\list.txt"), (b"WRAP", b"1"), (b"TIMER", b"5"), (b"AUTOEXIT", b"0"),
    (b"FULLSCREEN", b"1"), (b"SIZERATIO", b"90"), (b"WIDTH", b"620"), (b"HEIGHT", b"440"),
    (b"SHOWBUTTONS", b"1"), (b"SHOWERROR", b"0"), (b"IMAGEINFOTYPE", b"2"),
    (b"BGCOLOR_R", b"160"), (b"BGCOLOR_G", b"160"), (b"BGCOLOR_B", b"160"),
    (b"BUTTON_POS", b"0"), (b"CONTEXTMENU", b"1"), (b"OPT1", b"1"), (b"SKIN", b"2"),
    (b"CPR", b"(c) Aldmark"), (b"RECURSIV", b"0"), (b"INFOWIDTH", b"340"),
    (b"INFOHEIGHT", b"100"), (b"INFOAUTOOPEN", b"0"), (b"SHOWPATH", b"1"),
    (b"TITLE", b"Holiday"), (b"INFOTEXTSTOPTIMER", b"0"), (b"AUTOCLOSE", b"0"),
    (b"BGS_MUTE", b"1"), (b"BGS_REPEAT", b"1"), (b"BGS_FILE", b"music.mp3"),
    (b"OPT2", b"04110712"),
]


def settings_file(masked=False, records=RECORDS, version=b"016002"):
    out = b"=======\r\nFileversion=" + version + b"\r\nInternet=https://glimmora.aldmark.example\r\n"
    out += b"EMail=shows@aldmark.example\r\n=======\r\n"
    values = dict(records)
    crc_input = values.get(b"IMAGEINFO", b"").upper() + values.get(b"CPR", b"").upper()
    for key in [b"WRAP", b"TIMER", b"FULLSCREEN", b"SIZERATIO", b"WIDTH", b"HEIGHT", b"SHOWBUTTONS",
                b"SHOWERROR", b"IMAGEINFOTYPE", b"BGCOLOR_R", b"BGCOLOR_G", b"BGCOLOR_B",
                b"AUTOEXIT", b"BUTTON_POS", b"CONTEXTMENU", b"OPT1", b"SKIN"]:
        crc_input += struct.pack("<h", int(values.get(key, b"0")))
    body = [b"CRC=" + str(crc16(crc_input)).encode()] + [k + b"=" + v for k, v in records]
    for record in body:
        if masked:
            record = bytes(c ^ RECORD_MASK for c in record)
        out += archive_string(record)
    return out


def make_settings():
    put("show_settings", "current", b"\x00" + settings_file())
    put("show_settings", "masked", b"\x00" + settings_file(masked=True))
    put("show_settings", "header-only", b"\x00" + settings_file(records=[]))
    put("show_settings", "long-title",
        b"\x00" + settings_file(records=RECORDS[:25] + [(b"TITLE", b"T" * 300)]))
    old = (b"[IMAGEPLAYER]\r\nInternet=http://www.aldmark.example\r\nFileversion=010203\r\n"
           b"[SETTINGS]\r\nIMAGEINFO=.\\\r\nWRAP=1\r\nTIMER=3\r\nWIDTH=5000\r\nSIZERATIO=30\r\n"
           b"BGCOLOR_R=255\r\nSKIN=3\r\n")
    put("show_settings", "older-form-import", b"\x01" + old)
    put("show_settings", "older-form-declined", b"\x00" + old)


def make_archive_strings():
    strings = [b"CRC=12345", b"TITLE=" + b"x" * 300, b"", b"IMAGEINFO=.\\"]
    plain = b"".join(archive_string(s) for s in strings)
    put("archive_string", "strings", b"\x00\x00" + plain)
    put("archive_string", "masked", b"\xa5\x00" + bytes(c ^ 0xA5 for c in plain[:1]) + plain[1:])
    wide = "Straße".encode("utf-16-le")
    put("archive_string", "wide", b"\x00\x00\xff\xfe\xff" + bytes([len(wide) // 2]) + wide)
    put("archive_string", "long32", b"\x00\x00\xff\xff\xff" + struct.pack("<I", 4) + b"abcd")
    put("archive_string", "lines", b"\x00\x01=======\r\nFileversion=016002\r\nx\n")


def check_line(entries):
    reg = 0xFFFF
    for line in entries:
        reg = crc16(line, reg)
    n = len(entries)
    return b";[CRC]=%06d%06d" % (reg, n ^ (reg ^ 0xFFFF))


def list_file(entries, extra=b""):
    return b"".join(e + b"\r\n" for e in entries) + extra + check_line(entries) + b"\r\n"


EXAMPLE = [b"holiday\\beach.jpg",
           b"holiday\\hotel.jpg;[INFO]=Our hotel<BR>second floor;[SOUND]=hotel_a.wav;[SOUNDTYPE]=A",
           b"portrait.gif"]


def make_lists():
    assert check_line(EXAMPLE) == b";[CRC]=019574045962"
    put("image_list", "example", list_file(EXAMPLE))
    put("image_list", "comments", b"; made by hand\r\n\r\n" + list_file(EXAMPLE, b";x\r\n"))
    put("image_list", "no-check", b"a.jpg\nb.jpg;[SOUND]=b.mid;[SOUNDTYPE]=b\n")
    put("image_list", "image-marker", list_file([b"[IMAGE]=x.jpg;[INFO]=Hello", b"a.jp;[INFO]=x"]))
    main = b"[LIST]=a.txt\r\n[LIST]=B.TXT\r\n[LIST]=missing.txt\r\n"
    put("list_of_lists", "three", main + b"\n@@\n" + list_file(EXAMPLE) + b"\n@@\n" +
        list_file([b"p.gif"]) + b"\n@@\n" + list_file([b"c.jpg"]))
    put("list_of_lists", "nested", b"[LIST]=a.txt\r\n\n@@\n[LIST]=a.txt\r\n")


def scrambled(plain, password=b""):
    key = bytearray((SCRAMBLE_TEXT[i] + i) & 0xFF for i in range(44))
    if password:
        padded = (password + b" " * 16)[:16]
        for i in range(16):
            key[i] ^= padded[i]
            key[16 + i] ^= padded[i]
    data = bytearray(plain)
    for block in range(0, len(data) - len(data) % 44, 44):
        for i in range(44):
            data[block + i] ^= key[i]
    return bytes(data)


def protected(plain, ext, password=b""):
    magic = b"XGP" if password else b"XGS"
    header = magic + b"\x00" + ext.ljust(4, b"\x00")[:4]
    header += struct.pack("<HHHH", 1, 1 if password else 0, crc16(password) if password else 0, 0)
    header += b"\x00" * 48
    return header + scrambled(plain, password)


def make_protected():
    put("protected_picture", "xgs-gif", b"\x01\x00" + protected(fixture("sample.gif"), b"GIF"))
    put("protected_picture", "xgp-jpg",
        b"\x00\x06secret" + protected(fixture("sample.jpg"), b"JPEG", b"secret"))
    put("protected_picture", "short", b"\x01\x00" + protected(b"x" * 40, b"BMP"))
    put("protected_picture", "header-only", b"\x01\x00" + protected(b"", b"DIB"))


def sealed(plain, ext, password=b""):
    """A format-2 header over bytes that are not really sealed: the reader
    gets as far as the key check and the tag."""
    magic = b"XGP" if password else b"XGS"
    header = magic + b"\x00" + ext.ljust(4, b"\x00")[:4]
    header += struct.pack("<HHHH", 2, 1 if password else 0, 0, 0)
    header += bytes(range(24)) + (bytes(range(16)) if password else b"\x00" * 16) + b"\x00" * 8
    return header + plain + b"\x00" * 16


def make_sealed():
    put("protected_picture", "xgs2-gif", b"\x01\x00" + sealed(fixture("sample.gif"), b"GIF"))
    put("protected_picture", "xgp2-jpg",
        b"\x00\x06secret" + sealed(fixture("sample.jpg"), b"JPEG", b"secret"))


def make_captions():
    for kind in ["xmp", "iptc", "exif", "comment", "both", "blank", "broken"]:
        put("picture_caption", kind, fixture("captions/%s.jpg" % kind))


def make_videos():
    with tempfile.TemporaryDirectory() as tmp:
        for name, args in [("mjpeg.avi", ["-c:v", "mjpeg"]), ("cinepak.avi", ["-c:v", "cinepak"]),
                           ("raw.avi", ["-c:v", "rawvideo", "-pix_fmt", "bgr24"]),
                           ("clip.mpeg", ["-c:v", "mpeg1video", "-f", "mpeg1video"])]:
            out = os.path.join(tmp, name)
            subprocess.run(["ffmpeg", "-loglevel", "error", "-f", "lavfi", "-i",
                            "color=c=red:s=32x24:d=0.2:r=25"] + args + [out], check=True)
            with open(out, "rb") as f:
                data = f.read(600)
            selector = b"\x02" if name.endswith(".mpeg") else b"\x00"
            put("avi_info", name.replace(".", "-"), selector + data)
        put("avi_info", "tiny", b"\x00RIFF")
        # Today's clips whole (their index may sit anywhere), named by the
        # selector's place in the target's list of names.
        for name, selector, args in [
                ("h264.mp4", 4, ["-c:v", "libx264", "-movflags", "+faststart"]),
                ("h264.mov", 5, ["-c:v", "libx264"]),
                ("vp9.mkv", 6, ["-c:v", "libvpx-vp9", "-b:v", "50k"]),
                ("vp9.webm", 7, ["-c:v", "libvpx-vp9", "-b:v", "50k"])]:
            out = os.path.join(tmp, name)
            subprocess.run(["ffmpeg", "-loglevel", "error", "-f", "lavfi", "-i",
                            "color=c=red:s=32x24:d=0.2:r=25"] + args + [out], check=True)
            with open(out, "rb") as f:
                put("avi_info", name.replace(".", "-"), bytes([selector]) + f.read())


def make_pictures():
    for name in ["sample.jpg", "rotated6.jpg", "sample.gif", "sample.bmp", "sample.ico",
                 "drawing.wmf", "drawing.emf"]:
        put("metafile_header", name.replace(".", "-"), b"\x40\x00\x30\x00" + fixture(name))
    for name in ["sample.jpg", "rotated6.jpg", "sample.gif", "sample.bmp", "sample.dib",
                 "sample.ico"]:
        put("picture_loader", name.replace(".", "-"), b"\x00\x00" + fixture(name))
        put("picture_loader", "hint-" + name.replace(".", "-"), b"\x02\x02" + fixture(name))
    # Today's photo formats, each through its own decoder (Qt's plugins,
    # libheif, libjxl), whole and with a small hint.
    for name in sorted(os.listdir(os.path.join(PICTURES, "formats"))):
        key = "photo-" + name.replace(".", "-")
        put("picture_loader", key, b"\x00\x00" + fixture("formats/" + name))
        put("picture_loader", "hint-" + key, b"\x02\x02" + fixture("formats/" + name))
    # Every BMP variant our own reader handles, and the broken ones it refuses.
    for name in sorted(os.listdir(os.path.join(PICTURES, "bmp"))):
        if name.endswith(".bmp"):
            put("picture_loader", "bmp-" + name[:-4], b"\x00\x00" + fixture("bmp/" + name))
    # The thumbnails' JPEG decoder; the first byte picks the long side asked for.
    for selector, name in [(b"\x00", "sample.jpg"), (b"\x00", "rotated6.jpg"), (b"\x40", "cmyk.jpg"),
                           (b"\x80", "progressive.jpg"), (b"\xff", "grey.jpg")]:
        put("scaled_jpeg", name.replace(".", "-"), selector + fixture(name))
    put("scaled_jpeg", "cut-jpg", b"\x00" + fixture("sample.jpg")[:300])
    put("wmf", "drawing-wmf", b"\x10\x10" + fixture("drawing.wmf"))
    put("emf", "drawing-emf", b"\x10\x10" + fixture("drawing.emf"))


def wmf_record(function, *params):
    return struct.pack("<IH", 3 + len(params), function) + struct.pack("<%dh" % len(params), *params)


def wmf_file(records, placeable=None):
    """A WMF of 16-bit-parameter records; placeable is (left, top, right, bottom, per inch)."""
    body = b"".join(records) + wmf_record(0)
    data = struct.pack("<HHHIHIH", 1, 9, 0x300, (18 + len(body)) // 2, 8, 64, 0) + body
    if placeable:
        data = struct.pack("<IH5hIH", 0x9AC6CDD7, 0, *placeable, 0, 0) + data
    return data


def emf_record(kind, data):
    data += b"\0" * (-len(data) % 4)
    return struct.pack("<II", kind, 8 + len(data)) + data


def emf_file(records, width, height):
    body = b"".join(records) + emf_record(14, struct.pack("<III", 0, 16, 20))
    header = (struct.pack("<4i", 0, 0, width - 1, height - 1) +
              struct.pack("<4i", 0, 0, width * 2540 // 96, height * 2540 // 96) +
              struct.pack("<IIIIHHIII", 0x464D4520, 0x10000, 88 + len(body), len(records) + 2,
                          8, 0, 0, 0, 0) + struct.pack("<4i", 1024, 768, 270, 203))
    return emf_record(1, header) + body


def make_metafiles():
    """The record patterns the converter's preparation handles: shapes, text,
    objects, mapping modes, bitmaps, EMF+ headers."""
    brush = lambda color: struct.pack("<IHHIH", 7, 0x02FC, 0, color, 0)
    pen = struct.pack("<IHHhhI", 8, 0x02FA, 2, 1, 0, 0)
    font = struct.pack("<IH5h8B", 3 + 25, 0x02FB, -16, 0, 0, 0, 400, 0, 1, 0, 0, 0, 0, 0, 0) + \
        b"Arial".ljust(32, b"\0")
    text = struct.pack("<IHh", 3 + 1 + 2 + 2, 0x0521, 3) + b"Ab\xe9\0" + struct.pack("<hh", 40, 10)
    ext_text = struct.pack("<IHhhHH4h", 3 + 8 + 2 + 2, 0x0A32, 60, 10, 2, 4, 0, 50, 100, 80) + \
        b"xy" + struct.pack("<2h", 7, 7)
    dib = struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, 16, 0, 0, 0, 0) + b"\xff\0\0\0\xff\0\0\0" * 2
    stretch = struct.pack("<IHIH8h", 3 + 2 + 1 + 8 + len(dib) // 2, 0x0F43, 0x00CC0020, 0,
                          2, 2, 0, 0, 20, 20, 100, 100) + dib
    shapes = [wmf_record(0x0103, 8), wmf_record(0x020B, 0, 0), wmf_record(0x020C, 300, 400),
              brush(0x0000FF), wmf_record(0x012D, 0), pen, wmf_record(0x012D, 1),
              wmf_record(0x0418, 160, 150, 20, 20), brush(0x00FF00), wmf_record(0x012D, 2),
              wmf_record(0x081A, 180, 380, 180, 200, 280, 380, 80, 200),
              wmf_record(0x0324, 3, 10, 10, 50, 10, 30, 40),
              wmf_record(0x0538, 2, 3, 3, 0, 0, 9, 0, 0, 9, 20, 20, 29, 20, 20, 29),
              wmf_record(0x061C, 10, 10, 290, 390, 250, 300), wmf_record(0x01F0, 2),
              font, wmf_record(0x012D, 2), text, ext_text, wmf_record(0x001E), stretch,
              wmf_record(0x0127, -1)]
    put("wmf", "shapes-placeable", b"\x10\x10" + wmf_file(shapes, (0, 0, 400, 300, 96)))
    put("wmf", "shapes-no-placeable", b"\x10\x10" + wmf_file(shapes))
    put("metafile_convert", "wmf-shapes", b"\x00\x40\x30" + wmf_file(shapes))
    put("metafile_convert", "wmf-bounds-only", b"\x00\x10\x10" +
        wmf_file([wmf_record(0x041B, 70, 110, 20, 10)]))
    put("metafile_header", "wmf-no-placeable", b"\x40\x00\x30\x00" + wmf_file(shapes))
    anisotropic = [emf_record(17, struct.pack("<I", 8)), emf_record(9, struct.pack("<2i", 1, 1)),
                   emf_record(39, struct.pack("<4I", 1, 0, 0x0000FF, 0)),
                   emf_record(37, struct.pack("<I", 1)),
                   emf_record(43, struct.pack("<4i", 20, 20, 180, 90))]
    plus_only = [emf_record(70, struct.pack("<IIHHIIIIII", 32, 0x2B464D45, 0x4001, 0, 28, 16,
                                            0xDBC01002, 0, 96, 96))]
    put("emf", "anisotropic-window-only", b"\x10\x10" + emf_file(anisotropic, 200, 150))
    put("emf", "emf-plus-only", b"\x10\x10" + emf_file(plus_only, 100, 60))
    put("metafile_convert", "emf-anisotropic", b"\x01\x10\x10" + emf_file(anisotropic, 200, 150))
    put("metafile_convert", "emf-plus-only", b"\x01\x10\x10" + emf_file(plus_only, 100, 60))


if __name__ == "__main__":
    shutil.rmtree(os.path.join(HERE, "corpus"), ignore_errors=True)
    make_settings()
    make_archive_strings()
    make_lists()
    make_protected()
    make_sealed()
    make_captions()
    make_videos()
    make_pictures()
    make_metafiles()
