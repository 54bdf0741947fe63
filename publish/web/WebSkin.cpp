/*
 * Unpacks the pictures of one player design from the program's Qt resources into a web folder and
 * records their relative paths for the page. WriteWebSkin registers the resources, creates the
 * folder, chooses the design and then sends the frame pieces, both states of the bar buttons and
 * the speaker pictures through CopyArt. The first picture that fails ends the work with false;
 * files already written and entries already in `out` stay.
 */
#include "publish/web/WebSkin.h"

#include "player/core/PlayerCommands.h"
#include "player/core/WindowGeometry.h"
#include "show/AtomicFile.h"

#include <QFile>

#include <array>
#include <filesystem>

// Q_INIT_RESOURCE declares an external function, so it must be expanded outside any namespace,
// hence this global helper.
static void InitSkinResources() {
    Q_INIT_RESOURCE(web_skin);
}

namespace publish {
namespace {

// The bar's buttons in the player's order, with the page's command names.
// The minimise slot, which a page has no use for, becomes full screen.
struct BarButton {
    int id;
    const char* action;
};
// The size follows the player's bar: a surplus row does not compile, but a missing one would leave
// a null action, from which WriteWebSkin builds a std::string.
constexpr std::array<BarButton, player::kBarButtons.size()> kButtons{{
    {player::cmd::kFirst, "first"},
    {player::cmd::kBackward, "previous"},
    {player::cmd::kStop, "stop"},
    {player::cmd::kForward, "next"},
    {player::cmd::kLast, "last"},
    {player::cmd::kInfo, "toggleInfo"},
    {player::cmd::kMinimize, "fullscreen"},
    {player::cmd::kCancel, "exit"},
}};

bool CopyArt(int number, const std::string& folder, std::string& written, std::string& error) {
    QFile art(QStringLiteral(":/publish/web/skin/%1.png").arg(number));
    if (!art.open(QIODevice::ReadOnly)) {
        error = "The skin picture " + std::to_string(number) + " is missing from the program";
        return false;
    }
    const QByteArray bytes = art.readAll();
    // Relative to the web folder and set before the write, so `written` holds a path even when the
    // write fails.
    written = "media/skin/" + std::to_string(number) + ".png";
    // The web folder is private while it is written.
    return show::WriteFileAtomically(folder + "/" + written,
                                     std::string_view(bytes.constData(), bytes.size()), &error,
                                     {show::NewFileAccess::OwnerOnly});
}

} // namespace

bool WriteWebSkin(const std::string& folder, int skin, unsigned bgColor, WebSkin& out,
                  std::string& error) {
    InitSkinResources();
    std::error_code ec;
    std::filesystem::create_directories(folder + "/media/skin", ec);
    const player::DesignChoice design = player::ChooseDesign(skin, bgColor);
    out = WebSkin();
    if (design.HasFrame()) {
        for (int piece = 0; piece < player::kFramePieces; ++piece) {
            std::string path;
            if (!CopyArt(player::FrameBitmap(design.design, static_cast<player::FramePiece>(piece)),
                         folder, path, error))
                return false;
            out.frame.push_back(path);
        }
    }
    for (const BarButton& b : kButtons) {
        const player::ButtonBitmaps art =
            player::ButtonBitmap(kit::Program::Glimmora, design.buttonSet, b.id);
        WebSkinButton button{b.action, {}, {}};
        if (!CopyArt(art.normal, folder, button.normal, error) ||
            !CopyArt(art.pressed, folder, button.pressed, error))
            return false;
        out.buttons.push_back(button);
    }
    const player::ButtonBitmaps speaker = player::SpeakerBitmaps(design.buttonSet);
    return CopyArt(speaker.normal, folder, out.speakerOn, error) &&
           CopyArt(speaker.pressed, folder, out.speakerMuted, error);
}

} // namespace publish
