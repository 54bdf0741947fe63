#pragma once
// The sound of a running show: image sounds (class a keeps playing into
// pictures without sound, class b also holds the advance until it ends) and the
// background sound with its repeat and pause rules. Plain C++; the window owns
// one ShowSound per show and drives it:
//
//   StartPictureSound(path, entry)   for every entry shown, videos included
//   OnModeNotice(notice)             for every notice of the media layer
//   OnImageSoundEnded()              when the window's own "image sound ended"
//                                    command (102, 110 in the authoring copy),
//                                    posted through the host, comes back
//   Close()                          when the window closes
//
// The host learns when the advance is held or released and is asked to post the
// "image sound ended" command to its window.

#include "kit/core/Messages.h"
#include "player/sound/core/SoundChannel.h"
#include "show/PlayList.h"

#include <string>

namespace sound {

/// The background settings of the show (BGS_FILE, BGS_REPEAT, BGS_MUTE) and
/// whether missing sound files are reported (SHOWERROR).
struct ShowSoundSettings {
    std::string bgsFile; ///< native path, found from the show's folder
    bool bgsRepeat = false;
    bool bgsMute = false;
    bool showError = false;
};

class ShowSoundHost {
public:
    virtual ~ShowSoundHost();
    /// The advance-allowed flag of the engine: false while a class-b sound plays.
    virtual void SetAdvanceAllowed(bool allowed) = 0;
    /// Posts the "image sound ended" command to the window; its handler calls
    /// ShowSound::OnImageSoundEnded after the current notice has been handled.
    virtual void PostImageSoundEnded() = 0;
};

/// A paired sound file found next to a picture.
struct PairedSound {
    std::string file;
    char soundClass = 'a';
};

class ShowSound {
public:
    /// `missingFileText` is the message for a listed sound file that does not
    /// exist, with one %s for its path (string 202).
    ShowSound(SoundMedia& media, ShowSoundHost& host, kit::Messages& messages,
              std::string missingFileText);
    ~ShowSound();
    ShowSound(const ShowSound&) = delete;
    ShowSound& operator=(const ShowSound&) = delete;

    /// Takes the show's background settings (read on window start) and forgets
    /// any earlier image sound state.
    void Configure(const ShowSoundSettings& settings);

    /// Starts the sound of the picture shown: the entry's listed sound, else a
    /// paired file, then the background by its pause rule. `entry` may be null
    /// when the picture has no entry (nothing listed).
    void StartPictureSound(const std::string& picturePath, const show::PlayEntry* entry);
    /// Stops a playing image sound and releases the advance. The background
    /// stays paused until the next picture without sound.
    void StopImageSound();
    /// The handler of the posted "image sound ended" command. A command that
    /// arrives after a newer image sound started is stale and ignored.
    void OnImageSoundEnded();
    /// Starts the background sound on first use, else resumes it after an image sound.
    void ContinueBackground();
    /// Pauses the background for an image sound (BGS_MUTE).
    void PauseBackground();
    /// A mode notice from the media layer: offered to the background channel,
    /// then to the image channel.
    void OnModeNotice(const ModeNotice& notice);
    /// Closes both channels; everything falls silent.
    void Close();

    /// Looks for a sound file carrying the picture's name: "<base>.wav", ".mid",
    /// ".mp2", ".mp3", then the same with "_a" (class a) and with "_b" (class b),
    /// then all of that again for ".ogg", ".opus", ".flac", ".m4a", matching
    /// names on disk ignoring case. False for a name without extension.
    static bool FindPairedSound(const std::string& picturePath, PairedSound& found);

    bool ImageSoundPlaying() const { return imagePlaying_; }
    char ImageSoundClass() const { return imageClass_; }
    const std::string& ImageSoundFile() const { return imageFile_; }
    bool AdvanceAllowed() const { return advanceAllowed_; }
    const SoundChannel& ImageChannel() const { return image_; }
    const BackgroundSoundChannel& BackgroundChannel() const { return background_; }

private:
    void PlayImageSound(const std::string& file, char soundClass);
    void SetAdvanceAllowed(bool allowed);

    SoundMedia& media_;
    ShowSoundHost& host_;
    kit::Messages& messages_;
    std::string missingFileText_;
    ShowSoundSettings settings_;
    SoundChannel image_;
    BackgroundSoundChannel background_;
    std::string imageFile_;
    char imageClass_ = 'a';
    bool imagePlaying_ = false;
    bool advanceAllowed_ = true;
};

} // namespace sound
