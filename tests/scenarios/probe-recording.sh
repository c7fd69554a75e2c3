#!/bin/sh
# Checks the recording a scenario left in its transcript with ffprobe: an H.264 picture and an AAC sound
# track, and a duration within the bounds given.
#   probe-recording.sh TRANSCRIPT_DIR MIN_SECONDS MAX_SECONDS
set -eu
file="$1/device/cache/recording-1.mp4"
[ -f "$file" ] || { echo "no recording at $file"; exit 1; }
streams=$(ffprobe -v error -show_entries stream=codec_type,codec_name -of csv=p=0 "$file")
echo "$streams"
echo "$streams" | grep -qx 'h264,video' || { echo "no H.264 video stream"; exit 1; }
echo "$streams" | grep -qx 'aac,audio' || { echo "no AAC sound stream"; exit 1; }
duration=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$file")
echo "duration $duration"
awk -v d="$duration" -v lo="$2" -v hi="$3" 'BEGIN { exit !(d >= lo && d <= hi) }' ||
  { echo "duration $duration outside [$2, $3]"; exit 1; }
# The sound is not silence: the microphone's tone peaks well above -40 dB.
peak=$(ffmpeg -hide_banner -nostats -i "$file" -map 0:a -af volumedetect -f null - 2>&1 |
  sed -n 's/.*max_volume: \(-*[0-9.]*\) dB.*/\1/p')
echo "sound peak $peak dB"
awk -v p="$peak" 'BEGIN { exit !(p != "" && p > -40) }' || { echo "the sound track is silent"; exit 1; }
