#pragma once
// Publishing a saved show as a web folder from Montarra: the warnings a web
// page brings, the password of protected pictures, a progress dialog with
// Cancel and the outcome, for the File menu and the Show Wizard alike.

#include "authoring/shared/AuthoringServices.h"

#include <string>

class QWidget;

namespace authoring {

/// Writes `showFile` as the web folder `target` (new, or an empty folder).
/// True when the folder was written.
bool RunWebPublish(QWidget* parent, const std::string& showFile, const std::string& target,
                   const AuthoringServices& services);

/// The folder a web page goes to for `chosen`: `chosen` itself when it is
/// free or an empty folder, else a new "<show name>-web" folder in it.
std::string WebPublishTarget(const std::string& chosen, const std::string& showFile);

/// Tells that an output is done with "Open folder" and "Play" beside Close,
/// and opens `folder` or plays `playable` (index.html, the video) on the
/// desktop when asked.
void OfferOutput(const AuthoringServices& services, const std::string& text, kit::MessageIcon icon,
                 const std::string& folder, const std::string& playable);

} // namespace authoring
