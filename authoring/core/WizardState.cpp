/*
 * Turns the wizard's answers into a show record and its settings file. SaveShowSettings copies the
 * state, makes the copy's source relative to the target file, lets FillShowSettings fill the
 * record from it and writes the record. The caller's state changes only in savedFile, once the
 * write has succeeded. The path functions only build names, and TestPlaySettings makes its record
 * without any wizard state.
 */
#include "authoring/core/WizardState.h"

#include "authoring/core/CdProject.h"
#include "authoring/core/RelativeSource.h"
#include "kit/core/ShowPath.h"
#include "show/ShowConstants.h"

namespace authoring {
namespace {

constexpr const char* kSettingsName = "Show.ini";

void SetColor(show::CShowParam& record, std::uint32_t color) {
    // Red is the lowest byte: 0x00336699 gives red 153, green 102 and blue 51.
    record.bgColorR = static_cast<int>(color & 0xFF);
    record.bgColorG = static_cast<int>((color >> 8) & 0xFF);
    record.bgColorB = static_cast<int>((color >> 16) & 0xFF);
    record.ComposeColor();
}

} // namespace

const std::string& WizardState::Source() const {
    return sourceType == WizardSource::List ? listPath : folderPath;
}

// Must pick the same field as the const overload: SaveShowSettings writes the relative path
// through this one and FillShowSettings reads it through the other.
std::string& WizardState::Source() {
    return sourceType == WizardSource::List ? listPath : folderPath;
}

std::string ProposedPcSettingsFile(const WizardState& state) {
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
    // The reset comes first, or it would wipe the values set below.
    record.SetDefaults();
    record.imageInfo = state.Source();
    record.imageInfoType =
        state.sourceType == WizardSource::Folder ? show::kSourceFolder : show::kSourceList;
    record.recursiv = state.subfolders ? 1 : 0;
    record.wrap = state.repeat ? 1 : 0;
    // With the timer off, 0 is stored whatever the seconds are.
    record.timer = state.timerOn ? state.seconds : 0;
    // Indexed by SizeChoice, so the order must follow the enum: Full80 is 2 and gives 80. OwnSize
    // gives 100 with full screen off.
    static constexpr int kRatios[] = {100, 90, 80, 100};
    const int choice = static_cast<int>(state.sizeChoice);
    record.fullScreen = state.sizeChoice == SizeChoice::OwnSize ? 0 : 1;
    record.sizeRatio = kRatios[choice];
    record.width = state.width;
    record.height = state.height;
    record.showButtons = 1;
    record.showError = 0;
    SetColor(record, state.backgroundColor);
    record.skin = state.design;
    record.autoExit = state.autoExit ? 1 : 0;
    record.fileVersion = fileVersion;
}

bool SaveShowSettings(WizardState& state, show::CShowParam& record, const std::string& settingsFile,
                      const std::string& fileVersion, std::string* error) {
    // The state keeps the full path: a second save to another folder must
    // start from where the pictures are, not from the last file's view of them.
    WizardState written = state;
    written.Source() = MakeSourceRelative(state.Source(), settingsFile);
    FillShowSettings(written, fileVersion, record);
    // When the write fails, the record has already been refilled but savedFile keeps its old
    // value.
    if (!record.WriteFile(settingsFile, error))
        return false;
    state.savedFile = settingsFile;
    return true;
}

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
