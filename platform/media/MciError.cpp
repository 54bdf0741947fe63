/*
 * Turns a media error code into an English sentence by a single switch, with no state kept between
 * calls.
 */
#include "platform/media/MciError.h"

#include "kit/core/Messages.h"

namespace platform {

std::string MciErrorText(int code) {
    switch (code) {
    // Success gives an empty string, so an empty result means there is nothing to report, while
    // the other branches return a text.
    case kMciOk:
        return {};
    case kMciUnrecognizedCommand:
        return "The media command is not known.";
    case kMciUnrecognizedKeyword:
        return "The media command contains a word it does not accept.";
    case kMciMissingDeviceName:
        return "The media command names no device.";
    case kMciMissingParameter:
        return "A value is missing from the media command.";
    case kMciBadNumber:
        return "A number in the media command is not valid.";
    case kMciUnknownDevice:
        return "The media device is not open.";
    case kMciDeviceAlreadyOpen:
        return "The video device is already open.";
    case kMciAliasInUse:
        return "A movie with this name is already open.";
    case kMciFileNotFound:
        return "The video file cannot be found.";
    case kMciUnsupportedFunction:
        return "This video cannot be played in the requested way.";
    case kMciUnknownParent:
        return "The window for the video does not exist.";
    case kMciCannotReadMedia:
        return "The video file cannot be read; it may be damaged or of an unknown kind.";
    case kMciMissingDecoder:
        return "No decoder for the compression of this video is installed.";
    case kMciMediaTimeout:
        return "The video did not become ready in time.";
    case kMciOpenInterrupted:
        return "The video was closed while it was being opened.";
    case kMciNoMediaBackend:
        return "Videos cannot be played: the media system is not available.";
    // The parameter is a plain int, so values outside the named codes can arrive. They end here
    // with the number kept in the text, which leaves a trace to follow. A new code without a case
    // of its own also lands here, so add its sentence above when adding the constant.
    default:
        return kit::Printf("Unknown media error %d.", code);
    }
}

} // namespace platform
