/*
 * Takes one show from its settings to the end of its modal window. The engine gets settings and
 * folder before it assembles the play list, because names are found from that folder. The window
 * runs only when the list has entries.
 */
#include "player/core/ShowRun.h"

#include "kit/core/ShowPlace.h"
#include "kit/core/StringTable.h"

namespace player {

ShowRunResult RunShowSteps(show::CShowParam& settings, const std::string& showFolder,
                           bool exitAfterShow, ShowEngine& engine, ShowRunHost& host,
                           kit::Messages& messages) {
    ShowRunResult result;
    const PlayerProgram& program = engine.Program();
    const bool loading = program.showsLoadingWindow && settings.loaded;
    if (loading)
        host.ShowLoadingWindow();

    engine.ApplySettings(settings);
    engine.SetPlace(kit::ShowPlace(showFolder));
    host.ApplyGeometry(settings);

    if (settings.IsDamaged()) {
        const kit::StringTable strings(program.program);
        messages.ShowOk(strings.Text(217) + "\n\n" + strings.Text(129), kit::MessageIcon::Error);
        result.damaged = true;
    } else {
        engine.AssemblePlayList(messages);
    }
    if (loading)
        host.CloseLoadingWindow();

    if (!result.damaged && engine.List().GetCount() > 0) {
        result.windowRan = true;
        host.RunWindow(engine);
    }
    // Reached even when the settings were damaged or the list was empty, so the exit is posted
    // without a window having run.
    if (exitAfterShow && program.honoursExitAfterShow) {
        host.PostApplicationExit();
        result.exitPosted = true;
    }
    return result;
}

// With autoExit set, timer 0 and autoClose off this is false; autoClose needs no timer.
bool ExitAfterShowEnds(const show::CShowParam& settings) {
    return (settings.autoExit && settings.timer > 0) || settings.autoClose;
}

} // namespace player
