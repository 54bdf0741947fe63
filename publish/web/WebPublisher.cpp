#include "publish/web/WebPublisher.h"

#include "kit/core/Ascii.h"
#include "kit/core/FileBytes.h"
#include "kit/core/ShowPath.h"
#include "picture/CPicture.h"
#include "picture/CPictureSlot.h"
#include "picture/ScrambleKey.h"
#include "picture/StoredCaption.h"
#include "picture/core/CScrambler.h"
#include "picture/core/PictureFormat.h"
#include "player/core/ShowEngine.h"
#include "player/sound/core/ShowSound.h"
#include "publish/web/MediaTranscoder.h"
#include "publish/web/WebShowData.h"
#include "show/AtomicFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <cstdio>
#include <filesystem>
#include <system_error>

// The page's files are resources of this static library: their initialiser
// is linked in only when called.
static void InitPageResources() {
    Q_INIT_RESOURCE(web);
}

namespace publish {

const char* const kWebScreenshotWarning =
    "This show asks to block screenshots. A web page cannot block screenshots.";
const char* const kWebProtectionWarning =
    "A web page cannot protect pictures: the protected pictures of this show are "
    "written without protection.";

std::string UnreadablePicturesWarning(const std::vector<std::string>& paths) {
    if (paths.empty())
        return {};
    std::string text = paths.size() == 1
                           ? "This picture could not be read; the web page shows an empty slide "
                             "in its place:"
                           : "These pictures could not be read; the web page shows an empty slide "
                             "in their places:";
    for (const std::string& path : paths)
        text += "\n" + path;
    return text;
}

namespace {

constexpr std::size_t kMaxMediaBytes = std::size_t{2} << 30;

// The player makes the show folder current while it runs: names in show
// files are relative to it. The publisher does the same, and puts back the
// folder it found.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder) : saved_(kit::CurrentDirectory()) {
        ok_ = kit::SetCurrentDirectory(folder);
    }
    ~CurrentFolder() { kit::SetCurrentDirectory(saved_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;
    bool Ok() const { return ok_; }

private:
    std::string saved_;
    bool ok_ = false;
};

std::string Absolute(const std::string& path) {
    if (path.empty() || kit::IsAbsolutePath(path))
        return path;
    return kit::JoinPath(kit::CurrentDirectory(), path);
}

std::string ResolvedFile(const std::string& path) {
    if (path.empty())
        return {};
    const std::string found = Absolute(kit::ResolveOnDisk(path));
    return kit::IsRegularFile(found) ? found : std::string();
}

std::string LowerExtension(const std::string& path) {
    const std::string name = kit::FileNameOf(path);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? std::string() : kit::AsciiLower(name.substr(dot));
}

std::string Numbered(int number, const char* suffix) {
    char text[32];
    std::snprintf(text, sizeof text, "media/%04d%s", number, suffix);
    return text;
}

bool CopyFile(const std::string& from, const std::string& to, std::string& error) {
    std::string bytes;
    if (!kit::ReadFileStart(from, kMaxMediaBytes, bytes)) {
        error = "Cannot read " + from;
        return false;
    }
    return show::WriteFileAtomically(to, bytes, &error);
}

bool WriteImage(const QImage& image, const char* format, const std::string& to,
                std::string& error) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (std::string_view(format) == "jpg")
        writer.setQuality(90);
    if (!writer.write(image)) {
        error = "Cannot encode " + to;
        return false;
    }
    return show::WriteFileAtomically(to, std::string_view(bytes.constData(), bytes.size()), &error);
}

// JPEG and GIF files small enough travel as they are: no quality lost, and
// the browser applies EXIF orientation itself.
bool KeptAsIs(const std::string& path, picture::PictureFormat format) {
    if (format != picture::PictureFormat::Jpeg && format != picture::PictureFormat::Gif)
        return false;
    QImageReader reader(QString::fromStdString(path));
    const QSize size = reader.size();
    return size.isValid() && std::max(size.width(), size.height()) <= kWebPictureLimit;
}

picture::PictureFormat SniffFile(const std::string& path) {
    std::string head;
    kit::ReadFileStart(path, 64, head);
    return picture::SniffPictureFormat(reinterpret_cast<const std::uint8_t*>(head.data()),
                                       head.size());
}

} // namespace

WebPublisher::WebPublisher(std::string showPath, std::string target)
    : showPath_(std::move(showPath)), target_(std::move(target)) {}

bool WebPublisher::Prepare(kit::Messages& messages, std::string* error) {
    prepared_ = false;
    warnings_.clear();
    entries_.clear();
    const std::string showPath = Absolute(showPath_);
    if (!kit::IsRegularFile(showPath)) {
        if (error)
            *error = "Cannot read the show " + showPath_;
        return false;
    }
    settings_ = show::CShowParam();
    if (!settings_.ReadFile(showPath, messages)) {
        if (error)
            *error = "Cannot read the show " + showPath_;
        return false;
    }
    settings_.ComposeColor();
    CurrentFolder folder(kit::FolderOf(showPath));
    if (!folder.Ok()) {
        if (error)
            *error = "Cannot open the show's folder";
        return false;
    }
    player::ShowEngine engine;
    engine.ApplySettings(settings_);
    engine.AssemblePlayList(messages);
    protected_ = false;
    for (int i = 0; i < engine.List().GetCount(); ++i) {
        show::PlayEntry entry;
        if (!engine.List().EntryAt(i, entry))
            continue;
        // Built-in pictures (the empty-list picture) keep their pseudo-path.
        const std::string resolved = ResolvedFile(entry.picturePath);
        if (!resolved.empty())
            entry.picturePath = resolved;
        entry.soundFile = ResolvedFile(entry.soundFile);
        if (entry.soundFile.empty()) {
            sound::PairedSound paired;
            if (sound::ShowSound::FindPairedSound(entry.picturePath, paired)) {
                entry.soundFile = Absolute(paired.file);
                entry.soundClass = kit::AsciiUpper(paired.soundClass);
            }
        }
        if (picture::IsProtectedExtension(picture::UpperExtension(entry.picturePath)))
            protected_ = true;
        entries_.push_back(std::move(entry));
    }
    bgsFile_ = ResolvedFile(settings_.bgsFile);
    endPicture_ = ResolvedFile(player::kEndPictureName);
    if (password_.empty())
        password_ = settings_.opt2;
    if (settings_.opt1)
        warnings_.push_back(kWebScreenshotWarning);
    if (protected_)
        warnings_.push_back(kWebProtectionWarning);
    prepared_ = true;
    return true;
}

bool WebPublisher::Report(int done, const std::string& item) {
    const int total = static_cast<int>(entries_.size()) + 3;
    return !progress_ || progress_(done, total, item);
}

WebPublishResult WebPublisher::Write() {
    WebPublishResult result;
    if (!prepared_) {
        result.message = "The show was not read";
        return result;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target = fs::absolute(fs::path(target_), ec).lexically_normal();
    const fs::path clean = target.has_filename() ? target : target.parent_path();
    if (fs::exists(fs::symlink_status(clean, ec)) &&
        (!fs::is_directory(fs::symlink_status(clean, ec)) || !fs::is_empty(clean, ec))) {
        result.status = WebPublishStatus::TargetExists;
        result.message = clean.string() + " already exists and is not an empty folder.";
        return result;
    }
    std::string pattern =
        (clean.parent_path() / ("." + clean.filename().string() + ".part-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        result.message = "Cannot create a folder beside " + clean.string();
        return result;
    }
    const fs::path temporary(pattern);
    const bool written = WriteInto(temporary.string(), result);
    if (written) {
        fs::permissions(temporary,
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec,
                        ec);
        // An empty folder at the target is replaced by the rename; anything
        // else appeared there meanwhile and the rename refuses it.
        fs::rename(temporary, clean, ec);
        if (!ec) {
            result.status = WebPublishStatus::Ok;
            return result;
        }
        result.status = WebPublishStatus::Failed;
        result.message =
            "Cannot rename the finished folder to " + clean.string() + ": " + ec.message();
    }
    fs::remove_all(temporary, ec);
    return result;
}

bool WebPublisher::WriteInto(const std::string& folder, WebPublishResult& result) {
    std::string& error = result.message;
    result.status = WebPublishStatus::Failed;
    const auto cancelled = [&result] {
        result.status = WebPublishStatus::Cancelled;
        result.message = "Cancelled";
        return false;
    };
    if (!std::filesystem::create_directory(folder + "/media")) {
        error = "Cannot create " + folder + "/media";
        return false;
    }
    InitPageResources();
    for (const char* name : {"index.html", "show.css", "show.js"}) {
        QFile page(QStringLiteral(":/publish/web/") + QString::fromLatin1(name));
        if (!page.open(QIODevice::ReadOnly)) {
            error = std::string("The page file ") + name + " is missing from the program";
            return false;
        }
        const QByteArray bytes = page.readAll();
        if (!show::WriteFileAtomically(folder + "/" + name,
                                       std::string_view(bytes.constData(), bytes.size()), &error))
            return false;
    }
    if (!Report(1, "index.html"))
        return cancelled();

    WebShow web;
    if (!WriteWebSkin(folder, settings_.skin, settings_.bgColor, web.skin, error))
        return false;
    int number = 0;
    for (const show::PlayEntry& entry : entries_) {
        ++number;
        if (!Report(number + 1, entry.picturePath))
            return cancelled();
        WebEntry out;
        out.name = kit::FileNameOf(entry.picturePath);
        out.info = kit::ReplaceAll(entry.infoText, "\r\n", "\n");
        if (picture::CPictureSlot::IsVideoPath(entry.picturePath)) {
            out.video = Numbered(number, ".webm");
            if (!Convert(number + 1, entry.picturePath, folder + "/" + out.video,
                         TranscodeKind::VideoToWebm, result))
                return false;
        } else {
            switch (PublishPicture(entry.picturePath, folder, Numbered(number, ""), out.picture,
                                   result, &out.width, &out.height)) {
            case PictureOutcome::Written:
                // The player's info window shows the caption stored in the
                // picture where the list has no text: the page gets the same.
                if (out.info.empty())
                    out.info = kit::ReplaceAll(picture::StoredCaption(entry.picturePath, password_,
                                                                      picture::ScrambleKeyText()),
                                               "\r\n", "\n");
                break;
            case PictureOutcome::Unreadable:
                // The entry stays, an empty slide as in the player.
                result.unreadable.push_back(entry.picturePath);
                out.picture.clear();
                result.message.clear();
                break;
            case PictureOutcome::Failed:
                return false;
            }
        }
        if (!entry.soundFile.empty()) {
            if (!PublishSound(number + 1, entry.soundFile, folder, Numbered(number, "-sound"),
                              out.sound, result))
                return false;
            out.soundClass = entry.soundClass == 'B' ? 'B' : 'A';
        }
        web.entries.push_back(std::move(out));
    }
    if (!web.entries.empty() && result.unreadable.size() == web.entries.size()) {
        error = "None of the show's pictures could be read.";
        return false;
    }
    if (!Report(number + 2, "media"))
        return cancelled();
    if (!endPicture_.empty()) {
        const PictureOutcome end =
            PublishPicture(endPicture_, folder, "media/showend", web.endPicture, result);
        if (end == PictureOutcome::Failed)
            return false;
        // An end picture that cannot be read is left out, as the player leaves it.
        if (end == PictureOutcome::Unreadable) {
            result.unreadable.push_back(endPicture_);
            web.endPicture.clear();
            result.message.clear();
        }
    }
    if (!bgsFile_.empty() &&
        !PublishSound(number + 2, bgsFile_, folder, "media/background", web.bgsFile, result))
        return false;
    const std::string json = WebShowJson(settings_, web);
    if (!show::WriteFileAtomically(folder + "/show.json", json, &error) ||
        !show::WriteFileAtomically(folder + "/show-data.js", WebShowScript(json), &error))
        return false;
    result.entries = static_cast<int>(web.entries.size());
    return Report(number + 3, "show.json") || cancelled();
}

bool WebPublisher::Convert(int done, const std::string& from, const std::string& to,
                           TranscodeKind kind, WebPublishResult& result) {
    const std::string name = kit::FileNameOf(from);
    int reported = -1;
    const TranscodeResult converted = Transcode(from, to, kind, [&](double fraction) {
        const int percent = fraction < 0 ? 0 : static_cast<int>(fraction * 100);
        // A line every tenth is progress enough and keeps logs short.
        if (percent / 10 == reported / 10)
            return !progress_ || progress_(done, static_cast<int>(entries_.size()) + 3, {});
        reported = percent;
        return Report(done, name + " " + std::to_string(percent) + "%");
    });
    if (converted.cancelled) {
        result.status = WebPublishStatus::Cancelled;
        result.message = "Cancelled";
    } else if (!converted.ok) {
        result.status = WebPublishStatus::Failed;
        result.message = converted.error;
    }
    return converted.ok;
}

bool WebPublisher::PublishSound(int done, const std::string& path, const std::string& folder,
                                const std::string& base, std::string& written,
                                WebPublishResult& result) {
    // Every browser plays WAV and MP3; MIDI and MP2 become Opus.
    const std::string extension = LowerExtension(path);
    if (extension == ".wav" || extension == ".mp3") {
        written = base + extension;
        return CopyFile(path, folder + "/" + written, result.message);
    }
    written = base + ".opus";
    return Convert(done, path, folder + "/" + written, TranscodeKind::AudioToOpus, result);
}

WebPublisher::PictureOutcome
WebPublisher::PublishPicture(const std::string& path, const std::string& folder,
                             const std::string& base, std::string& written,
                             WebPublishResult& result, int* width, int* height) {
    std::string& error = result.message;
    const auto done = [](bool ok) { return ok ? PictureOutcome::Written : PictureOutcome::Failed; };
    const bool isProtected = picture::IsProtectedExtension(picture::UpperExtension(path));
    if (!isProtected) {
        const picture::PictureFormat format = SniffFile(path);
        if (KeptAsIs(path, format)) {
            written = base + (format == picture::PictureFormat::Jpeg ? ".jpg" : ".gif");
            return done(CopyFile(path, folder + "/" + written, error));
        }
    }
    picture::CPicture picture(QSize(kWebPictureLimit, kWebPictureLimit));
    picture.SetPassword(password_);
    if (!picture.Load(path) || !picture.hasPicture()) {
        if (isProtected) {
            picture::CScrambler reader(picture::ScrambleKeyText());
            if (!reader.ReadProtected(path, password_) &&
                reader.status() == picture::kStatusBadPassword) {
                result.status = WebPublishStatus::NeedsPassword;
                error = picture::CScrambler::StatusMessage(reader.status(), path);
                while (!error.empty() && (error.back() == '\n' || error.back() == '\t'))
                    error.pop_back();
                return PictureOutcome::Failed;
            }
        }
        return PictureOutcome::Unreadable;
    }
    QImage image = picture.image();
    if (std::max(image.width(), image.height()) > kWebPictureLimit) {
        image = image.scaled(kWebPictureLimit, kWebPictureLimit, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
        if (width && height && picture.sizeValid()) {
            *width = picture.width();
            *height = picture.height();
        }
    }
    // Photos stay photos; drawings, icons and metafiles keep sharp edges.
    const bool photo = isProtected || SniffFile(path) == picture::PictureFormat::Jpeg;
    written = base + (photo ? ".jpg" : ".png");
    if (photo && image.hasAlphaChannel())
        image = image.convertToFormat(QImage::Format_RGB32);
    return done(WriteImage(image, photo ? "jpg" : "png", folder + "/" + written, error));
}

} // namespace publish
