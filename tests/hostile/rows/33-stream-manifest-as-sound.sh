# DASH manifests naming media on a web server, as a class B picture sound
# (hello.wav) and behind an ID3 tag as the background sound (music.mp2), and
# an HLS playlist behind a RIFF WAVE header (passes a WAVE first-bytes check)
# as a class A sound: played and published, nothing is fetched and the show
# goes on.
start_request_logger
jpeg show/a.jpg 64x48 'rgb(200,40,40)'
jpeg show/b.jpg 64x48 'rgb(40,200,40)'
stream_manifest show/hello.wav dash
stream_manifest show/music.mp2 dash id3
stream_manifest show/riff.wav hls riff
(cd show && "$cli" list-write --yes pictures.txt 'a.jpg;[SOUND]=hello.wav;[SOUNDTYPE]=B' \
    'b.jpg;[SOUND]=riff.wav;[SOUNDTYPE]=A' >/dev/null &&
    "$cli" show-write show.ini IMAGEINFO=pictures.txt IMAGEINFOTYPE=2 TIMER=1 AUTOEXIT=1 \
        WRAP=0 SHOWERROR=0 BGS_FILE=music.mp2 >/dev/null)

glimmora_runs_out show/show.ini 60
no_requests "from Glimmora"
publishers_refuse_or_go_on show/show.ini '(hello|riff)\.wav|music\.mp2'
no_requests "from publish-web or render"
check_victims
