/*
 * Turns a show's settings and its published media paths into one JSON object, then wraps that JSON
 * as a script. WebShowJson builds the object from the inside out: entries, skin and design first,
 * then the settings around them. WebShowScript works on the finished text alone, so its input must
 * already be valid JSON. Neither function touches the disk or keeps state between calls.
 */
#include "publish/web/WebShowData.h"

#include "kit/core/TextCodec.h"
#include "player/core/WindowGeometry.h"
#include "show/Transition.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace publish {
namespace {

// Show texts are 8-bit: UTF-8 when valid, else Windows-1252.
QString Text(const std::string& bytes) {
    return QString::fromStdString(kit::DecodeForDisplay(bytes));
}

// Paths skip the decoding that Text does, so callers must pass valid UTF-8.
QString Path(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QJsonArray Colour(const player::Rgb& c) {
    return QJsonArray{c.r, c.g, c.b};
}

} // namespace

std::string WebShowJson(const show::CShowParam& settings, const WebShow& web) {
    // Only the skin number and background colour of the settings decide the design.
    const player::DesignChoice design = player::ChooseDesign(settings.skin, settings.bgColor);
    QJsonArray entries;
    for (const WebEntry& e : web.entries) {
        QJsonObject o{{"name", Text(e.name)}, {"info", Text(e.info)}};
        // A video wins over a picture. An entry with neither still gets "picture", as an empty
        // string.
        if (!e.video.empty())
            o["video"] = Path(e.video);
        else
            o["picture"] = Path(e.picture);
        // Both sides must be positive, otherwise neither key is written.
        if (e.width > 0 && e.height > 0) {
            o["width"] = e.width;
            o["height"] = e.height;
        }
        if (!e.sound.empty()) {
            o["sound"] = Path(e.sound);
            // Any class other than 'B' goes out as "A".
            o["soundClass"] = e.soundClass == 'B' ? "B" : "A";
        }
        entries.append(o);
    }
    QJsonArray frame;
    for (const std::string& piece : web.skin.frame)
        frame.append(Path(piece));
    QJsonObject buttons;
    // Keyed by action, so a second button with the same action replaces the first.
    for (const WebSkinButton& b : web.skin.buttons)
        buttons[QString::fromStdString(b.action)] = QJsonArray{Path(b.normal), Path(b.pressed)};
    const QJsonObject skin{
        {"frame", frame},
        {"buttons", buttons},
        {"speaker", QJsonArray{Path(web.skin.speakerOn), Path(web.skin.speakerMuted)}},
    };
    // A negative timer becomes 60 while 0 is kept; a transition of 13 becomes 0, and a motion of 3
    // becomes 0.
    const QJsonObject show{
        {"title", Text(settings.title)},
        {"copyright", Text(settings.cpr)},
        {"timer", settings.timer < 0 ? 60 : settings.timer},
        {"wrap", settings.wrap != 0},
        // Settings out of range go to the page as their defaults.
        {"transition",
         settings.transition >= 0 && settings.transition <= 12 ? settings.transition : 0},
        {"transTime", show::TransitionMs(settings) > 0 ? show::TransitionMs(settings) : 1000},
        {"motion", settings.motion == 1 || settings.motion == 2 ? settings.motion : 0},
        {"autoExit", settings.autoExit != 0},
        {"fullScreen", settings.fullScreen != 0},
        {"sizeRatio", settings.sizeRatio},
        {"width", settings.width},
        {"height", settings.height},
        {"showPath", settings.showPath != 0},
        {"infoWidth", settings.infoWidth},
        {"infoHeight", settings.infoHeight},
        {"infoAutoOpen", settings.infoAutoOpen != 0},
        {"infoTextStopTimer", settings.infoTextStopTimer != 0},
        {"bgsFile", Path(web.bgsFile)},
        {"bgsRepeat", settings.bgsRepeat != 0},
        {"bgsMute", settings.bgsMute != 0},
        {"endPicture", Path(web.endPicture)},
        {"design", QJsonObject{{"number", static_cast<int>(design.design)},
                               {"colour", Colour(design.designColour)},
                               {"background", Colour(design.background)},
                               {"text", Colour(design.textColour)}}},
        {"skin", skin},
        {"entries", entries},
    };
    return QJsonDocument(show).toJson(QJsonDocument::Indented).toStdString();
}

std::string WebShowScript(const std::string& json) {
    // '<' appears in JSON only inside strings; escaping it keeps any "</script"
    // of a show text inert should the data ever be placed inside a page.
    std::string script = "window.glimmShowData = ";
    for (char c : json) {
        if (c == '<')
            script += "\\u003c";
        else
            script += c;
    }
    // Qt's indented JSON ends in a line feed; dropping it puts the semicolon right after the
    // closing brace.
    while (!script.empty() && script.back() == '\n')
        script.pop_back();
    script += ";\n";
    return script;
}

} // namespace publish
