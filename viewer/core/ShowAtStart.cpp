/*
 * Runs the command line, document and start rules in sequence on local objects, each step feeding
 * the next, and returns copies of the resulting record and show folder.
 */
#include "viewer/core/ShowAtStart.h"

#include "kit/core/Messages.h"
#include "viewer/core/CGlimmorCommandLineInfo.h"
#include "viewer/core/CGlimmorDoc.h"
#include "viewer/core/StartRule.h"

namespace viewer {

std::optional<StartingShow> ShowAtStart(const std::vector<std::string>& arguments) {
    ViewerState state;
    const StartPlan plan = ApplyCommandLine(state, CGlimmorCommandLineInfo::Parse(arguments));
    CGlimmorDoc document;
    // A failed read shows up only as the empty result.
    kit::SilentMessages silent;
    if (plan.openShowFile) {
        if (!document.OnOpenDocument(plan.showFilePath, state, silent))
            return std::nullopt;
    } else {
        document.OnNewDocument(state);
    }
    // This has to follow the document step, which settles `record.loaded`.
    const StartAction action =
        DecideStart(state.playRequest, document.record.loaded, state.pictureSwitch);
    if (action.command == 0)
        return std::nullopt;
    ApplyStartAction(document.record, action, state.currentPath);
    return StartingShow{document.record, state.showFolder};
}

} // namespace viewer
