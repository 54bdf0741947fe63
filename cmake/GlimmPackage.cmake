# The Debian package of the suite (CPack's DEB generator): glimmora_<version>_amd64.deb.
# The libraries the programs link are found by dpkg-shlibdeps; what the suite
# loads by itself at run time is listed here: GStreamer's plugins and its
# FluidSynth decoder with a General MIDI sound font (sounds, videos), the
# fonts WMF pictures are drawn with, the PulseAudio client the volume control
# opens, and patchelf, with which CD and USB projects give the copied player
# its library path. Desktop and MIME databases are brought up to date by the
# triggers of desktop-file-utils and shared-mime-info, which watch the folders
# the entries and types are installed to.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glimmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Aldmark)
set(CPACK_PACKAGE_CONTACT "Aldmark <shows@aldmark.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture show player and authoring suite")
set(CPACK_PACKAGE_DESCRIPTION
    "Glimmora plays pictures, folders and prepared picture shows with info texts,\n\
sounds, background music and videos in a skinned show window; shows made on\n\
Windows play unchanged. Montarra makes the shows: thumbnails, settings, picture\n\
order, texts and sounds, test play, a wizard for CD and USB media that play\n\
without an installation, web pages and video files. montarra-cli does the same\n\
from scripts. Password-protected pictures are shown with the Print Screen key\n\
blocked on X11.")
set(CPACK_RESOURCE_FILE_LICENSE ${GLIMM_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://glimmora.aldmark.example)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS /usr/lib/glimmora)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, \
gstreamer1.0-plugins-ugly, gstreamer1.0-libav, gstreamer1.0-pulseaudio, \
timgm6mb-soundfont | fluid-soundfont-gm, fonts-urw-base35, libpulse0, patchelf")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "desktop-file-utils, shared-mime-info, pulseaudio | pipewire-pulse")
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/GlimmPackageNoLdconfig.cmake)
include(CPack)
