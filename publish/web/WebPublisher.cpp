#include "publish/web/WebPublisher.h"

#include "kit/core/Ascii.h"
#include "kit/core/FileBytes.h"
#include "kit/core/ShowPath.h"
#include "kit/core/ShowPlace.h"
#include "kit/core/SoundFormat.h"
#include "picture/CPicture.h"
#include "picture/CPictureSlot.h"
#include "picture/ScrambleKey.h"
#include "picture/StoredCaption.h"
#include "picture/core/CScrambler.h"
#include "picture/core/PictureFormat.h"
#include "picture/core/PictureWorker.h"
#include "player/core/ShowEngine.h"
#include "player/sound/core/ShowSound.h"
#include "publish/core/ShowFiles.h"
#include "publish/web/MediaTranscoder.h"
#include "publish/web/WebShowData.h"
#include "show/AtomicFile.h"
#include "show/WorkFolder.h"
#include "viewer/common/core/ClipReader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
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

// 2 GiB, counted in size_t because the shift would overflow an int. CopyFile holds the whole
// content in memory.
constexpr std::size_t kMaxMediaBytes = std::size_t{2} << 30;

std::string Absolute(const std::string& path) {
    // Empty means no file and must stay empty; joined to the current folder it would look like
    // one.
    if (path.empty() || kit::IsAbsolutePath(path))
        return path;
    return kit::JoinPath(kit::CurrentDirectory(), path);
}

std::string LowerExtension(const std::string& path) {
    const std::string name = kit::FileNameOf(path);
    const std::size_t dot = name.find_last_of('.');
    // Keeps the dot: Tune.MP3 gives .mp3. A name whose only dot comes first, such as .wav, has no
    // extension.
    return dot == std::string::npos || dot == 0 ? std::string() : kit::AsciiLower(name.substr(dot));
}

std::string Numbered(int number, const char* suffix) {
    char text[32];
    // 7 with .webm gives media/0007.webm. Numbers above 9999 just get longer, so the names stay
    // unique.
    std::snprintf(text, sizeof text, "media/%04d%s", number, suffix);
    return text;
}

// Everything in the work folder is the user's alone until it is finished:
// decrypted protected pictures lie there while it is written.
constexpr show::WriteOptions kWorkFile{show::NewFileAccess::OwnerOnly};

bool CopyFile(const std::string& from, const std::string& to, std::string& error) {
    return show::CopyFileAtomically(from, to, kMaxMediaBytes, &error, kWorkFile);
}

// What names one file on disk, however its path is spelled; a built-in
// picture's pseudo-path names itself.
std::string FileKey(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return "path:" + path;
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

// The transcoder's file sink makes its file with the umask's permissions;
// one made first, the owner's alone, is the file it writes into.
bool MakePrivateFile(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) {
        error = "Cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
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
    return show::WriteFileAtomically(to, std::string_view(bytes.constData(), bytes.size()), &error,
                                     kWorkFile);
}

// The formats Chromium shows itself travel as they are when small enough: no
// quality lost, the browser applies EXIF orientation (and AVIF its own
// rotation) itself, and an animated GIF or WebP keeps its animation.
const char* KeptExtension(picture::PictureFormat format) {
    switch (format) {
    case picture::PictureFormat::Jpeg:
        return ".jpg";
    case picture::PictureFormat::Gif:
        return ".gif";
    case picture::PictureFormat::Png:
        return ".png";
    case picture::PictureFormat::Webp:
        return ".webp";
    case picture::PictureFormat::Avif:
        return ".avif";
    default:
        return nullptr;
    }
}

bool KeptAsIs(const std::string& path, picture::PictureFormat format) {
    if (KeptExtension(format) == nullptr)
        return false;
    QSize size = QImageReader(QString::fromStdString(path)).size();
    if (!size.isValid()) {
        // Qt's readers do not know AVIF: the suite's decoder tells the size.
        picture::CPicture probe(QSize(64, 64));
        if (probe.Load(path) && probe.sizeValid())
            size = QSize(probe.width(), probe.height());
    }
    return size.isValid() && std::max(size.width(), size.height()) <= kWebPictureLimit;
}

// Pictures of these formats are photos: converted, they become JPEG.
bool IsPhotoFormat(picture::PictureFormat format) {
    using F = picture::PictureFormat;
    return format == F::Jpeg || format == F::Webp || format == F::Tiff || format == F::Heic ||
           format == F::Avif || format == F::Jxl || format == F::CameraRaw;
}

// A clip Chromium plays as it is: an MP4 or WebM whose picture track is a
// codec it decodes. HEVC shows there as a blank picture with sound, and MOV,
// MKV and AVI are no web containers: those are converted to WebM.
const char* KeptClipExtension(const std::string& path) {
    common::ClipFacts facts;
    std::string error;
    if (!common::ClipReader::Handles(path) || !common::ClipReader::Read(path, facts, error))
        return nullptr;
    const bool playable = facts.codec == "H.264" || facts.codec == "VP9" || facts.codec == "AV1" ||
                          facts.codec == "VP8";
    if (!playable)
        return nullptr;
    if (facts.container == "MP4")
        return ".mp4";
    if (facts.container == "WebM")
        return ".webm";
    return nullptr;
}

picture::PictureFormat SniffFile(const std::string& path) {
    // The first 64 bytes decide the format, not the extension, so a JPEG with another extension is
    // still seen as one.
    std::string head;
    kit::ReadFileStart(path, 64, head);
    return picture::SniffPictureFormat(reinterpret_cast<const std::uint8_t*>(head.data()),
                                       head.size());
}

} // namespace

// One picture of the folder, published on the pool.
struct WebPublisher::PictureJob {
    std::string path;
    std::string base;
    bool claimed = false;  ///< a thread has taken it
    bool finished = false; ///< what follows is known
    PictureOutcome outcome = PictureOutcome::Failed;
    WebPublishResult failure; ///< status and message when it failed
    std::string file;
    int width = 0, height = 0;
    std::string caption;
};

// The pictures of a folder are decoded and written on the pool a few ahead of
// the entry the page is at, so the decodes in memory stay as many as there
// are threads. The page's order, names and progress stay the caller's: it
// takes each result in entry order. A job the pool has not begun when the
// caller needs it is run by the caller, so a busy pool never leaves it idle.
class WebPublisher::PictureBatch {
public:
    PictureBatch(WebPublisher& publisher, picture::PictureWorker& worker, std::string folder)
        : publisher_(publisher), worker_(worker), folder_(std::move(folder)),
          ahead_(std::max(1, worker.Threads())), state_(std::make_shared<State>()) {}
    ~PictureBatch() { Stop(); }
    PictureBatch(const PictureBatch&) = delete;
    PictureBatch& operator=(const PictureBatch&) = delete;

    int Add(const std::string& path, const std::string& base) {
        auto job = std::make_unique<PictureJob>();
        job->path = path;
        job->base = base;
        jobs_.push_back(std::move(job));
        return static_cast<int>(jobs_.size()) - 1;
    }

    /// Job `index`, finished; the ones after it are started.
    const PictureJob& Take(int index) {
        StartUpTo(index + ahead_);
        PictureJob& job = *jobs_[static_cast<std::size_t>(index)];
        if (Claim(job))
            Run(job);
        std::unique_lock lock(state_->mutex);
        state_->changed.wait(lock, [&] { return job.finished; });
        return job;
    }

    /// Nothing more begins; returns when the jobs under way have ended.
    void Stop() {
        {
            std::lock_guard lock(state_->mutex);
            state_->stopped = true;
        }
        for (const std::uint64_t ticket : tickets_)
            worker_.Cancel(ticket);
        tickets_.clear();
        std::unique_lock lock(state_->mutex);
        state_->changed.wait(lock, [&] { return state_->running == 0; });
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool stopped = false;
        int running = 0;
    };

    void StartUpTo(int end) {
        end = std::min(end, static_cast<int>(jobs_.size()));
        for (; started_ < end; ++started_) {
            PictureJob* job = jobs_[static_cast<std::size_t>(started_)].get();
            // The pool may begin a job after Stop: it then finds it stopped
            // and touches nothing but the shared state.
            tickets_.push_back(worker_.Submit(
                picture::PicturePriority::Publishing, picture::PictureKey{},
                [this, job, state = state_](const std::atomic<bool>&) {
                    if (ClaimIn(*state, *job))
                        Run(*job);
                    return picture::PictureWorker::Result();
                },
                nullptr));
        }
    }

    static bool ClaimIn(State& state, PictureJob& job) {
        std::lock_guard lock(state.mutex);
        if (state.stopped || job.claimed)
            return false;
        job.claimed = true;
        ++state.running;
        return true;
    }
    bool Claim(PictureJob& job) { return ClaimIn(*state_, job); }

    void Run(PictureJob& job) {
        job.outcome = publisher_.PublishPicture(job.path, folder_, job.base, job.file, job.failure,
                                                &job.width, &job.height);
        // The player's info window shows the caption stored in the picture
        // where the list has no text: the page gets the same.
        if (job.outcome == PictureOutcome::Written)
            job.caption = kit::ReplaceAll(
                picture::StoredCaption(job.path, publisher_.password_, picture::ScrambleKeyText()),
                "\r\n", "\n");
        {
            std::lock_guard lock(state_->mutex);
            job.finished = true;
            --state_->running;
        }
        state_->changed.notify_all();
    }

    WebPublisher& publisher_;
    picture::PictureWorker& worker_;
    const std::string folder_;
    const int ahead_;
    std::shared_ptr<State> state_;
    std::vector<std::unique_ptr<PictureJob>> jobs_;
    std::vector<std::uint64_t> tickets_;
    int started_ = 0;
};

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
    if (!kit::IsDirectory(kit::FolderOf(showPath))) {
        if (error)
            *error = "Cannot open the show's folder";
        return false;
    }
    const kit::ShowPlace place(kit::FolderOf(showPath));
    ShowFiles files = GatherShowFiles(settings_, place, messages);
    // Everything the folder would take is checked before anything is written.
    ShowFileCheck check(place);
    check.AddAll(files);
    if (!check.NotSounds().empty()) {
        if (error)
            *error = check.NotSoundsText();
        return false;
    }
    outside_ = check.Outside();
    outsideText_ = outside_.empty() ? std::string() : check.OutsideText();
    protected_ = false;
    for (const show::PlayEntry& entry : files.entries)
        if (picture::IsProtectedExtension(picture::UpperExtension(entry.picturePath)))
            protected_ = true;
    entries_ = std::move(files.entries);
    bgsFile_ = std::move(files.bgsFile);
    endPicture_ = std::move(files.endPicture);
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
    // The three steps besides the entries are the page files, the end picture with the background
    // sound, and the show data. Ten entries make 13 steps: 1, then 2 to 11 for the entries, then
    // 12 and 13.
    const int total = static_cast<int>(entries_.size()) + 3;
    return !progress_ || progress_(done, total, item);
}

WebPublishResult WebPublisher::Write() {
    WebPublishResult result;
    if (!prepared_) {
        result.message = "The show was not read";
        return result;
    }
    if (!outside_.empty() && !includeOutside_) {
        result.status = WebPublishStatus::OutsideFiles;
        result.message = outsideText_;
        return result;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target = fs::absolute(fs::path(target_), ec).lexically_normal();
    const fs::path clean = target.has_filename() ? target : target.parent_path();
    if (fs::exists(fs::symlink_status(clean, ec)) &&
        (!fs::is_directory(fs::symlink_status(clean, ec)) || !fs::is_empty(clean, ec))) {
        result.status = WebPublishStatus::TargetExists;
        result.message = fs::is_symlink(fs::symlink_status(clean, ec))
                             ? clean.string() + " is a link, and nothing is written through a link."
                             : clean.string() + " already exists and is not an empty folder.";
        return result;
    }
    // A run killed without the chance to clean up left its work folder.
    show::WorkFolder::RemoveLeftOvers(clean.string());
    show::WorkFolder work(clean.string());
    if (!work.Create(&result.message) || !work.MakeFolder("media/skin", &result.message))
        return result;
    if (WriteInto(work.Path(), result)) {
        if (work.Finish(&result.message)) {
            result.status = WebPublishStatus::Ok;
            return result;
        }
        result.status = WebPublishStatus::Failed;
    }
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
    InitPageResources();
    for (const char* name : {"index.html", "show.css", "show.js"}) {
        QFile page(QStringLiteral(":/publish/web/") + QString::fromLatin1(name));
        if (!page.open(QIODevice::ReadOnly)) {
            error = std::string("The page file ") + name + " is missing from the program";
            return false;
        }
        const QByteArray bytes = page.readAll();
        if (!show::WriteFileAtomically(folder + "/" + name,
                                       std::string_view(bytes.constData(), bytes.size()), &error,
                                       kWorkFile))
            return false;
    }
    if (!Report(1, "index.html"))
        return cancelled();

    WebShow web;
    if (!WriteWebSkin(folder, settings_.skin, settings_.bgColor, web.skin, error))
        return false;
    // A file named by several entries is written once and shared: a list
    // naming one picture a million times must not fill the disk.
    struct PublishedPicture {
        std::string file; ///< empty for a picture that could not be read
        int width = 0, height = 0;
        std::string caption;
    };
    std::map<std::string, PublishedPicture> pictures;
    std::map<std::string, std::string> videos, sounds;
    // Each file's first entry names its copy, as when they were written one
    // after another; the end picture comes last.
    PictureBatch batch(*this, worker_ ? *worker_ : picture::PictureWorker::Shared(), folder);
    std::vector<int> firstJob(entries_.size(), -1);
    {
        std::map<std::string, int> seen;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const std::string& path = entries_[i].picturePath;
            if (!picture::CPictureSlot::IsVideoPath(path) &&
                seen.emplace(FileKey(path), static_cast<int>(i)).second)
                firstJob[i] = batch.Add(path, Numbered(static_cast<int>(i) + 1, ""));
        }
    }
    const int endJob = endPicture_.empty() ? -1 : batch.Add(endPicture_, "media/showend");
    int number = 0;
    for (const show::PlayEntry& entry : entries_) {
        ++number;
        if (!Report(number + 1, entry.picturePath))
            return cancelled();
        WebEntry out;
        out.name = kit::FileNameOf(entry.picturePath);
        out.info = kit::ReplaceAll(entry.infoText, "\r\n", "\n");
        const std::string key = FileKey(entry.picturePath);
        if (picture::CPictureSlot::IsVideoPath(entry.picturePath)) {
            std::string& video = videos[key];
            if (video.empty()) {
                const char* kept = KeptClipExtension(entry.picturePath);
                const std::string name = Numbered(number, kept ? kept : ".webm");
                if (kept ? !CopyFile(entry.picturePath, folder + "/" + name, result.message)
                         : !Convert(number + 1, entry.picturePath, folder + "/" + name,
                                    TranscodeKind::VideoToWebm, result))
                    return false;
                video = name;
            }
            out.video = video;
        } else {
            const int job = firstJob[static_cast<std::size_t>(number - 1)];
            if (job >= 0) {
                const PictureJob& made = batch.Take(job);
                PublishedPicture published;
                switch (made.outcome) {
                case PictureOutcome::Written:
                    published.file = made.file;
                    published.width = made.width;
                    published.height = made.height;
                    published.caption = made.caption;
                    break;
                case PictureOutcome::Unreadable:
                    // The entry stays, an empty slide as in the player.
                    result.unreadable.push_back(entry.picturePath);
                    break;
                case PictureOutcome::Failed:
                    result.status = made.failure.status;
                    result.message = made.failure.message;
                    return false;
                }
                pictures.emplace(key, published);
            }
            const PublishedPicture& published = pictures.at(key);
            out.picture = published.file;
            out.width = published.width;
            out.height = published.height;
            if (out.info.empty())
                out.info = published.caption;
        }
        if (!entry.soundFile.empty()) {
            std::string& sound = sounds[FileKey(entry.soundFile)];
            if (sound.empty() && !PublishSound(number + 1, entry.soundFile, folder,
                                               Numbered(number, "-sound"), sound, result))
                return false;
            out.sound = sound;
            out.soundClass = entry.soundClass == 'B' ? 'B' : 'A';
        }
        web.entries.push_back(std::move(out));
    }
    // (A picture named by several entries is listed once among the unreadable.)
    if (!web.entries.empty() &&
        std::all_of(web.entries.begin(), web.entries.end(), [](const WebEntry& entry) {
            return entry.picture.empty() && entry.video.empty();
        })) {
        error = "None of the show's pictures could be read.";
        return false;
    }
    if (!Report(number + 2, "media"))
        return cancelled();
    if (endJob >= 0) {
        const PictureJob& end = batch.Take(endJob);
        if (end.outcome == PictureOutcome::Failed) {
            result.status = end.failure.status;
            result.message = end.failure.message;
            return false;
        }
        // An end picture that cannot be read is left out, as the player leaves it.
        if (end.outcome == PictureOutcome::Written)
            web.endPicture = end.file;
        else
            result.unreadable.push_back(endPicture_);
    }
    batch.Stop();
    if (!bgsFile_.empty() &&
        !PublishSound(number + 2, bgsFile_, folder, "media/background", web.bgsFile, result))
        return false;
    const std::string json = WebShowJson(settings_, web);
    if (!show::WriteFileAtomically(folder + "/show.json", json, &error, kWorkFile) ||
        !show::WriteFileAtomically(folder + "/show-data.js", WebShowScript(json), &error,
                                   kWorkFile))
        return false;
    result.entries = static_cast<int>(web.entries.size());
    return Report(number + 3, "show.json") || cancelled();
}

bool WebPublisher::Convert(int done, const std::string& from, const std::string& to,
                           TranscodeKind kind, WebPublishResult& result) {
    const std::string name = kit::FileNameOf(from);
    if (!MakePrivateFile(to, result.message)) {
        result.status = WebPublishStatus::Failed;
        return false;
    }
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
    // Prepare refused sounds that are not their format; the file may have
    // changed since, and a sound is copied only as what its name says.
    if (!kit::SoundFileMatchesName(path)) {
        result.status = WebPublishStatus::Failed;
        result.message = path + " is not the sound format its name says";
        return false;
    }
    // Every browser plays WAV, MP3, Ogg (Vorbis, Opus), FLAC and M4A (AAC);
    // MIDI and MP2 become Opus.
    const std::string extension = LowerExtension(path);
    if (extension == ".wav" || extension == ".mp3" || extension == ".ogg" || extension == ".opus" ||
        extension == ".flac" || extension == ".m4a") {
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
            written = base + KeptExtension(format);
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
    // Photos stay photos (HEIC, TIFF, JPEG XL and RAW previews become JPEG, which every
    // browser shows); drawings, icons and metafiles keep sharp edges.
    const bool photo = isProtected || IsPhotoFormat(SniffFile(path));
    written = base + (photo ? ".jpg" : ".png");
    if (photo && image.hasAlphaChannel())
        image = image.convertToFormat(QImage::Format_RGB32);
    return done(WriteImage(image, photo ? "jpg" : "png", folder + "/" + written, error));
}

} // namespace publish
