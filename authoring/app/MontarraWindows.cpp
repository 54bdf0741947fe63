#include "authoring/app/MontarraWindows.h"

#include "authoring/wizard/CProjWizard.h"
#include "kit/core/ProgramFolder.h"

namespace authoring {

void WireWindows(AuthoringServices& services) {
    (void)services;
}

AuthoringWindows MakeWindows(AuthoringServices& services) {
    AuthoringWindows windows;
    windows.wizard = [&services](QWidget* parent, const std::string& startFolder,
                                 show::CShowParam& settings) -> std::optional<std::string> {
        const WizardOutcome outcome =
            RunProjWizard(parent, startFolder, settings, services, kit::ProgramFolder());
        if (!outcome.finished || outcome.savedFile.empty())
            return std::nullopt;
        return outcome.savedFile;
    };
    return windows;
}

} // namespace authoring
