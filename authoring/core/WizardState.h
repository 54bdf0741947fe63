#pragma once
// What the show wizard has gathered, page by page, and the settings file a
// save writes from it.

#include "authoring/core/WizardFlow.h"
#include "show/CShowParam.h"

#include <cstdint>
#include <string>

namespace authoring {

/// The bounds the wizard's number fields accept.
struct WizardLimits {
    static constexpr int kMinWidth = 380;
    static constexpr int kMaxWidth = 2048;
    static constexpr int kMinHeight = 260;
    static constexpr int kMaxHeight = 1536;
    static constexpr int kMinSeconds = 1;
    static constexpr int kMaxSeconds = 65;
};

enum class SizeChoice { Full100 = 0, Full90 = 1, Full80 = 2, OwnSize = 3 };
enum class WizardSource { Folder = 0, List = 1 };

struct WizardState {
    WizardTarget target = WizardTarget::Pc;
    std::string projectFolder;
    bool autorun = false;
    int width = 640;
    int height = 480;
    SizeChoice sizeChoice = SizeChoice::Full100;
    std::uint32_t backgroundColor = 0; ///< 0x00BBGGRR
    int design = 0;
    bool autoExit = false;
    bool repeat = false;
    bool timerOn = true;
    int seconds = 5;
    WizardSource sourceType = WizardSource::Folder;
    std::string listPath;
    std::string folderPath;
    bool subfolders = false;
    std::string savedFile; ///< empty until a save succeeds on this visit of Save
    /// The show file the wizard took its values from; empty when it makes a
    /// new show. A save then keeps every value the pages do not ask for.
    std::string openShowFile;
    /// The folder the open show's relative names (its background sound) start from.
    std::string openShowFolder;
    /// The open show's background sound as stored.
    std::string soundFile;

    /// The list path for a list source, else the folder path.
    const std::string& Source() const;
    std::string& Source();
};

/// The wizard's values taken from an open show: its source, window, design,
/// colour, timer and repeat; the project folder is `startFolder`.
WizardState WizardStateFromShow(const show::CShowParam& record, const std::string& startFolder);

/// The file a PC save proposes: the open show's own file, else Show.ini
/// beside the list or in the folder.
std::string ProposedPcSettingsFile(const WizardState& state);
/// The file a CD save proposes, and the CD files a save writes or uses.
std::string ProjectSettingsFile(const WizardState& state);
std::string ProjectAutorunFile(const WizardState& state);
/// The copy of this platform's player (Glimmora.exe goes beside it when there is one).
std::string ProjectPlayerFile(const WizardState& state);

/// Fills `record` from the wizard, the source as it stands: reset first for
/// a new show; for an open show every value no page asks for stays.
void FillShowSettings(const WizardState& state, const std::string& fileVersion,
                      show::CShowParam& record);

/// FillShowSettings for a save to `settingsFile`: the source made relative
/// to that file, the open show's music named from its folder.
void FillShowSettingsFor(const WizardState& state, const std::string& settingsFile,
                         const std::string& fileVersion, show::CShowParam& record);

/// A save of either kind to `settingsFile`: the record filled with the source
/// made relative to that file, and written. On success the state's saved file
/// is set.
bool SaveShowSettings(WizardState& state, show::CShowParam& record, const std::string& settingsFile,
                      const std::string& fileVersion, std::string* error = nullptr);

/// The question before a save replaces `fileName`, which holds `existing`:
/// what the file holds (its title, source and music) and which of its values
/// the replacement would lose. Names from the show are quoted as they are.
std::string ReplaceShowQuestion(const std::string& fileName, const show::CShowParam& existing,
                                const show::CShowParam& replacement);

/// The fresh record "Test Settings..." plays: the design and colour on a
/// small window, the built-in picture when the folder has none.
show::CShowParam TestPlaySettings(int design, std::uint32_t backgroundColor);

} // namespace authoring
