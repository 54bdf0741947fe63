#pragma once
// The suite's edits of GStreamer's registry, made once per program before
// its first pipeline: every pipeline of the process (the media backend's
// players and probes, the publishers' readers, transcoders and discoverers)
// finds its elements there, so one edit holds them all.
//
// Media plays local files only. A show is untrusted: a "sound" may be an
// HLS or DASH playlist, or a stream description, naming addresses on the
// network (and an ID3 tag in front lets it pass for an MP3), and GStreamer
// follows such references by itself: the adaptive demuxers and the SDP
// demuxer create their sources from the URIs they read. So every element of
// the network class, every adaptive demuxer and every element that opens
// URIs other than local files is taken out of the registry: no pipeline can
// make one, by name, by URI or by autoplugging, and a file that needs one is
// an unplayable file. Lowering ranks would not do: ranks only steer
// autoplugging, while gst_element_factory_make and gst_element_make_from_uri
// (what the demuxers call) ignore them. A plugin loaded later registers its
// elements again; those are taken out as they come.
//
// The PulseAudio device provider is hidden from the media backend's device
// monitor. The backend watches the audio devices through a GStreamer device
// monitor for as long as the program runs, and the PulseAudio provider
// behind it (GStreamer 1.22) asks the sound server for details on every
// event it hears, including every stream that starts, changes or ends, and
// never releases those requests: each sound or movie played left half a
// kilobyte to a kilobyte behind for good. Without the provider the backend
// makes its sound server sink without naming a device: it plays on the
// server's default output, the one the show plays on anyway (the default
// QAudioOutput device), and follows the default when the server's outputs
// come and go.

#include <string>

typedef struct _GstElementFactory GstElementFactory;

namespace platform {

class GstRegistryEdits {
public:
    /// Starts GStreamer and makes the edits; call before the first media
    /// object or pipeline exists. Once per program, later calls only report
    /// the first one's outcome: false (with the reason) when GStreamer cannot
    /// start.
    static bool Install(std::string* error = nullptr);

    /// Whether the suite never uses an element of this factory: one that
    /// reaches the network, fetches what a file names, or opens URIs other
    /// than local files.
    static bool Refused(GstElementFactory* factory);
};

} // namespace platform
