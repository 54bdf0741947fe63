#include "authoring/edit/RunEditShow.h"

#include "authoring/core/CMontarraDoc.h"
#include "authoring/core/EditShowOpening.h"
#include "authoring/edit/CEditShowSheet.h"
#include "authoring/edit/EditMessages.h"

namespace authoring {
bool RunEditShow(QWidget* parent, CMontarraDoc& doc, AuthoringServices& services) {
    std::string error;
    const std::optional<EditShowPreparation> prepared =
        PrepareEditShow(doc.settings, *services.messages, &error);
    if (!prepared) {
        if (!error.empty())
            ShowCannotWrite(*services.messages, error);
        return false;
    }
    // A converted show that could not be written to its settings file yet
    // must not be closed without the question to save it.
    if (prepared->converted && !prepared->settingsWritten)
        doc.modified = true;

    CEditShowSheet sheet(services, parent);
    const bool ok = sheet.Run(prepared->listPath, prepared->showFolder, doc.settings.opt2);
    if (!ok && !prepared->converted)
        return false;
    // The summary shows what the file now holds: after a declined overwrite
    // question that is the old list, not the edits.
    show::PlayList onDisk;
    onDisk.LoadListFile(sheet.session().listPath());
    doc.FillPictureLines(onDisk);
    return true;
}

} // namespace authoring
