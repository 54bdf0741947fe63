# Picture sounds that are HLS playlists naming segments on a web server
# (hello.wav as the file is, hello.mid behind an ID3 tag that passes a
# first-bytes check): the player goes on past them, class B included, and the
# web publisher and the renderer leave them out or refuse them by name;
# nothing is fetched.
start_request_logger
jpeg show/a.jpg 64x48 'rgb(200,40,40)'
jpeg show/b.jpg 64x48 'rgb(40,200,40)'
jpeg show/c.jpg 64x48 'rgb(40,40,200)'
stream_manifest show/hello.wav hls
stream_manifest show/hello.mid hls id3
(cd show && "$cli" list-write --yes pictures.txt 'a.jpg;[SOUND]=hello.wav;[SOUNDTYPE]=A' \
    'b.jpg;[SOUND]=hello.mid;[SOUNDTYPE]=B' c.jpg >/dev/null &&
    "$cli" show-write show.ini IMAGEINFO=pictures.txt IMAGEINFOTYPE=2 TIMER=1 AUTOEXIT=1 \
        WRAP=0 SHOWERROR=0 BGS_FILE= >/dev/null)

glimmora_runs_out show/show.ini 60
no_requests "from Glimmora"
publishers_refuse_or_go_on show/show.ini 'hello\.(wav|mid)'
no_requests "from publish-web or render"
check_victims
