#pragma once
// Small helpers shared by the GStreamer encoder and readers.

#include <gst/gst.h>

#include <string>

namespace platform::gst {

/// Starts GStreamer once per process, local files only (see GstRegistryEdits);
/// false (with the reason) when it cannot.
bool Initialise(std::string& error);

/// The first error or end-of-stream on the bus, without waiting; nullptr when
/// there is none. The caller unrefs the message.
GstMessage* PopTrouble(GstElement* pipeline, GstClockTime wait = 0);

/// The text of an error message, with the element that raised it.
std::string ErrorText(GstMessage* message);

/// A file path as a URI for uridecodebin.
std::string FileUri(const std::string& path);

/// Owns a pipeline: stops it and drops it on destruction.
class Pipeline {
public:
    Pipeline() = default;
    explicit Pipeline(GstElement* element) : element_(element) {}
    ~Pipeline() { Reset(); }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;
    void Reset(GstElement* element = nullptr);
    /// Builds the pipeline from its description in place of the one held;
    /// false with GStreamer's reason when an element is missing or misnamed.
    bool Launch(const std::string& description, std::string& error);
    GstElement* get() const { return element_; }
    /// A named element of the pipeline (a new reference; caller unrefs).
    GstElement* Child(const char* name) const;

private:
    GstElement* element_ = nullptr;
};

} // namespace platform::gst
