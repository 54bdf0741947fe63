#include "kit/NamedFormatImages.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QStyleOption>

namespace kit {
namespace {

/// The style's own arrow pictures, at the sizes it offers them.
QIcon ExtensionArrows(const QString& name, std::initializer_list<int> sizes) {
    QIcon icon;
    for (const int size : sizes) {
        const QPixmap pixmap =
            LoadPng(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                        .arg(name)
                        .arg(size));
        if (!pixmap.isNull())
            icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QPixmap LoadPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

NamedFormatIconStyle::NamedFormatIconStyle() : QProxyStyle(QApplication::style()->name()) {}

QIcon NamedFormatIconStyle::standardIcon(StandardPixmap pixmap, const QStyleOption* option,
                                         const QWidget* widget) const {
    QIcon icon;
    if (pixmap == SP_ToolBarHorizontalExtensionButton) {
        const Qt::LayoutDirection direction =
            option ? option->direction : QApplication::layoutDirection();
        icon = ExtensionArrows(direction == Qt::RightToLeft ? QStringLiteral("toolbar-ext-h-rtl")
                                                            : QStringLiteral("toolbar-ext-h"),
                               {8, 16, 32});
    } else if (pixmap == SP_ToolBarVerticalExtensionButton)
        icon = ExtensionArrows(QStringLiteral("toolbar-ext-v"), {5, 10, 20});
    // Another Qt may keep its arrows elsewhere: then its own way.
    return icon.isNull() ? QProxyStyle::standardIcon(pixmap, option, widget) : icon;
}

void UseNamedFormatIconStyle() {
    QApplication::setStyle(new NamedFormatIconStyle);
}

} // namespace kit
