#!/bin/bash
# Makes the simulated school's pictures and its step video, which are committed beside this
# script: run it again only to change them. Needs Debian's imagemagick, fonts-roboto,
# gstreamer1.0-tools, gstreamer1.0-plugins-base, -good and -ugly.
set -euo pipefail
cd "$(dirname "$0")"
out=seed
mkdir -p "$out"
bold=/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf

# size name -> width x height, as the seed's records name them
declare -A sizes=([large]=1024x768 [regular]=640x480 [small]=320x240 [thumbnail]=160x120)

# A flat picture: background, a card, an emblem and a caption; in few colours so it stays small.
# picture <file stem> <background> <card> <ink> <emblem: block|draw|text|robot|maze|lights|sensor|paper|finish> <caption>
picture() {
    local stem=$1 back=$2 card=$3 ink=$4 emblem=$5 caption=$6 draw
    case $emblem in
    block) draw="roundrectangle 372,200 652,260 14,14 roundrectangle 412,270 692,330 14,14 roundrectangle 372,340 652,400 14,14" ;;
    draw) draw="stroke-width 22 fill none polyline 300,400 400,220 500,400 600,220 700,400" ;;
    text) draw="roundrectangle 330,200 694,410 20,20" ;;
    robot) draw="circle 512,300 512,190 fill $card circle 470,280 470,258 circle 554,280 554,258" ;;
    maze) draw="stroke-width 24 fill none polyline 330,200 330,410 690,410 690,200 430,200 430,320 590,320" ;;
    lights) draw="circle 380,300 380,230 circle 512,300 512,230 circle 644,300 644,230" ;;
    sensor) draw="circle 512,300 512,180 fill $card circle 512,300 512,220 fill $ink circle 512,300 512,260" ;;
    paper) draw="rectangle 392,180 632,420 fill $card rectangle 422,220 602,236 rectangle 422,270 602,286 rectangle 422,320 560,336" ;;
    finish) draw="rectangle 352,200 672,400 fill $card rectangle 352,200 432,266 rectangle 512,200 592,266 rectangle 432,266 512,332 rectangle 592,266 672,332 rectangle 352,332 432,400 rectangle 512,332 592,400" ;;
    esac
    convert -size 1024x768 "xc:$back" -fill "$card" -draw "roundrectangle 80,100 944,668 60,60" \
        -fill "$ink" -stroke "$ink" -draw "$draw" -stroke none \
        -fill "$ink" -font "$bold" -pointsize 80 -gravity south -annotate +0+130 "$caption" \
        -colors 32 "PNG8:/tmp/school-master.png"
    for size in "${!sizes[@]}"; do
        convert /tmp/school-master.png -resize "${sizes[$size]}!" -colors 32 -define png:compression-level=9 \
            -strip "PNG8:$out/$stem-$size.png"
    done
}

# The activities' covers, in the order of the seed.
covers=("Maze Runner:block" "Draw a Square:draw" "Light Show:block" "Text Adventures:text" "Speed Trials:text"
        "Colour Sorter:block" "Robot Dance:block" "Shapes and Angles:draw" "Sensor Detective:text" "Ocean Explorer:block"
        "Countdown Timer:text" "Spiral Art:draw")
palette=("#2E86AB:#F6F5AE:#1B4965" "#E07A5F:#F4F1DE:#3D405B" "#6A4C93:#FFCA3A:#1D1A31" "#1982C4:#EAF4F4:#0B3954"
         "#8AC926:#FFFFFF:#2B4005" "#FF595E:#FFF3E0:#5A1A1C" "#F72585:#FDF0F8:#4A0F2A" "#3A86FF:#FFFBEA:#0B2559"
         "#2A9D8F:#E9F5F2:#12433D" "#0077B6:#CAF0F8:#03045E" "#FB8500:#FFF4E0:#4A2600" "#9B5DE5:#F5EEFF:#2C1248")
for i in "${!covers[@]}"; do
    IFS=: read -r name emblem <<<"${covers[$i]}"
    IFS=: read -r back card ink <<<"${palette[$i]}"
    picture "act-$((i + 1))" "$back" "$card" "$ink" "$emblem" "$name"
done

# The steps' pictures, shared between the lessons.
picture step-robot "#457B9D" "#F1FAEE" "#1D3557" robot "Meet your robot"
picture step-maze "#E76F51" "#FDF2E9" "#264653" maze "Tape a maze"
picture step-lights "#6A4C93" "#F5EEFF" "#FFB703" lights "Lights on"
picture step-sensor "#2A9D8F" "#E9F5F2" "#12433D" sensor "Read the sensors"
picture step-paper "#F4A261" "#FFF8F0" "#6B3E12" paper "Plan on paper"
picture step-finish "#1D3557" "#F1FAEE" "#1D3557" finish "Finish line"

# The programs' pictures, by canvas.
picture program-block "#FFB703" "#FFF8E1" "#023047" block "Blocks"
picture program-draw "#219EBC" "#E8F6FA" "#023047" draw "Draw"
picture program-text "#023047" "#E6EEF2" "#023047" text "Text"

# The people's pictures: a disc with an initial.
for person in Ana:#E63946 Ben:#457B9D Cai:#2A9D8F Dia:#F4A261 Eli:#6A4C93 Tamsin:#1D3557 Pat:#E76F51; do
    IFS=: read -r name colour <<<"$person"
    convert -size 128x128 xc:none -fill "$colour" -draw "circle 64,64 64,2" -fill white -font "$bold" -pointsize 64 \
        -gravity center -annotate +0+4 "${name:0:1}" -colors 32 -strip "PNG8:$out/avatar-${name,,}.png"
done

# The preview of a video on the video site: a play mark.
convert -size 640x360 xc:"#222222" -fill "#E63946" -draw "roundrectangle 250,120 390,240 24,24" -fill white \
    -draw "polygon 300,150 300,210 350,180" -font "$bold" -pointsize 28 -gravity south -annotate +0+40 "Video" \
    -colors 16 -strip "PNG8:$out/video-site.png"

# The step video the school serves itself: four seconds of a bouncing ball, H.264 in MPEG-4, and
# its first frame as the preview.
gst-launch-1.0 -q videotestsrc pattern=ball num-buffers=100 ! video/x-raw,width=320,height=240,framerate=25/1 \
    ! videoconvert ! x264enc bitrate=120 speed-preset=slow ! video/x-h264,profile=baseline ! mp4mux faststart=true \
    ! filesink location="$out/robot-dance.mp4"
gst-launch-1.0 -q videotestsrc pattern=ball num-buffers=1 ! video/x-raw,width=320,height=240 ! videoconvert ! pngenc \
    ! filesink location=/tmp/school-frame.png
convert /tmp/school-frame.png -resize 640x360! -fill "#E63946" -draw "roundrectangle 250,120 390,240 24,24" -fill white \
    -draw "polygon 300,150 300,210 350,180" -font "$bold" -pointsize 28 -gravity south -annotate +0+40 "Robot Dance" \
    -colors 32 -strip "PNG8:$out/robot-dance-preview.png"
rm -f /tmp/school-master.png /tmp/school-frame.png
du -ch "$out"/* | tail -1
