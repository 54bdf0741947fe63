/*
 * Connects the windows of the editing, settings and wizard areas to the callbacks the application
 * calls. The lambdas hold a reference to the caller's service table, not a copy, so they see later
 * changes to it and must not be called after it is gone.
 */
#include "authoring/app/MontarraWindows.h"

#include "authoring/edit/CEditShowSheet.h"
#include "authoring/edit/ImageListBuilderDlg.h"
#include "authoring/edit/RunEditShow.h"
#include "authoring/settings/CShowConfigurator.h"
#include "authoring/wizard/CProjWizard.h"
#include "kit/core/ProgramFolder.h"

namespace authoring {

// Messages and dialogs must be set beforehand, since both are dereferenced here at once.
void WireWindows(AuthoringServices& services) {
    services.buildImageList = MakeImageListBuilder(*services.messages, *services.dialogs);
    services.editImageList = [&services](QWidget* parent, const std::string& listPath,
                                         const std::string& showFolder,
                                         const std::string& showPassword) {
        CEditShowSheet sheet(services, parent);
        // An accepted sheet that wrote no list counts as false.
        return sheet.Run(listPath, showFolder, showPassword) && sheet.listWritten();
    };
}

AuthoringWindows MakeWindows(AuthoringServices& services) {
    AuthoringWindows windows;
    windows.editSettings = [&services](QWidget* parent, show::CShowParam& settings) {
        return EditShowSettings(parent, services, settings).accepted;
    };
    windows.editShow = [&services](QWidget* parent, CMontarraDoc& doc) {
        RunEditShow(parent, doc, services);
    };
    windows.wizard = [&services](QWidget* parent, const std::string& startFolder,
                                 show::CShowParam& settings) -> std::optional<std::string> {
        const WizardOutcome outcome =
            RunProjWizard(parent, startFolder, settings, services, kit::ProgramFolder());
        // Both checks are needed: a finished wizard without a saved file also yields nothing.
        if (!outcome.finished || outcome.savedFile.empty())
            return std::nullopt;
        return outcome.savedFile;
    };
    return windows;
}

} // namespace authoring
