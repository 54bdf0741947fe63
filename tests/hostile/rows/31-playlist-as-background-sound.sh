# The background sound (BGS_FILE=music.mp2, repeated) is an HLS playlist
# behind an ID3 tag, so it passes for an MPEG audio file by its first bytes:
# the player plays its pictures to the end without it (and does not retry
# it for ever), the publishers leave it out or refuse it by name; nothing is
# fetched.
start_request_logger
jpeg show/a.jpg 64x48 'rgb(200,40,40)'
jpeg show/b.jpg 64x48 'rgb(40,200,40)'
stream_manifest show/music.mp2 hls id3
(cd show && "$cli" list-write --yes pictures.txt a.jpg b.jpg >/dev/null &&
    "$cli" show-write show.ini IMAGEINFO=pictures.txt IMAGEINFOTYPE=2 TIMER=1 AUTOEXIT=1 \
        WRAP=0 SHOWERROR=0 BGS_FILE=music.mp2 BGS_REPEAT=1 BGS_MUTE=0 >/dev/null)

glimmora_runs_out show/show.ini 60
no_requests "from Glimmora"
publishers_refuse_or_go_on show/show.ini 'music\.mp2'
no_requests "from publish-web or render"
check_victims
