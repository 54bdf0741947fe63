/*
 * Chooses from three flags whether a show starts and with which command, then applies that choice
 * to the settings record. It also computes the window position and the exit condition.
 */
#include "viewer/core/StartRule.h"

namespace viewer {

StartAction DecideStart(bool playRequest, bool loaded, bool pictureSwitch) {
    if (playRequest && loaded)
        return {.centre = true, .command = command::kStartShow};
    if (playRequest)
        return {.centre = true, .setDefaults = true, .command = command::kStartShowMarkUnchanged};
    // A loaded document without a play request starts nothing, so `pictureSwitch` counts only when
    // both other flags are false.
    if (loaded)
        return {};
    if (pictureSwitch)
        return {.centre = true,
                .setDefaults = true,
                .pictureFromCurrentPath = true,
                .command = command::kStartShowMarkUnchanged};
    return {.centre = true, .setDefaults = true, .command = command::kStartShowMarkUnchanged};
}

void ApplyStartAction(show::CShowParam& record, const StartAction& action,
                      const std::string& currentPath) {
    // The defaults must come first, or they would overwrite the picture set below.
    if (action.setDefaults)
        record.SetDefaults();
    if (action.pictureFromCurrentPath) {
        record.imageInfo = currentPath;
        record.imageInfoType = 0;
        record.timer = 0;
    }
}

Position CentredPosition(int desktopWidth, int desktopHeight, int windowWidth, int windowHeight) {
    // A window 1025 wide on an 800 wide desktop gives −225 / 2 = −112, left of the edge.
    return {(desktopWidth - windowWidth) / 2, (desktopHeight - windowHeight) / 2};
}

bool ExitAfterShow(int autoExit, int timer, int autoClose) {
    return (autoExit != 0 && timer != 0) || autoClose != 0;
}

} // namespace viewer
