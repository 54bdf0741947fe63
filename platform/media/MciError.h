#pragma once
// Error codes of the media command layer and their texts. Codes are what a
// command returns; 0 is success.

#include <string>

namespace platform {

enum MciError : int {
    kMciOk = 0,
    kMciUnrecognizedCommand = 261,
    kMciUnrecognizedKeyword = 259,
    kMciMissingDeviceName = 260,
    kMciMissingParameter = 263,
    kMciBadNumber = 264,
    kMciUnknownDevice = 265,
    kMciDeviceAlreadyOpen = 266,
    kMciAliasInUse = 267,
    kMciFileNotFound = 275,
    kMciUnsupportedFunction = 274,
    kMciUnknownParent = 280,
    kMciCannotReadMedia = 296,
    kMciMissingDecoder = 297,
    kMciMediaTimeout = 298,
    kMciOpenInterrupted = 299,
    kMciNoMediaBackend = 300,
};

/// The text shown for an error code; an unknown code gets a generic text.
std::string MciErrorText(int code);

} // namespace platform
