#!/usr/bin/env bash
# Draws the built-in pictures with ImageMagick. The results are committed;
# run this again only to change them. Names are type + resource number.
set -euo pipefail
cd "$(dirname "$0")"

font=/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf
plain=(-strip -define png:exclude-chunks=date,time +set date:create +set date:modify)

# 144: player About box, 32 x 32. A framed landscape: sky, sun and hills.
convert -size 32x32 xc:'#1e3c78' \
    -fill '#6fa8dc' -draw 'rectangle 3,3 28,28' \
    -fill '#ffd966' -draw 'circle 21,10 24,10' \
    -fill '#38761d' -draw 'polygon 3,28 3,20 11,14 19,22 28,16 28,28' \
    "${plain[@]}" GIF:gif144.gif

# 157: authoring About box, 32 x 32. A picture sheet with a pencil across it.
convert -size 32x32 xc:'#f3f3f3' \
    -fill white -stroke '#444444' -draw 'rectangle 4,2 24,28' \
    -stroke none -fill '#6fa8dc' -draw 'rectangle 7,5 21,15' \
    -fill '#38761d' -draw 'polygon 7,15 12,10 16,13 21,8 21,15' \
    -fill '#cc4125' -draw 'polygon 13,29 27,15 30,18 16,32' \
    -fill '#f6b26b' -draw 'polygon 13,29 16,32 11,32' \
    "${plain[@]}" GIF:gif157.gif

# 243: shown when a test play finds no picture, 320 x 240.
convert -size 320x240 xc:'#404040' \
    -fill '#5a5a5a' -draw 'rectangle 40,30 280,170' \
    -stroke '#a0a0a0' -strokewidth 3 -draw 'line 40,30 280,170' -draw 'line 280,30 40,170' \
    -stroke none -fill white -font "$font" -pointsize 22 \
    -gravity south -annotate +0+30 'No picture found' \
    "${plain[@]}" GIF:gif243.gif

# 254: preview of a video entry in the editing sheet, 160 x 120: a film
# strip with perforations and a play mark.
holes=()
for x in $(seq 6 16 150); do
    holes+=(-draw "rectangle $x,5 $((x + 8)),13" -draw "rectangle $x,106 $((x + 8)),114")
done
convert -size 160x120 xc:'#202020' \
    -fill '#d9d9d9' "${holes[@]}" \
    -fill '#6fa8dc' -draw 'rectangle 10,22 150,98' \
    -fill white -draw 'polygon 68,40 68,80 100,60' \
    "${plain[@]}" GIF:gif254.gif

# 148: stands for every video among the thumbnails, 88 x 88, 16 colours.
holes=()
for y in $(seq 4 12 80); do
    holes+=(-draw "rectangle 4,$y 10,$((y + 6))" -draw "rectangle 77,$y 83,$((y + 6))")
done
convert -size 88x88 xc:black \
    -fill white "${holes[@]}" \
    -fill '#0000ff' -draw 'rectangle 16,8 71,79' \
    -fill '#ffff00' -draw 'polygon 34,28 34,60 58,44' \
    -colors 16 -type Palette "${plain[@]}" BMP3:bmp148.bmp

# 245: the Loading window's picture, 32 x 32: an hourglass.
convert -size 32x32 xc:white \
    -fill '#1e3c78' -draw 'rectangle 6,2 25,5' -draw 'rectangle 6,26 25,29' \
    -fill '#ffd966' -stroke '#1e3c78' -draw 'polygon 8,6 23,6 16,16 23,25 8,25 16,16' \
    -stroke none -fill '#b45f06' -draw 'polygon 11,21 20,21 22,25 9,25' \
    -type TrueColor "${plain[@]}" BMP3:bitmap245.bmp

# 214: the show wizard's picture beside every page, 96 x 144: a stack of
# pictures in front of a disc, on an evening sky.
convert -size 96x144 gradient:'#1e3c78'-'#6fa8dc' \
    -fill '#d9d9d9' -stroke '#7f7f7f' -draw 'circle 60,46 60,6' \
    -stroke none -fill '#bfbfbf' -draw 'circle 60,46 60,22' \
    -fill '#f3f3f3' -draw 'circle 60,46 60,36' \
    -fill '#1e3c78' -draw 'circle 60,46 60,42' \
    -stroke '#444444' -fill white -draw 'rectangle 12,70 70,112' \
    -stroke none -fill '#6fa8dc' -draw 'rectangle 16,74 66,100' \
    -fill '#ffd966' -draw 'circle 56,80 59,80' \
    -fill '#38761d' -draw 'polygon 16,100 16,92 30,82 44,94 66,86 66,100' \
    -stroke '#444444' -fill white -draw 'rectangle 26,96 84,138' \
    -stroke none -fill '#f6b26b' -draw 'rectangle 30,100 80,126' \
    -fill '#cc4125' -draw 'circle 44,110 50,110' \
    -fill '#b45f06' -draw 'polygon 30,126 46,114 60,122 80,108 80,126' \
    -type TrueColor "${plain[@]}" BMP3:bitmap214.bmp
