/*
 * Carries a show's settings into the wizard and back: WizardStateFromShow copies a record into the
 * state, and SaveShowSettings fills a record from the state and writes the file. The way back
 * depends on openShowFile: when it is empty the record is reset to defaults first, otherwise
 * values that no page covers stay as they were. The record passed to a save for an open show must
 * therefore still hold that show's values. The rest proposes file names, words the question before
 * a file is replaced and makes the settings for a test play.
 */
#include "authoring/core/WizardState.h"

#include "authoring/core/CdProject.h"
#include "authoring/core/RelativeSource.h"
#include "kit/core/ShowPath.h"
#include "show/ShowConstants.h"

#include <algorithm>
#include <vector>

namespace authoring {
namespace {

constexpr const char* kSettingsName = "Show.ini";

// Takes the colour as 0x00BBGGRR, with red in the lowest byte: 0x00336699 gives red 153, green 102
// and blue 51. The three parts are set before ComposeColor, which gets no arguments and has only
// the record to work from.
void SetColor(show::CShowParam& record, std::uint32_t color) {
    record.bgColorR = static_cast<int>(color & 0xFF);
    record.bgColorG = static_cast<int>((color >> 8) & 0xFF);
    record.bgColorB = static_cast<int>((color >> 16) & 0xFF);
    record.ComposeColor();
}

// Maps any stored ratio to one of three full-screen steps: 95 and up is 100 %, 85 to 94 is 90 %,
// everything lower is 80 %, so 75 shows as 80 %. The ratio is ignored when full screen is off.
SizeChoice SizeChoiceOf(const show::CShowParam& record) {
    if (record.fullScreen == 0)
        return SizeChoice::OwnSize;
    if (record.sizeRatio >= 95)
        return SizeChoice::Full100;
    return record.sizeRatio >= 85 ? SizeChoice::Full90 : SizeChoice::Full80;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string SourceText(const show::CShowParam& record) {
    switch (record.imageInfoType) {
    case show::kSourceList:
        return "the image list " + Quoted(kit::FileNameOf(record.imageInfo));
    case show::kSourcePicture:
        return "the picture " + Quoted(kit::FileNameOf(record.imageInfo));
    default:
        return "the folder " + Quoted(record.imageInfo);
    }
}

std::string DesignName(int skin) {
    static const char* const kNames[] = {"anthracite", "metallic", "steel blue", "simple"};
    return skin >= 0 && skin < 4 ? kNames[skin] : "design " + std::to_string(skin);
}

std::string TimerText(int seconds) {
    return seconds > 0 ? "the timer of " + std::to_string(seconds) + " seconds"
                       : "advancing by hand only";
}

} // namespace

WizardState WizardStateFromShow(const show::CShowParam& record, const std::string& startFolder) {
    WizardState state;
    state.projectFolder = startFolder;
    // With both names empty the state counts as a new show, and a later fill resets the record.
    state.openShowFile =
        record.settingsFileName.empty() ? record.settingsPath : record.settingsFileName;
    state.openShowFolder = record.showFolder;
    state.soundFile = record.bgsFile;
    state.sizeChoice = SizeChoiceOf(record);
    state.width = std::clamp(record.width, WizardLimits::kMinWidth, WizardLimits::kMaxWidth);
    state.height = std::clamp(record.height, WizardLimits::kMinHeight, WizardLimits::kMaxHeight);
    state.backgroundColor = static_cast<std::uint32_t>(record.bgColorR & 0xFF) |
                            (static_cast<std::uint32_t>(record.bgColorG & 0xFF) << 8) |
                            (static_cast<std::uint32_t>(record.bgColorB & 0xFF) << 16);
    state.design = record.skin;
    state.autoExit = record.autoExit != 0;
    state.repeat = record.wrap != 0;
    state.timerOn = record.timer > 0;
    // With the timer off, the state's default of 5 seconds stays for the case that the user
    // switches it on. A stored 90 is brought down to 65.
    if (record.timer > 0)
        state.seconds =
            std::clamp(record.timer, WizardLimits::kMinSeconds, WizardLimits::kMaxSeconds);
    state.subfolders = record.recursiv != 0;
    switch (record.imageInfoType) {
    case show::kSourceList:
        state.sourceType = WizardSource::List;
        state.listPath = record.imageInfo;
        state.folderPath = kit::FolderOf(record.imageInfo);
        break;
    case show::kSourcePicture:
        // The wizard has no single-picture source: the picture's folder is the nearest.
        state.folderPath = kit::FolderOf(record.imageInfo);
        break;
    default:
        state.folderPath = record.imageInfo;
        break;
    }
    return state;
}

const std::string& WizardState::Source() const {
    return sourceType == WizardSource::List ? listPath : folderPath;
}

std::string& WizardState::Source() {
    return sourceType == WizardSource::List ? listPath : folderPath;
}

std::string ProposedPcSettingsFile(const WizardState& state) {
    // The open show is saved where it came from unless the user says otherwise.
    if (!state.openShowFile.empty())
        return state.openShowFile;
    if (state.sourceType == WizardSource::Folder)
        return kit::JoinPath(state.folderPath, kSettingsName);
    const std::string folder = kit::FolderOf(state.listPath);
    // A list named without any folder: the name itself is all there is to offer.
    if (folder.empty())
        return state.listPath;
    return kit::JoinPath(folder, kSettingsName);
}

std::string ProjectSettingsFile(const WizardState& state) {
    return kit::JoinPath(state.projectFolder, kSettingsName);
}

std::string ProjectAutorunFile(const WizardState& state) {
    return AutorunFileIn(state.projectFolder, kAutorunInfName);
}

std::string ProjectPlayerFile(const WizardState& state) {
    return kit::JoinPath(state.projectFolder, "Glimmora");
}

void FillShowSettings(const WizardState& state, const std::string& fileVersion,
                      show::CShowParam& record) {
    // The comparisons that follow read the record's old values, so they have to stand before the
    // reset and the assignments.
    const bool open = !state.openShowFile.empty();
    // A page left as it came keeps the open show's own value, also where the
    // page cannot show it (a size ratio of 75 %, a timer beyond the field).
    const bool sameSize = open && SizeChoiceOf(record) == state.sizeChoice;
    // Compares the timer as the field would show it: a stored 90 appears as 65, and if the state
    // still says on and 65, the record keeps its 90. A stored 0 clamps to 1 and fails against the
    // default of 5, but the assignment below then writes 0 again.
    const bool sameTimer = open && (record.timer > 0) == state.timerOn &&
                           std::clamp(record.timer, WizardLimits::kMinSeconds,
                                      WizardLimits::kMaxSeconds) == state.seconds;
    if (!open) {
        record.SetDefaults();
        record.showButtons = 1;
        record.showError = 0;
        // A new show is usually made for others: as File > New, it does not
        // put the author's paths on their screen.
        record.showPath = 0;
    }
    record.imageInfo = state.Source();
    record.imageInfoType =
        state.sourceType == WizardSource::Folder ? show::kSourceFolder : show::kSourceList;
    record.recursiv = state.subfolders ? 1 : 0;
    record.wrap = state.repeat ? 1 : 0;
    if (!sameTimer)
        record.timer = state.timerOn ? state.seconds : 0;
    // Indexed by the SizeChoice value; the last 100 belongs to OwnSize, where full screen is off.
    static constexpr int kRatios[] = {100, 90, 80, 100};
    const int choice = static_cast<int>(state.sizeChoice);
    if (!sameSize) {
        record.fullScreen = state.sizeChoice == SizeChoice::OwnSize ? 0 : 1;
        record.sizeRatio = kRatios[choice];
    }
    record.width = state.width;
    record.height = state.height;
    SetColor(record, state.backgroundColor);
    record.skin = state.design;
    record.autoExit = state.autoExit ? 1 : 0;
    record.fileVersion = fileVersion;
}

void FillShowSettingsFor(const WizardState& state, const std::string& settingsFile,
                         const std::string& fileVersion, show::CShowParam& record) {
    // The state keeps the full path: a second save to another folder must
    // start from where the pictures are, not from the last file's view of them.
    WizardState written = state;
    written.Source() = MakeSourceRelative(state.Source(), settingsFile);
    FillShowSettings(written, fileVersion, record);
    // The open show's music names a file from its own folder; a show saved
    // elsewhere names the same file from there.
    if (!state.openShowFile.empty()) {
        // Starts again from the stored name, since an earlier save may have left the record with a
        // name relative to another folder. Empty and absolute names are kept, and so is a relative
        // one when the file goes into the show's own folder.
        record.bgsFile = state.soundFile;
        if (!record.bgsFile.empty() && !kit::IsAbsolutePath(record.bgsFile) &&
            kit::FolderOf(settingsFile) != state.openShowFolder)
            record.bgsFile = MakeSourceRelative(
                kit::JoinPath(state.openShowFolder, kit::ToNativePath(state.soundFile)),
                settingsFile);
    }
}

// The record is filled before the write, so a failed write leaves it changed while savedFile keeps
// its former value.
bool SaveShowSettings(WizardState& state, show::CShowParam& record, const std::string& settingsFile,
                      const std::string& fileVersion, std::string* error) {
    FillShowSettingsFor(state, settingsFile, fileVersion, record);
    if (!record.WriteFile(settingsFile, error))
        return false;
    state.savedFile = settingsFile;
    return true;
}

// Builds the text in two parts: what the existing file holds, then the values that would be lost.
// The records are compared as they stand, so the replacement has to be filled for the target file
// beforehand, with its source already relative to it.
std::string ReplaceShowQuestion(const std::string& fileName, const show::CShowParam& existing,
                                const show::CShowParam& replacement) {
    std::string text = Quoted(fileName) + " already holds a picture show";
    text += existing.title.empty() ? std::string(":") : " titled " + Quoted(existing.title) + ":";
    text += "\n" + SourceText(existing);
    if (!existing.bgsFile.empty())
        text += ", background music " + Quoted(kit::FileNameOf(existing.bgsFile));
    text += ".";

    std::vector<std::string> lost;
    // An item is listed only when the values differ and the old one held something: an empty title
    // replaced by a new one is no loss, while source, timer and design count whenever they differ.
    const auto keep = [&lost](bool differs, bool meant, std::string what) {
        if (differs && meant)
            lost.push_back(std::move(what));
    };
    keep(existing.title != replacement.title, !existing.title.empty(),
         "its title " + Quoted(existing.title));
    keep(existing.cpr != replacement.cpr, !existing.cpr.empty(),
         "its copyright " + Quoted(existing.cpr));
    keep(existing.bgsFile != replacement.bgsFile, !existing.bgsFile.empty(),
         "its background music " + Quoted(existing.bgsFile));
    keep(existing.infoAutoOpen != replacement.infoAutoOpen, existing.infoAutoOpen != 0,
         "the info window that opens by itself");
    keep(existing.imageInfoType != replacement.imageInfoType ||
             existing.imageInfo != replacement.imageInfo,
         true, "its pictures from " + SourceText(existing));
    // A timer of 0 is a setting as well: replaced by 5, it is listed as "advancing by hand only".
    keep(existing.timer != replacement.timer, true, TimerText(existing.timer));
    keep(existing.skin != replacement.skin, true, "the " + DesignName(existing.skin) + " design");
    keep(existing.opt2 != replacement.opt2, !existing.opt2.empty(), "its password");
    if (lost.empty()) {
        text += "\nThe new show keeps all of it.";
    } else {
        text += "\nReplacing it loses:";
        for (const std::string& item : lost)
            text += "\n- " + item;
    }
    return text + "\n\nReplace the file?";
}

// The defaults come first so that they cannot undo the values set here. With full screen off the
// test uses a window of 600 by 400, whatever size the wizard holds.
show::CShowParam TestPlaySettings(int design, std::uint32_t backgroundColor) {
    show::CShowParam record;
    record.SetDefaults();
    record.skin = design;
    SetColor(record, backgroundColor);
    record.emptyListPicture = true;
    record.autoExit = 0;
    record.fullScreen = 0;
    record.sizeRatio = 100;
    record.width = 600;
    record.height = 400;
    return record;
}

} // namespace authoring
