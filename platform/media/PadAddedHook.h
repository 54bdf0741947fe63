#pragma once
// A hook on every element's "pad-added" signal, run in the announcing thread
// before any handler connected to the signal: the media backend's decoders
// are reached this way, as the backend does not hand its pipelines out.

#include <glib-object.h>

namespace platform {

/// Installs `hook` for the life of the program (GStreamer is started first).
void AddPadAddedHook(GSignalEmissionHook hook);

/// The element a pad-added hook was called for, when it is the backend's URI
/// decoder (the element that announces a file's streams); null otherwise.
GObject* UriDecoderOf(guint count, const GValue* values);

} // namespace platform
