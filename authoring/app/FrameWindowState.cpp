/*
 * Keeps the frame's layout in the SETTINGS section of the profile: plain integers for the
 * rectangle and the maximised flag, Base64 text for the splitter and toolbar states. Restoring
 * works out a default rectangle, lets stored numbers override it, fits the result to the current
 * monitors and only then applies the flag and the two states. Saving writes the states first, then
 * leaves early when the rectangle is not worth storing, so older numbers stay in the profile.
 */
#include "authoring/app/FrameWindowState.h"

#include "authoring/core/FramePlacement.h"
#include "kit/Profile.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSplitter>

#include <vector>

namespace authoring {
namespace {

const QString kSettings = QStringLiteral("SETTINGS");
const QString kMaximised = QStringLiteral("WNMAX");
const QString kSplitter = QStringLiteral("SPLITTER");
const QString kToolBars = QStringLiteral("TOOLBARS");

WindowRect RectOf(const QRect& rect) {
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

/// Every monitor's area, the primary one first.
std::vector<WindowRect> Screens(bool available) {
    // The primary screen is pushed by itself and skipped in the loop, because restoring takes the
    // front entry as the desktop for the default placement. With no screen at all the list is
    // empty.
    std::vector<WindowRect> screens;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        screens.push_back(RectOf(available ? primary->availableGeometry() : primary->geometry()));
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            screens.push_back(RectOf(available ? screen->availableGeometry() : screen->geometry()));
    return screens;
}

// The profile holds text, so the binary Qt states travel as Base64; an empty string decodes to an
// empty array, which callers take as nothing stored.
QByteArray ReadBytes(const kit::Profile& profile, const QString& value) {
    return QByteArray::fromBase64(profile.ReadString(kSettings, value).toLatin1());
}

void WriteBytes(kit::Profile& profile, const QString& value, const QByteArray& bytes) {
    profile.WriteString(kSettings, value, QString::fromLatin1(bytes.toBase64()));
}

} // namespace

void RestoreFrameState(QMainWindow& frame, QSplitter& splitter, kit::Profile& profile) {
    const std::vector<WindowRect> screens = Screens(true);
    const WindowRect desktop = screens.empty() ? WindowRect{0, 0, 1024, 768} : screens.front();
    WindowRect rect = DefaultFramePlacement(desktop.width, desktop.height);
    // The default is computed from a size alone, so it is moved to where the desktop begins: with
    // a desktop top of 30, a default top of 100 becomes 130. Each number missing from the profile
    // falls back to this rectangle separately.
    rect.left += desktop.left;
    rect.top += desktop.top;
    rect.left = profile.ReadInt(kSettings, QStringLiteral("WNX"), rect.left);
    rect.top = profile.ReadInt(kSettings, QStringLiteral("WNY"), rect.top);
    rect.width = profile.ReadInt(kSettings, QStringLiteral("WNW"), rect.width);
    rect.height = profile.ReadInt(kSettings, QStringLiteral("WNH"), rect.height);
    rect = PlaceOnScreens(rect, screens);
    // Set before the maximised state, so that the window has a normal size to return to.
    frame.setGeometry(rect.left, rect.top, rect.width, rect.height);
    if (profile.ReadInt(kSettings, kMaximised, 0) != 0)
        frame.setWindowState(frame.windowState() | Qt::WindowMaximized);
    if (const QByteArray split = ReadBytes(profile, kSplitter); !split.isEmpty())
        splitter.restoreState(split);
    if (const QByteArray bars = ReadBytes(profile, kToolBars); !bars.isEmpty())
        frame.restoreState(bars);
}

void SaveFrameState(const QMainWindow& frame, const QSplitter& splitter, kit::Profile& profile) {
    WriteBytes(profile, kSplitter, splitter.saveState());
    WriteBytes(profile, kToolBars, frame.saveState());
    // A minimised window has no place worth keeping.
    if (frame.isMinimized())
        return;
    profile.WriteInt(kSettings, kMaximised, frame.isMaximized() ? 1 : 0);
    // While maximised, this is the rectangle the window would return to, not the one filling the
    // screen.
    const WindowRect rect = RectOf(frame.normalGeometry());
    if (!ShouldStorePlacement(rect, Screens(false)))
        return;
    profile.WriteInt(kSettings, QStringLiteral("WNX"), rect.left);
    profile.WriteInt(kSettings, QStringLiteral("WNY"), rect.top);
    profile.WriteInt(kSettings, QStringLiteral("WNW"), rect.width);
    profile.WriteInt(kSettings, QStringLiteral("WNH"), rect.height);
}

} // namespace authoring
