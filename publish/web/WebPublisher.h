#pragma once
// Writes a show as a web folder that plays in any browser: the page (index.html,
// show.css, show.js), the show's data (show.json, show-data.js) and media/.
// Everything goes into a temporary folder beside the target, which takes the
// target's name only once every file is written; a cancel or a failure leaves
// nothing behind.

#include "kit/core/Messages.h"
#include "publish/web/MediaTranscoder.h"
#include "show/CShowParam.h"
#include "show/PlayList.h"

#include <functional>
#include <string>
#include <vector>

namespace picture {
class PictureWorker;
}

namespace publish {

enum class WebPublishStatus {
    Ok,
    Cancelled,
    /// The show cannot be read or the folder cannot be written.
    Failed,
    /// The show holds protected pictures and no password (or a wrong one) was given.
    NeedsPassword,
    /// The target exists and is not an empty folder: it is the user's.
    TargetExists,
    /// The show names files outside its folder and they were not allowed in.
    OutsideFiles,
};

struct WebPublishResult {
    WebPublishStatus status = WebPublishStatus::Failed;
    std::string message; ///< why it failed, for the user
    int entries = 0;     ///< entries written
    /// Pictures that could not be read: their entries are empty slides, as
    /// the player shows a picture it cannot read.
    std::vector<std::string> unreadable;
};

/// The longest side a picture is published with; larger ones are scaled.
inline constexpr int kWebPictureLimit = 2560;

class WebPublisher {
public:
    /// Called before each file with the count done so far and the total; a
    /// false return cancels.
    using Progress = std::function<bool(int done, int total, const std::string& item)>;

    /// The show file to publish and the folder to make.
    WebPublisher(std::string showPath, std::string target);

    /// The password of protected pictures; without one they are refused.
    void SetPassword(const std::string& password) { password_ = password; }
    void SetProgress(Progress progress) { progress_ = std::move(progress); }
    /// The pool the pictures are decoded and written on; the process's own
    /// when not set.
    void SetWorker(picture::PictureWorker* worker) { worker_ = worker; }

    /// Reads the show and its play list, and checks the files it names: a
    /// sound that is not the format its name says fails it. Warnings (a web page cannot guard
    /// against screenshots nor protect pictures) are known after this.
    bool Prepare(kit::Messages& messages, std::string* error = nullptr);
    const std::vector<std::string>& Warnings() const { return warnings_; }
    bool HasProtectedPictures() const { return protected_; }
    /// Protected pictures and neither a password given nor one in the show.
    bool NeedsPasswordFromUser() const { return protected_ && password_.empty(); }
    /// Files (and a picture folder) the show names outside its own folder,
    /// links followed. Write refuses them unless they are let in.
    const std::vector<std::string>& OutsideFiles() const { return outside_; }
    /// OutsideFiles as text for the user: a line of explanation, a name a line.
    const std::string& OutsideText() const { return outsideText_; }
    /// The user has seen OutsideFiles and wants them in the web folder.
    void SetIncludeOutside(bool include) { includeOutside_ = include; }

    /// Writes the folder; Prepare must have succeeded.
    WebPublishResult Write();

private:
    bool WriteInto(const std::string& folder, WebPublishResult& result);
    bool Report(int done, const std::string& item);
    /// Writes the picture at `path` as `base` plus the extension it gets;
    /// `written` is the media path.
    /// Converts a video or sound, reporting its progress as item `done`.
    bool Convert(int done, const std::string& from, const std::string& to, TranscodeKind kind,
                 WebPublishResult& result);
    /// WAV and MP3 are copied, other sounds converted; `written` is the media path.
    bool PublishSound(int done, const std::string& path, const std::string& folder,
                      const std::string& base, std::string& written, WebPublishResult& result);
    /// How a picture went: written, unreadable (an empty slide), or a failure
    /// that ends the publishing (a folder that cannot be written, a password).
    enum class PictureOutcome { Written, Unreadable, Failed };
    /// `size` gets the picture's own size when the copy is scaled down.
    PictureOutcome PublishPicture(const std::string& path, const std::string& folder,
                                  const std::string& base, std::string& written,
                                  WebPublishResult& result, int* width = nullptr,
                                  int* height = nullptr);

    struct PictureJob;
    class PictureBatch;

    std::string showPath_;
    std::string target_;
    picture::PictureWorker* worker_ = nullptr;
    std::string password_;
    Progress progress_;
    std::vector<std::string> warnings_;
    show::CShowParam settings_;
    /// Entries with absolute paths; sounds include those paired by name.
    std::vector<show::PlayEntry> entries_;
    std::string bgsFile_;
    std::string endPicture_;
    std::vector<std::string> outside_;
    std::string outsideText_;
    bool includeOutside_ = false;
    bool protected_ = false;
    bool prepared_ = false;
};

/// The user-facing text of the two things a web page cannot do.
extern const char* const kWebScreenshotWarning;
extern const char* const kWebProtectionWarning;

/// The warning that lists the pictures a published show has as empty slides.
std::string UnreadablePicturesWarning(const std::vector<std::string>& paths);

} // namespace publish
