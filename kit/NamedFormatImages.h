#pragma once
// Pictures of the programs' own resources, read by the handler their format
// names and by nothing else.
//
// Left to find a handler itself, QImageReader asks every installed image
// plugin in turn whether it reads the format, and asking loads the plugin: the
// first PNG of a program would load the WebP, MNG, TIFF and other plugins with
// their libraries, a few milliseconds before the first window and a few
// megabytes for the rest of the run. Glimmora's start and a show of
// pictures need none of them.

#include <QPixmap>
#include <QProxyStyle>
#include <QString>

namespace kit {

/// The PNG at `path` (a resource or a file); null when it cannot be read.
QPixmap LoadPng(const QString& path);

/// The application's style, with the tool bar's extension arrows read as
/// above (a tool bar makes its arrow button as it is built, long before it
/// shows it). Everything else is the style's own.
class NamedFormatIconStyle : public QProxyStyle {
public:
    /// Over the style the application would use.
    NamedFormatIconStyle();

    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

/// Installs NamedFormatIconStyle; call right after the QApplication is made.
void UseNamedFormatIconStyle();

} // namespace kit
