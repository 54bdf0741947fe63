/*
 * Shows the messages shared by the list editing code, fetching each text by its number from the
 * Montarra string table and handing it with an icon to the caller's message object.
 */
#include "authoring/edit/EditMessages.h"

#include "kit/core/Messages.h"
#include "kit/core/StringTable.h"

namespace authoring {
namespace {

constexpr int kOutsideListFolderText = 102;
constexpr int kCannotOpenText = 202;
constexpr int kCannotWriteText = 230;

std::string Text(int id) {
    return kit::StringTable(kit::Program::Montarra).Text(id);
}

} // namespace

void ShowOutsideListFolder(kit::Messages& messages) {
    messages.ShowOk(Text(kOutsideListFolderText), kit::MessageIcon::Warning);
}

void ShowCannotOpen(kit::Messages& messages, const std::string& path) {
    // The table text is the format string and the path its only argument, so this text may hold
    // one string placeholder at most.
    messages.ShowOk(kit::Printf(Text(kCannotOpenText).c_str(), path.c_str()),
                    kit::MessageIcon::Warning);
}

void ShowCannotWrite(kit::Messages& messages, const std::string& path) {
    messages.ShowOk(kit::Printf(Text(kCannotWriteText).c_str(), path.c_str()),
                    kit::MessageIcon::Error);
}

} // namespace authoring
