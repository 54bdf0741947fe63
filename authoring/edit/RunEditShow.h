#pragma once
// Edit Show (command 32804) for the show of a document.

#include "authoring/shared/AuthoringServices.h"

class QWidget;

namespace authoring {

class CMontarraDoc;

/// Makes sure the show has an image list (asking to turn a picture or folder
/// show into one), runs the editing sheet on it and, when the list may have
/// changed, refills the document's picture lines from the list file. True
/// when the picture lines were refilled: the show view then repaints.
bool RunEditShow(QWidget* parent, CMontarraDoc& doc, AuthoringServices& services);

} // namespace authoring
