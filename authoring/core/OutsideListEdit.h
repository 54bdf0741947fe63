#pragma once
// An image list changed outside Montarra (in a text editor) no longer fits
// its check line, and every later play would call it damaged. Montarra asks
// whether the change is the user's own, and then writes the list again with
// a check line that fits.

#include "kit/core/Messages.h"

#include <string>

namespace authoring {

enum class OutsideListEdit {
    None,     ///< the list fits its check line, is a list of lists, or cannot be read
    Accepted, ///< Yes: written again with a new check line, the old file kept as ".bak"
    Declined, ///< No: the file stays as it is
    Failed,   ///< Yes, but the file could not be written (`error` says why)
};

/// The question asked about `listPath` when its check line does not fit.
std::string OutsideListEditQuestion(const std::string& listPath);

/// Checks the list `listPath` (relative names from `showFolder`) and, when
/// it was changed outside Montarra, asks with OutsideListEditQuestion.
OutsideListEdit OfferToAcceptOutsideEdit(const std::string& listPath, const std::string& showFolder,
                                         const std::string& showPassword, kit::Messages& messages,
                                         std::string* error = nullptr);

} // namespace authoring
