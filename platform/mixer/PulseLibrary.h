#pragma once
// libpulse, loaded when the mixer first opens rather than with the program:
// the show window's volume control opens it after the window is up, and a
// machine without PulseAudio's client library still plays shows (the
// controls then stay without effect, as without a sound server).

#include <pulse/pulseaudio.h>

namespace mixer {

// The functions the mixer calls, each under its own name.
#define GLIMM_PULSE_FUNCTIONS(X)                                                                   \
    X(pa_threaded_mainloop_new)                                                                    \
    X(pa_threaded_mainloop_free)                                                                   \
    X(pa_threaded_mainloop_start)                                                                  \
    X(pa_threaded_mainloop_stop)                                                                   \
    X(pa_threaded_mainloop_lock)                                                                   \
    X(pa_threaded_mainloop_unlock)                                                                 \
    X(pa_threaded_mainloop_get_api)                                                                \
    X(pa_context_new)                                                                              \
    X(pa_context_unref)                                                                            \
    X(pa_context_connect)                                                                          \
    X(pa_context_disconnect)                                                                       \
    X(pa_context_errno)                                                                            \
    X(pa_context_get_state)                                                                        \
    X(pa_context_set_state_callback)                                                               \
    X(pa_context_set_subscribe_callback)                                                           \
    X(pa_context_subscribe)                                                                        \
    X(pa_context_get_server_info)                                                                  \
    X(pa_context_get_sink_info_by_name)                                                            \
    X(pa_context_get_sink_info_by_index)                                                           \
    X(pa_context_set_sink_volume_by_index)                                                         \
    X(pa_context_set_sink_mute_by_index)                                                           \
    X(pa_operation_unref)                                                                          \
    X(pa_cvolume_set)                                                                              \
    X(pa_cvolume_max)

struct PulseLibrary {
#define GLIMM_PULSE_MEMBER(name) decltype(&::name) name = nullptr;
    GLIMM_PULSE_FUNCTIONS(GLIMM_PULSE_MEMBER)
#undef GLIMM_PULSE_MEMBER

    /// The library with every function found, loaded on the first call from
    /// any thread; nullptr when it is missing or incomplete.
    static const PulseLibrary* Get();
};

} // namespace mixer
