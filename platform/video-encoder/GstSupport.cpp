/*
 * Starts GStreamer, builds and owns pipelines, and turns bus messages and file paths into plain
 * values, so that callers handle few GLib objects themselves.
 */
#include "platform/video-encoder/GstSupport.h"

#include "platform/media/GstRegistryEdits.h"

namespace platform::gst {

bool Initialise(std::string& error) {
    // With the registry's edits: the readers decode the show's own files.
    return GstRegistryEdits::Install(&error);
}

GstMessage* PopTrouble(GstElement* pipeline, GstClockTime wait) {
    GstBus* bus = gst_element_get_bus(pipeline);
    // Messages of other types are dropped while popping, and a wait of 0 returns at once.
    GstMessage* message = gst_bus_timed_pop_filtered(
        bus, wait, static_cast<GstMessageType>(GST_MESSAGE_ERROR | GST_MESSAGE_EOS));
    gst_object_unref(bus);
    return message;
}

std::string ErrorText(GstMessage* message) {
    if (!message || GST_MESSAGE_TYPE(message) != GST_MESSAGE_ERROR)
        return {};
    GError* error = nullptr;
    gchar* debug = nullptr;
    gst_message_parse_error(message, &error, &debug);
    std::string text = error ? error->message : "unknown error";
    g_clear_error(&error);
    g_free(debug);
    return text;
}

std::string FileUri(const std::string& path) {
    GError* failure = nullptr;
    // A relative path is made absolute here; when the conversion fails the caller gets an empty
    // string.
    gchar* uri = gst_filename_to_uri(path.c_str(), &failure);
    g_clear_error(&failure);
    std::string text = uri ? uri : std::string();
    g_free(uri);
    return text;
}

void Pipeline::Reset(GstElement* element) {
    // An element must reach the NULL state before its last reference goes; this also ends its
    // streaming threads.
    if (element_) {
        gst_element_set_state(element_, GST_STATE_NULL);
        gst_object_unref(element_);
    }
    element_ = element;
}

bool Pipeline::Launch(const std::string& description, std::string& error) {
    GError* failure = nullptr;
    GstElement* pipeline = gst_parse_launch(description.c_str(), &failure);
    // The parser can report an error and still return a partial pipeline, which is dropped here;
    // the pipeline already held stays untouched.
    if (failure) {
        error = failure->message;
        g_clear_error(&failure);
        if (pipeline)
            gst_object_unref(pipeline);
        return false;
    }
    Reset(pipeline);
    return true;
}

GstElement* Pipeline::Child(const char* name) const {
    return element_ ? gst_bin_get_by_name(GST_BIN(element_), name) : nullptr;
}

} // namespace platform::gst
