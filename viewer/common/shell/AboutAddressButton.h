#pragma once
// The address buttons of both programs' About boxes: a button that shows an
// address and opens it with the desktop's program for it, failures reported
// as CShellLauncher reports them.

#include <QString>

#include <string>

class QPushButton;
class QWidget;

namespace kit {
class Messages;
}

namespace common {

class ShellPlatform;

/// A button on `box`, named by its control number `id`, showing `text`; a
/// click opens `target` (a web address, or "mailto:" and a mail address).
QPushButton* AddAddressButton(QWidget* box, int id, const QString& text, std::string target,
                              kit::Messages& messages, ShellPlatform* shell);

} // namespace common
