# Videos in the list that are HLS playlists naming segments on a web server
# (clip.avi as the file is, clip.mpg behind an ID3 tag): the player's video
# window fails them and the show goes on to its end, the publishers leave
# them out or refuse them by name; nothing is fetched.
start_request_logger
jpeg show/a.jpg 64x48 'rgb(200,40,40)'
jpeg show/b.jpg 64x48 'rgb(40,200,40)'
stream_manifest show/clip.avi hls
stream_manifest show/clip.mpg hls id3
(cd show && "$cli" list-write --yes pictures.txt a.jpg clip.avi clip.mpg b.jpg >/dev/null &&
    "$cli" show-write show.ini IMAGEINFO=pictures.txt IMAGEINFOTYPE=2 TIMER=1 AUTOEXIT=1 \
        WRAP=0 SHOWERROR=0 BGS_FILE= >/dev/null)

glimmora_runs_out show/show.ini 90
no_requests "from Glimmora"
publishers_refuse_or_go_on show/show.ini 'clip\.(avi|mpg)'
no_requests "from publish-web or render"
check_victims
