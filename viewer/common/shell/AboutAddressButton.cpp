/*
 * Builds a push button whose click hands a stored address to a launcher made for that click.
 */
#include "viewer/common/shell/AboutAddressButton.h"

#include "viewer/common/shell/CShellLauncher.h"

#include <QPushButton>

namespace common {

QPushButton* AddAddressButton(QWidget* box, int id, const QString& text, std::string target,
                              kit::Messages& messages, ShellPlatform* shell) {
    auto* button = new QPushButton(text, box);
    button->setObjectName(QString::number(id));
    // `messages` is held by reference and `shell` as a bare pointer, so what they refer to must
    // outlive `box`.
    QObject::connect(button, &QPushButton::clicked, box,
                     [&messages, shell, target = std::move(target)] {
                         CShellLauncher launcher(messages, shell);
                         launcher.Open(target);
                     });
    return button;
}

} // namespace common
