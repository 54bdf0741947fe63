#include "publish/video/VideoPublisher.h"

#include "kit/core/Ascii.h"
#include "kit/core/ShowPath.h"
#include "kit/core/ShowPlace.h"
#include "platform/video-encoder/ChunkedVideoEncoder.h"
#include "platform/video-encoder/GstVideoEncoder.h"
#include "player/core/WindowGeometry.h"
#include "publish/core/ShowFiles.h"
#include "publish/video/GstShowMedia.h"
#include "show/CShowParam.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace publish {

namespace {

constexpr int kOwnMappingBytes = 1024 * 1024;

// The file being written: removed unless it was put in place.
class PartFile {
public:
    bool Create(const std::string& target, std::string& error) {
        const std::string folder = kit::FolderOf(target);
        std::string pattern =
            kit::JoinPath(folder.empty() ? "." : folder, "." + kit::FileNameOf(target) + ".XXXXXX");
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) {
            error = "cannot write in " + (folder.empty() ? std::string(".") : folder) + ": " +
                    std::strerror(errno);
            return false;
        }
        ::close(fd);
        path_ = pattern;
        return true;
    }
    ~PartFile() {
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    const std::string& Path() const { return path_; }
    /// Gives the file its real name; an existing file is replaced only when allowed.
    bool PutInPlace(const std::string& target, bool replace, std::string& error) {
        ::chmod(path_.c_str(), 0644 & ~CurrentUmask());
        const int status = replace ? ::rename(path_.c_str(), target.c_str())
                                   : ::link(path_.c_str(), target.c_str());
        if (status != 0) {
            error =
                (errno == EEXIST ? target + " exists already"
                                 : "cannot name the video " + target + ": " + std::strerror(errno));
            return false;
        }
        if (!replace)
            ::unlink(path_.c_str());
        path_.clear();
        return true;
    }

private:
    static mode_t CurrentUmask() {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mask;
    }
    std::string path_;
};

PublishResult Failure(std::string error) {
    PublishResult result;
    result.status = RenderStatus::Failed;
    result.error = std::move(error);
    return result;
}

} // namespace

bool WantsWebm(const std::string& outputPath) {
    const std::string lower = kit::AsciiLower(outputPath);
    return lower.size() > 5 && lower.compare(lower.size() - 5, 5, ".webm") == 0;
}

PublishResult PublishVideo(const VideoJob& job, kit::Messages& messages,
                           const RenderProgress& progress) {
    show::CShowParam settings;
    const std::string showPath = kit::AbsoluteFromCurrent(job.showPath);
    if (!settings.ReadFile(showPath, messages))
        return Failure("cannot read the show " + job.showPath);
    // Names in the show are relative to its folder, as the player reads them.
    settings.showFolder = kit::FolderOf(showPath);
    if (settings.IsDamaged())
        return Failure("the show file " + job.showPath + " is damaged");
    return PublishVideo(settings, job, messages, progress);
}

PublishResult PublishVideo(const show::CShowParam& settings, const VideoJob& job,
                           kit::Messages& messages, const RenderProgress& progress) {
    const std::string output = kit::AbsoluteFromCurrent(job.outputPath);
    // Told before the render, not after it: the name is taken either way.
    if (kit::IsSymbolicLink(output) && !job.replaceLink)
        return Failure(output + " is a link to " + kit::LinkTarget(output) +
                       ", and nothing is written through a link");
    if (!job.replaceExisting && kit::NameTaken(output))
        return Failure(output + " exists already");
    if (kit::IsDirectory(output) && !kit::IsSymbolicLink(output))
        return Failure(output + " is a folder");

    // A render allocates and frees frame-sized blocks all the time. glibc
    // raises its threshold for mapping blocks of their own after the first is
    // freed, and then keeps every freed frame in the heap: tens of megabytes.
    // A fixed threshold gives big blocks back to the system when they go.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);

    const kit::ShowPlace place(settings.showFolder.empty() ? kit::CurrentDirectory()
                                                           : settings.showFolder);
    GstShowMedia media;
    TimelineOptions timing;
    timing.place = place;
    timing.secondsPerPicture = job.secondsPerPicture;
    timing.password = job.password;
    const VideoTimeline timeline = ComputeTimeline(settings, media, timing, messages);
    if (timeline.segments.empty())
        return Failure("the show has no pictures");
    if (timeline.passwordMissing) {
        PublishResult refused =
            Failure("the show has protected pictures: its password is needed to show them");
        refused.passwordNeeded = true;
        return refused;
    }
    // What goes into the video is known now; it is checked before a byte is written.
    ShowFileCheck check(place);
    // Every file the show names, as the web folder and the medium check them,
    // so that a sound the timeline drops for not playing is refused by name
    // here too; the play list's messages were given once already.
    kit::SilentMessages quiet;
    check.AddAll(GatherShowFiles(settings, place, quiet));
    std::set<std::string> videos;
    for (const TimelineSegment& segment : timeline.segments) {
        check.AddFile(segment.path);
        if (segment.video)
            videos.insert(segment.path);
    }
    for (const SoundSpan& span : timeline.sounds) {
        // A video's own sound is the video file, already checked as a file.
        if (videos.count(span.file) == 0)
            check.AddSound(span.file);
    }
    if (!check.NotSounds().empty())
        return Failure(check.NotSoundsText());
    if (!check.Outside().empty() && !job.includeOutside) {
        PublishResult refused = Failure(check.OutsideText());
        refused.outsideFiles = check.Outside();
        return refused;
    }

    PublishResult result;
    PartFile part;
    if (!part.Create(output, result.error))
        return Failure(result.error);
    platform::EncoderSettings encoding;
    encoding.path = part.Path();
    encoding.width = job.render.size.width();
    encoding.height = job.render.size.height();
    encoding.fps = job.render.fps;
    encoding.webm = WantsWebm(output);
    encoding.preset = job.preset;
    // H.264 is encoded in chunks side by side; VP9 by one encoder, whose own
    // row threads already share a frame out among the cores.
    std::unique_ptr<platform::VideoEncoder> encoder;
    if (encoding.webm)
        encoder = std::make_unique<platform::GstVideoEncoder>();
    else
        encoder = std::make_unique<platform::ChunkedVideoEncoder>(job.encoders);
    if (!encoder->Open(encoding))
        return Failure(encoder->Error());

    VideoRenderOptions render = job.render;
    const player::Rgb bg = player::ChooseDesign(settings.skin, settings.bgColor).background;
    render.background = QColor(bg.r, bg.g, bg.b);
    ShowVideoRenderer renderer(timeline, render, media);
    EncoderSink sink(*encoder);
    const RenderResult rendered = renderer.Run(sink, progress);
    encoder->Abort();
    result.status = rendered.status;
    result.error = rendered.error;
    result.frames = FrameCount(timeline.durationMs, render.fps);
    result.durationMs = timeline.durationMs;
    if (rendered.status == RenderStatus::Done &&
        !part.PutInPlace(output, job.replaceExisting || job.replaceLink, result.error))
        result.status = RenderStatus::Failed;
    return result;
}

} // namespace publish
