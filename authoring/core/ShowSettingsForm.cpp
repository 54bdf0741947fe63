#include "authoring/core/ShowSettingsForm.h"

#include "kit/core/ShowPath.h"
#include "kit/core/StringTable.h"
#include "show/ShowConstants.h"

#include <cctype>
#include <charconv>

namespace authoring {
namespace {

constexpr int kRangeMessageId = 61714;

struct SizeRow {
    WindowSize choice;
    int fullScreen;
    int sizeRatio;
};

constexpr SizeRow kSizes[] = {
    {WindowSize::Full, 1, 100},
    {WindowSize::Ninety, 1, 90},
    {WindowSize::Eighty, 1, 80},
    {WindowSize::Partial, 0, 100},
};

bool StartsWithDotSeparator(const std::string& path) {
    return path.size() >= 2 && path[0] == '.' && kit::IsSeparator(path[1]);
}

std::string Replace(std::string text, const std::string& marker, const std::string& value) {
    if (const auto at = text.find(marker); at != std::string::npos)
        text.replace(at, marker.size(), value);
    return text;
}

} // namespace

std::optional<WindowSize> WindowSizeOf(int fullScreen, int sizeRatio) {
    if (!fullScreen)
        return WindowSize::Partial;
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

std::uint32_t DesignPresetColor(int skin) {
    auto rgb = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) {
        return r | (g << 8) | (b << 16);
    };
    switch (skin) {
    case 0:
        return rgb(80, 80, 80);
    case 1:
        return rgb(160, 160, 160);
    case 2:
        return rgb(132, 156, 180);
    default:
        return rgb(127, 127, 127);
    }
}

void SetBackground(show::CShowParam& record, std::uint32_t color) {
    record.bgColorR = static_cast<int>(color & 0xFF);
    record.bgColorG = static_cast<int>((color >> 8) & 0xFF);
    record.bgColorB = static_cast<int>((color >> 16) & 0xFF);
    record.ComposeColor();
}

std::optional<int> ParseInRange(const std::string& text, IntRange range) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    int value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    if (first != last && *first == '+')
        ++first;
    const auto [stop, error] = std::from_chars(first, last, value);
    if (first == last || error != std::errc() || stop != last || !range.Contains(value))
        return std::nullopt;
    return value;
}

std::string RangeMessage(IntRange range) {
    const std::string text = kit::StringTable(kit::Program::Montarra).Text(kRangeMessageId);
    return Replace(Replace(text, "%1", std::to_string(range.min)), "%2", std::to_string(range.max));
}

ShowSettingsForm ShowSettingsForm::Fill(const show::CShowParam& record) {
    ShowSettingsForm form;
    form.snapshot_ = record;
    form.values = record;
    form.timerOn = record.timer != 0;
    form.seconds = form.timerOn ? record.timer : kSecondsWhenTimerOff;
    form.windowSize = WindowSizeOf(record.fullScreen, record.sizeRatio);
    const std::string source = SourceFieldText(record.imageInfo, record.showFolder);
    form.pictureField = source;
    form.folderField = source;
    form.listField = source;
    form.copyrightOn = !record.cpr.empty();
    form.copyrightText = record.cpr;
    return form;
}

bool ShowSettingsForm::Store(show::CShowParam& record) {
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
    changed_ = !record.IsEqual(snapshot_);
    record.modified = changed_;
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
    if (windowSize == WindowSize::Partial) {
        test.width = values.width;
        test.height = values.height;
    }
    return test;
}

} // namespace authoring
