/*
 * Carries out text media commands on a set of open movies. Send parses the line, picks a handler
 * by its verb and returns an error code, writing replies to the caller's string. Open stores a
 * movie in movies_ and loads it, and the later verbs look it up there by name. Remove may move a
 * closed movie to parked_, where DeviceFor finds it for the next open in the same window. Events
 * run during a load, so a close can arrive while Open is still on the stack; that Open then owns
 * the movie.
 */
#include "platform/media/MciSession.h"

#include "kit/core/Ascii.h"
#include "platform/media/MciCommandLine.h"
#include "platform/media/MciError.h"
#include "platform/media/MciMovieDevice.h"
#include "platform/media/MciWindowRegistry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRect>
#include <QVideoWidget>

namespace platform {
namespace {

constexpr std::string_view kVideoDevice = "avivideo";

// Names in movies_ are stored and looked up in this form, so a movie opened as "Film" is also
// found as "FILM".
std::string Key(std::string_view name) {
    return kit::AsciiLower(name);
}

QString FromPath(const std::string& path) {
    return QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size()));
}

// Callers test the result directly as a condition, which relies on kMciOk being zero. `withValue`
// lists the keywords that are followed by a value.
int Unknown(const MciCommandLine& line, const std::vector<std::string_view>& known,
            const std::vector<std::string_view>& withValue = {}) {
    return line.FirstUnknown(known, withValue).empty() ? kMciOk : kMciUnrecognizedKeyword;
}

// A Qt post routine takes no arguments, so it reaches the session through this pointer. Being null
// also tells Process() that the routine is not registered yet.
MciSession* processSession = nullptr;

void CloseProcessSession() {
    if (processSession)
        processSession->CloseAll();
}

} // namespace

MciSession::MciSession() = default;

MciSession::~MciSession() {
    CloseAll();
}

MciSession& MciSession::Process() {
    static MciSession session;
    if (!processSession) {
        processSession = &session;
        // Movies own widgets and pipelines that must not outlive the application.
        qAddPostRoutine(CloseProcessSession);
    }
    return session;
}

// A movie still loading is released, not destroyed, because its Load is running further up the
// stack. That leaves a null entry, which clear() drops while deleting the idle movies. A second
// call finds nothing left to close.
void MciSession::CloseAll() {
    for (auto& [key, movie] : movies_) {
        if (movie->loading()) {
            movie->Abandon();
            movie.release(); // the open still running deletes it
        }
    }
    movies_.clear();
    parked_.reset();
    videoDevice_ = false;
}

MciMovieDevice* MciSession::Movie(std::string_view name) const {
    auto it = movies_.find(Key(name));
    return it == movies_.end() ? nullptr : it->second.get();
}

int MciSession::Send(std::string_view command, std::string* answer, QObject* notify) {
    std::string discard;
    std::string& out = answer ? *answer : discard;
    out.clear();
    const MciCommandLine line = MciCommandLine::Parse(command);
    if (line.verb.empty())
        return kMciUnrecognizedCommand;
    static const std::vector<std::string_view> kVerbs = {
        "open", "close", "window", "status", "where", "play", "pause", "seek", "update"};
    if (std::find(kVerbs.begin(), kVerbs.end(), line.verb) == kVerbs.end())
        return kMciUnrecognizedCommand;
    if (line.device.empty())
        return kMciMissingDeviceName;
    // Open and close go before the lookup: an open names a file that need not be in movies_ yet,
    // and a close may name "all" or the avivideo device, which are not movies.
    if (line.verb == "open")
        return Open(line);
    if (line.verb == "close")
        return Close(line);

    MciMovieDevice* movie = Movie(line.device);
    if (!movie)
        return kMciUnknownDevice;
    if (line.verb == "window")
        return Window(line, *movie);
    if (line.verb == "status")
        return Status(line, *movie, out);
    if (line.verb == "where")
        return Where(line, *movie, out);
    if (line.verb == "play")
        return Play(line, *movie, notify);
    if (line.verb == "pause") {
        if (const int error = Unknown(line, {"wait"}))
            return error;
        movie->Pause();
        return kMciOk;
    }
    if (line.verb == "seek")
        return Seek(line, *movie);
    return Update(line);
}

int MciSession::Open(const MciCommandLine& line) {
    // Opened without an alias, this device is just a flag with no object behind it, and a second
    // open before a close is refused.
    if (kit::EqualsIgnoreCase(line.device, kVideoDevice) && !line.Has("alias")) {
        if (const int error = Unknown(line, {"wait", "shareable"}))
            return error;
        if (videoDevice_)
            return kMciDeviceAlreadyOpen;
        videoDevice_ = true;
        return kMciOk;
    }
    if (const int error = Unknown(line, {"wait"}, {"alias", "style", "parent", "type"}))
        return error;
    const std::string name = line.After("alias").value_or(line.device);
    const std::string style = line.After("style").value_or("child");
    // By now value_or has replaced an alias that lacks its value with the path, so the case has to
    // be caught here or the movie would open under the wrong name.
    if (line.Has("alias") && !line.After("alias"))
        return kMciMissingParameter;
    // Movies only ever play inside a window of ours.
    if (style != "child")
        return kMciUnsupportedFunction;
    const auto parentText = line.After("parent");
    if (!parentText)
        return kMciMissingParameter;
    const auto parentHandle = ParseMciNumber(*parentText);
    if (!parentHandle)
        return kMciBadNumber;
    QWidget* parent = MciWindowRegistry::Find(*parentHandle);
    if (!parent)
        return kMciUnknownParent;
    const std::string key = Key(name);
    // A movie may not be called avivideo, because Close takes that word for the device flag and
    // would not reach the movie.
    if (movies_.count(key) || Key(name) == kVideoDevice)
        return kMciAliasInUse;
    const QString path = FromPath(line.device);
    if (!QFileInfo(path).isFile())
        return kMciFileNotFound;

    auto owned = DeviceFor(name, parent);
    MciMovieDevice* movie = owned.get();
    // Stored before Load, so that a command sent from an event during the load finds the movie and
    // a close can abandon it. From here on only the raw pointer is used, since the map entry may
    // be gone when Load returns.
    movies_[key] = std::move(owned);
    const int result = movie->Load(path, loadTimeoutMs);
    // This test comes before any use of the key: after such a close, the same name may already
    // belong to a newer movie.
    if (movie->abandoned()) {
        // Closed while it was loading: the close left it to us.
        delete movie;
        return kMciOpenInterrupted;
    }
    // A player that failed on one file is not trusted with the next.
    if (result != kMciOk)
        Remove(key, false);
    return result;
}

int MciSession::Close(const MciCommandLine& line) {
    if (const int error = Unknown(line, {"wait"}))
        return error;
    if (kit::EqualsIgnoreCase(line.device, "all")) {
        CloseAll();
        return kMciOk;
    }
    if (kit::EqualsIgnoreCase(line.device, kVideoDevice)) {
        if (!videoDevice_)
            return kMciUnknownDevice;
        videoDevice_ = false;
        return kMciOk;
    }
    const std::string key = Key(line.device);
    if (!movies_.count(key))
        return kMciUnknownDevice;
    Remove(key);
    return kMciOk;
}

std::unique_ptr<MciMovieDevice> MciSession::DeviceFor(const std::string& alias, QWidget* parent) {
    // Building a player and its video window for every play and throwing
    // them away costs memory each time that the media libraries never give back.
    std::unique_ptr<MciMovieDevice> device;
    // Open passes a parent that is not null, so a parked device whose window is gone, and whose
    // host() is therefore null, does not match.
    if (parked_ && parked_->host() == parent) {
        device = std::move(parked_);
        device->Reuse(QString::fromStdString(alias));
    } else {
        parked_.reset();
        device = std::make_unique<MciMovieDevice>(QString::fromStdString(alias), parent);
    }
    device->SetStallTimeout(stallTimeoutMs);
    return device;
}

// Takes the movie out of the map first. One that is loading is left to its Open; one to be kept,
// with its window still alive, replaces any device parked earlier; otherwise it is deleted when
// `device` goes out of scope.
void MciSession::Remove(const std::string& key, bool keep) {
    auto it = movies_.find(key);
    if (it == movies_.end())
        return;
    std::unique_ptr<MciMovieDevice> device = std::move(it->second);
    movies_.erase(it);
    if (device->loading()) {
        device->Abandon();
        device.release(); // the open still running deletes it
        return;
    }
    if (keep && device->host()) {
        device->Park();
        parked_ = std::move(device);
    }
}

int MciSession::Window(const MciCommandLine& line, MciMovieDevice& movie) {
    if (const int error = Unknown(line, {"wait"}, {"state"}))
        return error;
    const auto state = line.After("state");
    if (!state)
        return kMciMissingParameter;
    if (*state == "show")
        movie.SetShown(true);
    else if (*state == "hide")
        movie.SetShown(false);
    else
        return kMciUnrecognizedKeyword;
    return kMciOk;
}

int MciSession::Status(const MciCommandLine& line, MciMovieDevice& movie, std::string& answer) {
    // The only query of two words, so it is matched before the check for exactly one.
    if (line.words.size() == 2 && line.words[0] == "window" && line.words[1] == "handle") {
        answer = std::to_string(MciWindowRegistry::HandleOf(movie.window()));
        return kMciOk;
    }
    if (line.words.size() != 1)
        return line.words.empty() ? kMciMissingParameter : kMciUnrecognizedKeyword;
    const std::string& item = line.words[0];
    if (item == "mode")
        answer = movie.Mode().toStdString();
    else if (item == "position")
        answer = std::to_string(movie.PositionMs());
    else if (item == "length")
        answer = std::to_string(movie.LengthMs());
    else
        return kMciUnrecognizedKeyword;
    return kMciOk;
}

// Answers "x y width height". A source of 320 by 240 gives "0 0 320 240", and one whose size is
// not known gives "0 0 0 0". The destination is the video widget's position and size within its
// parent.
int MciSession::Where(const MciCommandLine& line, MciMovieDevice& movie, std::string& answer) {
    if (line.words.size() != 1)
        return line.words.empty() ? kMciMissingParameter : kMciUnrecognizedKeyword;
    QRect rect;
    if (line.words[0] == "source")
        rect = QRect(QPoint(0, 0), movie.sourceSize().isValid() ? movie.sourceSize() : QSize(0, 0));
    else if (line.words[0] == "destination" && movie.window())
        rect = movie.window()->geometry();
    else
        return kMciUnrecognizedKeyword;
    answer = std::to_string(rect.x()) + " " + std::to_string(rect.y()) + " " +
             std::to_string(rect.width()) + " " + std::to_string(rect.height());
    return kMciOk;
}

int MciSession::Play(const MciCommandLine& line, MciMovieDevice& movie, QObject* notify) {
    // "reverse" is listed as known so that it reaches the check below and gets its own error
    // instead of kMciUnrecognizedKeyword.
    if (const int error = Unknown(line, {"notify", "reverse"}))
        return error;
    // The media system here cannot run these decoders backwards: it jumps to
    // the start and reports the end at once. Say so instead of pretending.
    if (line.Has("reverse"))
        return kMciUnsupportedFunction;
    movie.Play(line.Has("notify") ? notify : nullptr);
    return kMciOk;
}

int MciSession::Seek(const MciCommandLine& line, MciMovieDevice& movie) {
    if (const int error = Unknown(line, {"wait"}, {"to"}))
        return error;
    const auto to = line.After("to");
    if (!to)
        return kMciMissingParameter;
    // Only the two ends can be reached; "to 1500" gives kMciUnsupportedFunction.
    if (*to == "start")
        movie.SeekToStart();
    else if (*to == "end")
        movie.SeekToEnd();
    else
        return kMciUnsupportedFunction;
    return kMciOk;
}

int MciSession::Update(const MciCommandLine& line) {
    if (line.verb != "update")
        return kMciUnrecognizedCommand;
    if (const int error = Unknown(line, {"wait", "paint"}, {"hdc"}))
        return error;
    const auto hdc = line.After("hdc");
    if (!hdc)
        return kMciMissingParameter;
    // The handle must be a number, but its value is not used.
    if (!ParseMciNumber(*hdc))
        return kMciBadNumber;
    // The movie window draws its frames itself; there is nothing to copy.
    return kMciOk;
}

} // namespace platform
