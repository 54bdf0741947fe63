#include "player/sound/core/ShowSound.h"

#include "kit/core/Ascii.h"
#include "kit/core/ShowPath.h"

#include <array>

namespace sound {
namespace {

struct Ending {
    const char* text;
    char soundClass;
};

// Earlier endings win: a plain name before "_a" before "_b", and within each
// group WAV, MID, MP2, MP3. Today's formats come after all of them, so a
// folder a Windows show was made from pairs the same sounds as there.
constexpr std::array<Ending, 24> kEndings = {{
    {".wav", 'a'},   {".mid", 'a'},    {".mp2", 'a'},    {".mp3", 'a'},    {"_a.wav", 'a'},
    {"_a.mid", 'a'}, {"_a.mp2", 'a'},  {"_a.mp3", 'a'},  {"_b.wav", 'b'},  {"_b.mid", 'b'},
    {"_b.mp2", 'b'}, {"_b.mp3", 'b'},  {".ogg", 'a'},    {".opus", 'a'},   {".flac", 'a'},
    {".m4a", 'a'},   {"_a.ogg", 'a'},  {"_a.opus", 'a'}, {"_a.flac", 'a'}, {"_a.m4a", 'a'},
    {"_b.ogg", 'b'}, {"_b.opus", 'b'}, {"_b.flac", 'b'}, {"_b.m4a", 'b'},
}};

// Sound files named in show files were written on Windows in any letter case.
bool FindOnDisk(const std::string& path, std::string& found) {
    const std::string resolved = kit::ResolveOnDisk(path);
    if (!kit::IsRegularFile(resolved))
        return false;
    found = resolved;
    return true;
}

} // namespace

ShowSoundHost::~ShowSoundHost() = default;

ShowSound::ShowSound(SoundMedia& media, ShowSoundHost& host, kit::Messages& messages,
                     std::string missingFileText)
    : media_(media), host_(host), messages_(messages),
      missingFileText_(std::move(missingFileText)) {}

ShowSound::~ShowSound() {
    Close();
}

// Resetting the background channel also clears its assigned mark, so the next ContinueBackground
// takes up the new file and rules instead of resuming the old sound.
void ShowSound::Configure(const ShowSoundSettings& settings) {
    Close();
    settings_ = settings;
    background_.Reset();
    image_.Reset();
    imageFile_.clear();
    imageClass_ = 'a';
    imagePlaying_ = false;
    advanceAllowed_ = true;
}

bool ShowSound::FindPairedSound(const std::string& picturePath, PairedSound& found) {
    // Only the file name can carry the extension; a dot in a folder name
    // ("/home/u/.shows/img") is not one.
    const std::size_t nameStart = picturePath.find_last_of('/') + 1;
    const std::size_t dot = picturePath.find_last_of('.');
    if (dot == std::string::npos || dot <= nameStart)
        return false;
    // For "/show/Beach.jpg" nameStart is 6 and dot is 11, so the base is "/show/BEACH" and the
    // first name tried is "/show/BEACH.wav". Without a slash, npos + 1 wraps to 0 and the whole
    // path is the name.
    const std::string base = picturePath.substr(0, nameStart) +
                             kit::AsciiUpper(picturePath.substr(nameStart, dot - nameStart));
    for (const Ending& ending : kEndings) {
        std::string file;
        if (FindOnDisk(base + ending.text, file)) {
            found.file = file;
            found.soundClass = ending.soundClass;
            return true;
        }
    }
    return false;
}

void ShowSound::StartPictureSound(const std::string& picturePath, const show::PlayEntry* entry) {
    bool started = false;
    if (entry != nullptr && !entry->soundFile.empty()) {
        std::string file;
        if (FindOnDisk(entry->soundFile, file)) {
            // 'b' and 'B' give class b; any other character gives class a.
            PlayImageSound(file, kit::AsciiUpper(entry->soundClass) == 'B' ? 'b' : 'a');
            started = true;
        } else if (settings_.showError) {
            messages_.ShowOk(kit::Printf(missingFileText_.c_str(), entry->soundFile.c_str()),
                             kit::MessageIcon::None);
        }
    }
    if (!started) {
        PairedSound paired;
        if (FindPairedSound(picturePath, paired)) {
            PlayImageSound(paired.file, paired.soundClass);
            started = true;
        }
    }
    // With bgsMute on, the background waits while a new image sound starts or an earlier one runs
    // on into this picture. With it off, the call only matters the first time, because the
    // channel's pause rule is off too.
    if (!settings_.bgsMute || (!started && !imagePlaying_))
        ContinueBackground();
}

// Stopping first releases the advance, so replacing one class-b sound by another reports true and
// then false to the host.
void ShowSound::PlayImageSound(const std::string& file, char soundClass) {
    StopImageSound();
    PauseBackground();
    imageFile_ = file;
    imageClass_ = soundClass;
    image_.Assign(&media_, file);
    image_.Play();
    imagePlaying_ = true;
    SetAdvanceAllowed(soundClass != 'b');
}

void ShowSound::StopImageSound() {
    if (!imagePlaying_)
        return;
    image_.Stop();
    image_.Close();
    imagePlaying_ = false;
    SetAdvanceAllowed(true);
}

void ShowSound::OnImageSoundEnded() {
    // The command was posted when the image channel ended; if a new image
    // sound has started since, it is not the one that ended.
    if (image_.Ended())
        StopImageSound();
}

void ShowSound::ContinueBackground() {
    if (settings_.bgsFile.empty())
        return;
    if (!background_.Assigned()) {
        std::string file = settings_.bgsFile;
        // A failed lookup leaves the configured name in file. The channel counts as assigned even
        // if that name will not play, so later pictures do not try it again.
        FindOnDisk(settings_.bgsFile, file);
        background_.Assign(&media_, file, settings_.bgsRepeat, settings_.bgsMute);
        background_.Play();
    } else {
        background_.ResumeAfterImage();
    }
}

void ShowSound::PauseBackground() {
    if (!settings_.bgsFile.empty())
        background_.PauseForImage();
}

void ShowSound::OnModeNotice(const ModeNotice& notice) {
    if (background_.Notify(notice))
        return;
    // Only a stop that ended a playing sound is handled, so a repeated stop posts no second
    // command.
    if (image_.Notify(notice) && notice.mode == kModeStop)
        host_.PostImageSoundEnded();
}

void ShowSound::Close() {
    image_.Close();
    background_.Close();
    imagePlaying_ = false;
}

void ShowSound::SetAdvanceAllowed(bool allowed) {
    advanceAllowed_ = allowed;
    host_.SetAdvanceAllowed(allowed);
}

} // namespace sound
