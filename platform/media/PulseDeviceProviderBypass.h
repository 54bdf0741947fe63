#pragma once
// Keeps GStreamer's PulseAudio device provider out of the media backend's
// device monitor.
//
// The backend watches the audio devices through a GStreamer device monitor
// for as long as the program runs, and the PulseAudio provider behind it
// (GStreamer 1.22) asks the sound server for details on every event it
// hears, including every stream that starts, changes or ends, and never
// releases those requests: each sound or movie played left half a kilobyte
// to a kilobyte behind for good. Without the provider the backend makes its
// sound server sink without naming a device: it plays on the server's default
// output, the one the show plays on anyway (the default QAudioOutput device),
// and follows the default when the server's outputs come and go.

namespace platform {

class PulseDeviceProviderBypass {
public:
    /// Starts GStreamer and hides the PulseAudio provider, and the ALSA one it
    /// would have hidden, from every device monitor started from now on; call
    /// before the first media object exists. Once per program, later calls do
    /// nothing.
    static void Install();
};

} // namespace platform
