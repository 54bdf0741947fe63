#pragma once
// The working values of the show settings sheet and the rules that move them
// between a settings record and the sheet's pages. No widgets here, so the
// rules are checked without a window.

#include "authoring/core/DesignPresets.h"
#include "show/CShowParam.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace authoring {

/// The sheet's window-size choice: 100 %, 90 %, 80 % of the screen, or a window
/// of its own size. Nothing chosen when the record holds another ratio.
enum class WindowSize { Full = 0, Ninety = 1, Eighty = 2, Partial = 3 };

/// The choice a record's FULLSCREEN and SIZERATIO select.
std::optional<WindowSize> WindowSizeOf(int fullScreen, int sizeRatio);
/// FULLSCREEN and SIZERATIO for a choice; without a choice both stay.
void ApplyWindowSize(std::optional<WindowSize> choice, show::CShowParam& record);

/// What a source field shows for a record's IMAGEINFO: a drive or absolute
/// path as it is; "./" alone as the show folder; otherwise the show folder
/// joined with the path less a leading "./".
std::string SourceFieldText(const std::string& imageInfo, const std::string& showFolder);

/// The colour as the record's three colour fields and composed value.
void SetBackground(show::CShowParam& record, std::uint32_t color);

/// The copyright text the field offers while the switch is off: the author's
/// name (the account's full name up to its first comma) and `year`; empty
/// when the account has no full name, rather than a placeholder that ends
/// up on the pictures.
std::string CopyrightSuggestion(std::string_view accountFullName, int year);
/// CopyrightSuggestion for the user running the program and this year.
std::string CopyrightSuggestionForUser();
/// The seconds the timer field shows for a show advanced by hand.
inline constexpr int kSecondsWhenTimerOff = 5;

/// A whole-number field's allowed range, as the range message names it.
struct IntRange {
    int min;
    int max;
    bool Contains(int value) const { return value >= min && value <= max; }
};

inline constexpr IntRange kWidthRange{380, 2048};
inline constexpr IntRange kHeightRange{260, 1536};
inline constexpr IntRange kSecondsRange{1, 65};
inline constexpr IntRange kInfoWidthRange{100, 1600};
inline constexpr IntRange kInfoHeightRange{30, 400};

/// String 61714 with the range's bounds put in.
std::string RangeMessage(IntRange range);

class ShowSettingsForm {
public:
    /// Every setting, edited in place; the fields below override the ones of
    /// `values` they stand for when storing.
    show::CShowParam values;
    std::optional<WindowSize> windowSize;
    bool timerOn = false;
    int seconds = kSecondsWhenTimerOff;
    bool copyrightOn = false;
    std::string copyrightText;
    std::string pictureField; ///< single picture, IMAGEINFO for type 0
    std::string folderField;  ///< folder, IMAGEINFO for type 1
    std::string listField;    ///< image list, IMAGEINFO for type 2

    /// Takes the snapshot and the working values from `record`.
    static ShowSettingsForm Fill(const show::CShowParam& record);

    /// Writes the working values into `record`; a stored value that differs from
    /// the snapshot sets its modified flag (nothing here clears it). True when
    /// the show changed.
    bool Store(show::CShowParam& record);

    /// The record a test play of the "Player Window" page plays: defaults with
    /// this page's design, colour and size, and the empty-list picture.
    show::CShowParam TestPlayRecord() const;

    const show::CShowParam& snapshot() const { return snapshot_; }
    bool changed() const { return changed_; }

private:
    show::CShowParam snapshot_;
    bool changed_ = false;
};

} // namespace authoring
