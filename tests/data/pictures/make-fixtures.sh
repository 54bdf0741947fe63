#!/usr/bin/env bash
# Makes the small picture fixtures. Every one shows the same 40 x 30 picture:
# left half red, right half blue, so tests can check colours at known places.
# The results are committed; nothing here runs during the tests.
set -euo pipefail
cd "$(dirname "$0")"

plain=(-strip +set date:create +set date:modify)
base() { convert -size 40x30 xc:'#0000ff' -fill '#ff0000' -draw 'rectangle 0,0 19,29' "$@"; }

base -quality 95 "${plain[@]}" JPEG:sample.jpg
base "${plain[@]}" GIF:sample.gif
base -type TrueColor "${plain[@]}" BMP3:sample.bmp
cp sample.bmp sample.dib
# An icon with two sizes; the first entry is the one shown.
convert \( -size 32x32 xc:'#0000ff' -fill '#ff0000' -draw 'rectangle 0,0 15,31' \) \
    \( -size 16x16 xc:'#0000ff' -fill '#ff0000' -draw 'rectangle 0,0 7,15' \) \
    "${plain[@]}" ICO:sample.ico

# The same picture with EXIF orientation 6 (turn 90 degrees clockwise to
# show): stored 40 x 30 with red on the left, shown 30 x 40 with red on top.
base -quality 95 "${plain[@]}" JPEG:rotated-plain.jpg
python3 - rotated-plain.jpg rotated6.jpg <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
ifd = struct.pack('<H', 1) + struct.pack('<HHIHH', 0x0112, 3, 1, 6, 0) + struct.pack('<I', 0)
app1 = b'Exif\x00\x00' + b'II*\x00' + struct.pack('<I', 8) + ifd
open(sys.argv[2], 'wb').write(data[:2] + b'\xff\xe1' + struct.pack('>H', len(app1) + 2) + app1 + data[2:])
PY
rm rotated-plain.jpg

# The same picture in CMYK, inverted as Adobe's programs store it (with the
# Adobe marker), as print shops deliver photos.
base -quality 95 -colorspace CMYK "${plain[@]}" JPEG:cmyk.jpg
# Progressive and grey JPEGs, as photo editors and scanners write them.
base -quality 90 -interlace JPEG "${plain[@]}" JPEG:progressive.jpg
base -quality 90 -colorspace Gray "${plain[@]}" JPEG:grey.jpg

# Metafiles: drawn once with LibreOffice (package libreoffice-draw-nogui, not
# needed otherwise) from drawing.svg: red left half, blue right half, a green
# ellipse in the middle.
if command -v soffice >/dev/null; then
    soffice --headless --convert-to wmf drawing.svg >/dev/null
    soffice --headless --convert-to emf drawing.svg >/dev/null
fi

# Captions stored the ways cameras and photo managers store them (package
# exiv2): one kind per file, one file with two kinds (XMP comes first), a
# blank description beside a user comment, none at all, and a damaged EXIF
# block whose description points past its end.
mkdir -p captions
for kind in xmp iptc exif comment both blank none broken; do
    cp sample.jpg "captions/$kind.jpg"
done
exiv2 -M 'set Xmp.dc.description lang=x-default Abendlicht am Fluss – XMP' captions/xmp.jpg
exiv2 -M 'set Iptc.Application2.Caption String Harbour in the morning<BR>IPTC' captions/iptc.jpg
exiv2 -M 'set Exif.Image.ImageDescription Ascii Old town bridge (EXIF)' captions/exif.jpg
exiv2 -M 'set Exif.Photo.UserComment charset=Unicode Berghütte im Schnee' captions/comment.jpg
exiv2 -M 'set Exif.Image.ImageDescription Ascii Written by the camera' \
      -M 'set Xmp.dc.description lang=x-default Chosen by the photographer' captions/both.jpg
exiv2 -M 'set Exif.Image.ImageDescription Ascii "      "' \
      -M 'set Exif.Photo.UserComment charset=Ascii Only the comment counts' captions/blank.jpg
python3 - captions/broken.jpg <<'PY'
import struct, sys
path = sys.argv[1]
data = open(path, 'rb').read()
# One IFD entry: ImageDescription, 40 ASCII bytes at offset 0x7FFFFFF0.
ifd = struct.pack('<H', 1) + struct.pack('<HHII', 0x010E, 2, 40, 0x7FFFFFF0) + struct.pack('<I', 0)
app1 = b'Exif\x00\x00' + b'II*\x00' + struct.pack('<I', 8) + ifd
open(path, 'wb').write(data[:2] + b'\xff\xe1' + struct.pack('>H', len(app1) + 2) + app1 + data[2:])
PY

# Texts cameras write into the description themselves: a brand placeholder
# (padded with blanks, as the camera stores it), and a description that only
# repeats the model next to a real user comment.
cp sample.jpg captions/placeholder.jpg
cp sample.jpg captions/model.jpg
exiv2 -M 'set Exif.Image.Make Ascii OLYMPUS IMAGING CORP.' -M 'set Exif.Image.Model Ascii E-M10' \
      -M 'set Exif.Image.ImageDescription Ascii "OLYMPUS DIGITAL CAMERA         "' \
      captions/placeholder.jpg
exiv2 -M 'set Exif.Image.Make Ascii Canon' -M 'set Exif.Image.Model Ascii Canon PowerShot A80' \
      -M 'set Exif.Image.ImageDescription Ascii Canon PowerShot A80' \
      -M 'set Exif.Photo.UserComment charset=Ascii Lakeside at dusk' captions/model.jpg

# Today's photo formats (packages imagemagick, libheif-examples, libjxl-tools),
# each showing one 40 x 30 picture with a colour in each quarter so that
# turns and mirrors show: red top left, blue top right, green bottom left,
# black bottom right.
mkdir -p formats
quad() { convert -size 40x30 xc:'#000000' -fill '#ff0000' -draw 'rectangle 0,0 19,14' \
    -fill '#0000ff' -draw 'rectangle 20,0 39,14' -fill '#00ff00' -draw 'rectangle 0,15 19,29' \
    "${plain[@]}" "$@"; }
quad PNG24:formats/quad.png
convert formats/quad.png -define webp:lossless=true "${plain[@]}" formats/quad.webp
convert formats/quad.png \( formats/quad.png -negate \) -loop 0 -define webp:lossless=true \
    "${plain[@]}" formats/animated.webp
convert formats/quad.png -compress lzw "${plain[@]}" formats/quad.tif
heif-enc -q 95 formats/quad.png -o formats/quad.heic >/dev/null
heif-enc -A -q 95 formats/quad.png -o formats/quad.avif >/dev/null
cjxl formats/quad.png formats/quad.jxl -d 0 >/dev/null 2>&1
# EXIF Orientation 6 in a JPEG, carried into a HEIC and a JPEG XL. heif-enc
# copies the EXIF block and writes no rotation of its own (irot): a HEIC
# shows its pixels as the file turns them, so it stays 40 x 30. cjxl moves
# the orientation into the JPEG XL header, which its decoder applies: 30 x 40.
quad -quality 95 JPEG:formats/plain.jpg
python3 - formats/plain.jpg formats/exif6.jpg <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
ifd = struct.pack('<H', 1) + struct.pack('<HHIHH', 0x0112, 3, 1, 6, 0) + struct.pack('<I', 0)
app1 = b'Exif\x00\x00' + b'II*\x00' + struct.pack('<I', 8) + ifd
open(sys.argv[2], 'wb').write(data[:2] + b'\xff\xe1' + struct.pack('>H', len(app1) + 2) + app1 + data[2:])
PY
heif-enc -q 95 formats/exif6.jpg -o formats/exif6.heic >/dev/null
cjxl formats/exif6.jpg formats/exif6.jxl >/dev/null 2>&1
rm formats/plain.jpg formats/exif6.jpg

# Camera RAW as small as libexiv2 reads one, written by hand since no Debian
# tool writes RAW: a DNG whose first directory is a 4 x 3 stand-in for the
# sensor data with the camera's orientation, and whose second holds the
# camera's JPEG preview (the quartered picture). Orientation 1 and 6.
quad -quality 95 JPEG:formats/preview.jpg
for orientation in 1 6; do
    name=raw-quad.dng
    [ "$orientation" = 6 ] && name=raw-exif6.dng
    python3 - formats/preview.jpg "formats/$name" "$orientation" <<'PY'
import struct, sys
preview = open(sys.argv[1], 'rb').read()
orientation = int(sys.argv[3])
make = b'Testcam\0'
strip = bytes([128] * 36)
def entry(tag, kind, count, value):
    return struct.pack('<HHI', tag, kind, count) + value
def short(v): return struct.pack('<HH', v, 0)
def long_(v): return struct.pack('<I', v)
ifd0_at, n0, n1 = 8, 13, 3
ifd1_at = ifd0_at + 2 + 12 * n0 + 4
make_at = ifd1_at + 2 + 12 * n1 + 4
strip_at = make_at + len(make)
preview_at = strip_at + len(strip)
ifd0 = struct.pack('<H', n0) + b''.join([
    entry(0x00FE, 4, 1, long_(1)),             # a reduced picture
    entry(0x0100, 3, 1, short(4)), entry(0x0101, 3, 1, short(3)),
    entry(0x0102, 3, 1, short(8)), entry(0x0103, 3, 1, short(1)),
    entry(0x0106, 3, 1, short(2)), entry(0x010F, 2, len(make), long_(make_at)),
    entry(0x0111, 4, 1, long_(strip_at)), entry(0x0112, 3, 1, short(orientation)),
    entry(0x0115, 3, 1, short(3)), entry(0x0116, 3, 1, short(3)),
    entry(0x0117, 4, 1, long_(len(strip))),
    entry(0xC612, 1, 4, bytes([1, 4, 0, 0])),  # DNGVersion 1.4
]) + long_(ifd1_at)
ifd1 = struct.pack('<H', n1) + entry(0x0103, 3, 1, short(6)) + \
    entry(0x0201, 4, 1, long_(preview_at)) + entry(0x0202, 4, 1, long_(len(preview))) + long_(0)
open(sys.argv[2], 'wb').write(b'II*\0' + long_(ifd0_at) + ifd0 + ifd1 + make + strip + preview)
PY
done
rm formats/preview.jpg
