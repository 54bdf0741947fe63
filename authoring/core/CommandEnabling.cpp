/*
 * Decides from three state flags whether a command can be chosen: nearly all listed commands wait
 * until no thumbnails are being made, and only kStop needs them to be.
 */
#include "authoring/core/CommandEnabling.h"

#include "authoring/core/MontarraCommands.h"

namespace authoring {

bool IsCommandEnabled(int id, const CommandState& state) {
    using namespace command;
    switch (id) {
    case kFileNew:
    case kFileOpen:
    case kFileSave:
    case kAppExit:
    case kQuickFolder:
    case kQuickPicture:
    case kQuickList:
    case kLoadAndStart:
        return !state.running;
    case kEditSettings:
    case kEditShow:
    case kStartShow:
    case kPublishWeb:
    case kPublishVideo:
        return !state.running && state.loaded;
    case kShowThumbnails:
        // A loaded show with an empty picture source can still be edited and started.
        return !state.running && state.loaded && state.hasSource;
    case kStop:
        return state.running;
    default:
        // Save As, the wizard, browser mode, the scrambler, help and About.
        return true;
    }
}

} // namespace authoring
