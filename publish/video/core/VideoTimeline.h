#pragma once
// What a video of a show contains and when: the entries on screen one after
// the other and every stretch of sound, in milliseconds from the start. It is
// found by running the player's own show engine and sound rules on a virtual
// clock, so the video keeps the player's timing, including its quirks.

#include "kit/core/Messages.h"
#include "kit/core/ShowPlace.h"
#include "show/CShowParam.h"

#include <cstdint>
#include <string>
#include <vector>

namespace publish {

/// One entry on screen from startMs to endMs.
struct TimelineSegment {
    int entry = 0; ///< list index, from 1
    std::string path;
    bool video = false;
    std::string infoText;
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
    /// The transition into this entry (show/Transition.h), running from
    /// startMs for transitionMs; a cut when it is 0.
    int transition = 0;
    int transitionMs = 0;
    /// The show's MOTION and the time the picture moves for once its
    /// transition is over, as the player's engine counts them.
    int motion = 0;
    int motionMs = 0;
};

/// A stretch of one file's sound: the file plays from `fileOffsetMs` at
/// `startMs` until `endMs`. Videos bring their own sound as such a stretch.
struct SoundSpan {
    std::string file;
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
    std::int64_t fileOffsetMs = 0;
};

struct VideoTimeline {
    std::vector<TimelineSegment> segments;
    std::vector<SoundSpan> sounds;
    std::int64_t durationMs = 0;
    /// The list has protected pictures and no password was given or stored.
    bool passwordMissing = false;
    std::string password;
    std::string copyright;
};

/// Facts about media files that the timeline depends on.
class MediaFacts {
public:
    virtual ~MediaFacts() = default;
    /// Playing time of a sound or video; negative when it cannot be played.
    virtual std::int64_t DurationMs(const std::string& path) = 0;
    /// A video's frame size; false when it cannot be opened.
    virtual bool FrameSize(const std::string& path, int& width, int& height) = 0;
    /// The player's rule for entries it hands to its video window.
    virtual bool IsVideo(const std::string& path) = 0;
};

struct TimelineOptions {
    /// How long a picture stays when the show's own timer is off.
    int secondsPerPicture = 5;
    /// Used when the show stores no password of its own.
    std::string password;
    /// The show's folder: its names are found from it, as the player finds them.
    kit::ShowPlace place;
};

/// Runs the show once through, without wrapping. Messages of the play list (a
/// damaged list) go to `messages`.
VideoTimeline ComputeTimeline(const show::CShowParam& settings, MediaFacts& facts,
                              const TimelineOptions& options, kit::Messages& messages);

} // namespace publish
