#include "authoring/core/ShowSettingsForm.h"

#include "kit/core/Messages.h"
#include "kit/core/ShowPath.h"
#include "kit/core/StringTable.h"
#include "show/ShowConstants.h"

#include <pwd.h>
#include <unistd.h>

#include <ctime>

namespace authoring {
namespace {

constexpr int kRangeMessageId = 61714;

struct SizeRow {
    WindowSize choice;
    int fullScreen;
    int sizeRatio;
};

// ApplyWindowSize uses the enum's number as the index, so the rows must keep the order of
// WindowSize: Ninety is 1 and has to find ratio 90 in row 1.
constexpr SizeRow kSizes[] = {
    {WindowSize::Full, 1, 100},
    {WindowSize::Ninety, 1, 90},
    {WindowSize::Eighty, 1, 80},
    {WindowSize::Partial, 0, 100},
};

bool StartsWithDotSeparator(const std::string& path) {
    return path.size() >= 2 && path[0] == '.' && kit::IsSeparator(path[1]);
}

} // namespace

std::optional<WindowSize> WindowSizeOf(int fullScreen, int sizeRatio) {
    if (!fullScreen)
        return WindowSize::Partial;
    // A full-screen record with ratio 85 matches no row and gives no choice, which lets Store keep
    // the 85.
    for (const SizeRow& row : kSizes) {
        if (row.fullScreen == 1 && row.sizeRatio == sizeRatio)
            return row.choice;
    }
    return std::nullopt;
}

void ApplyWindowSize(std::optional<WindowSize> choice, show::CShowParam& record) {
    if (!choice)
        return;
    const SizeRow& row = kSizes[static_cast<int>(*choice)];
    record.fullScreen = row.fullScreen;
    record.sizeRatio = row.sizeRatio;
}

std::string SourceFieldText(const std::string& imageInfo, const std::string& showFolder) {
    if (kit::IsAbsolutePath(imageInfo))
        return imageInfo;
    std::string rest = imageInfo;
    if (StartsWithDotSeparator(rest))
        rest.erase(0, 2);
    // A show never saved has no folder yet; its relative source stays relative
    // rather than becoming a path under the root.
    if (showFolder.empty())
        return rest;
    return rest.empty() ? showFolder : kit::JoinPath(showFolder, kit::ToNativePath(rest));
}

// Red sits in the lowest byte: 0xFF8000 gives red 0, green 128 and blue 255.
void SetBackground(show::CShowParam& record, std::uint32_t color) {
    record.bgColorR = static_cast<int>(color & 0xFF);
    record.bgColorG = static_cast<int>((color >> 8) & 0xFF);
    record.bgColorB = static_cast<int>((color >> 16) & 0xFF);
    record.ComposeColor();
}

std::string CopyrightSuggestion(std::string_view accountFullName, int year) {
    // Without a comma find returns npos and the whole text is kept; " Jo ,Room 4" is cut and
    // trimmed to "Jo".
    std::string_view name = accountFullName.substr(0, accountFullName.find(','));
    while (!name.empty() && name.front() == ' ')
        name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    if (name.empty())
        return {};
    return "Copyright (c) " + std::to_string(year) + " " + std::string(name);
}

std::string CopyrightSuggestionForUser() {
    const passwd* account = getpwuid(getuid());
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // getpwuid returns null for a user without an account entry; the name is then empty and so is
    // the suggestion. tm_year counts from 1900.
    return CopyrightSuggestion(account && account->pw_gecos ? account->pw_gecos : "",
                               local.tm_year + 1900);
}

std::string RangeMessage(IntRange range) {
    const std::string text = kit::StringTable(kit::Program::Montarra).Text(kRangeMessageId);
    return kit::Printf(text.c_str(), range.min, range.max);
}

ShowSettingsForm ShowSettingsForm::Fill(const show::CShowParam& record) {
    ShowSettingsForm form;
    form.snapshot_ = record;
    form.values = record;
    form.timerOn = record.timer != 0;
    // A timer of 0 means advance by hand; the field then shows 5 seconds, which Store ignores
    // while timerOn is false.
    form.seconds = form.timerOn ? record.timer : kSecondsWhenTimerOff;
    form.windowSize = WindowSizeOf(record.fullScreen, record.sizeRatio);
    const std::string source = SourceFieldText(record.imageInfo, record.showFolder);
    // All three fields start with the same path whatever the source type; Store later reads just
    // the one that imageInfoType selects.
    form.pictureField = source;
    form.folderField = source;
    form.listField = source;
    form.copyrightOn = !record.cpr.empty();
    form.copyrightText = record.cpr;
    return form;
}

bool ShowSettingsForm::Store(show::CShowParam& record) {
    // The copy has to come first, as the lines below replace parts of it with the sheet's own
    // fields.
    record.CopyFrom(values);
    record.timer = timerOn ? seconds : 0;
    // Without a choice the record keeps its own size, not the working copy's.
    record.fullScreen = snapshot_.fullScreen;
    record.sizeRatio = snapshot_.sizeRatio;
    ApplyWindowSize(windowSize, record);
    switch (values.imageInfoType) {
    case show::kSourcePicture:
        record.imageInfo = pictureField;
        break;
    case show::kSourceFolder:
        record.imageInfo = folderField;
        break;
    case show::kSourceList:
        record.imageInfo = listField;
        break;
    default:
        break;
    }
    record.cpr = copyrightOn ? copyrightText : std::string();
    // Every stored value counts, CPR included; an OK without changes keeps an
    // earlier unsaved change: only a save clears the flag.
    changed_ = !record.SameStoredValues(snapshot_);
    if (changed_)
        record.modified = true;
    return changed_;
}

show::CShowParam ShowSettingsForm::TestPlayRecord() const {
    show::CShowParam test;
    test.SetDefaults();
    test.skin = values.skin;
    SetBackground(test, values.bgColor);
    test.autoExit = 0;
    test.emptyListPicture = true;
    ApplyWindowSize(windowSize, test);
    // Only a window of its own size takes the sheet's width and height; otherwise the defaults
    // stay.
    if (windowSize == WindowSize::Partial) {
        test.width = values.width;
        test.height = values.height;
    }
    return test;
}

} // namespace authoring
