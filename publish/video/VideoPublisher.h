#pragma once
// A show published as a video file, from the show file to the finished MP4 or
// WebM: the timeline, the frames, the encoder, and the file written under a
// temporary name beside the target and renamed only when complete, so that a
// cancel or a failure leaves nothing behind. Used by Montarra and montarra-cli.

#include "kit/core/Messages.h"
#include "publish/video/ShowVideoRenderer.h"
#include "show/CShowParam.h"

#include <string>
#include <vector>

namespace publish {

struct VideoJob {
    std::string showPath;
    std::string outputPath;
    VideoRenderOptions render;
    /// For shows whose timer is off.
    int secondsPerPicture = 5;
    /// For protected pictures when the show stores no password.
    std::string password;
    /// The caller has asked the user; otherwise an existing file is refused.
    bool replaceExisting = false;
    /// A link at the output path is never written through: it is refused
    /// unless the user was asked about the link itself, and then the link
    /// (not what it points to) gives way to the video.
    bool replaceLink = false;
    /// The user has seen the files the show names outside its folder and
    /// wants them in the video; otherwise such files fail the job.
    bool includeOutside = false;
    /// x264's speed preset: veryfast keeps a photo show several times faster
    /// than real time at 1080p; slower presets give smaller files.
    std::string preset = "veryfast";
    /// H.264 chunks encoded at a time; 0 takes one per core.
    int encoders = 0;
};

struct PublishResult {
    RenderStatus status = RenderStatus::Done;
    std::string error;
    /// Failed for want of the password of protected pictures.
    bool passwordNeeded = false;
    /// Failed for files outside the show's folder, named here.
    std::vector<std::string> outsideFiles;
    std::int64_t frames = 0;
    std::int64_t durationMs = 0;
};

/// True for an output name that asks for WebM (VP9 and Opus) rather than MP4.
bool WantsWebm(const std::string& outputPath);

/// Runs the whole job. `messages` hears about a damaged show file or list.
PublishResult PublishVideo(const VideoJob& job, kit::Messages& messages,
                           const RenderProgress& progress);
/// The same for a show held in memory (the authoring program's document);
/// `job.showPath` is not read.
PublishResult PublishVideo(const show::CShowParam& settings, const VideoJob& job,
                           kit::Messages& messages, const RenderProgress& progress);

} // namespace publish
