#pragma once
// The settings record of one show, read from and written to show.ini.

#include "kit/core/Messages.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace show {

class CShowParam {
public:
    // Stored fields, named after their keys in the file.
    std::string imageInfo;     ///< IMAGEINFO: absolute native path after reading
    int imageInfoType = 1;     ///< IMAGEINFOTYPE: 0 picture, 1 folder, 2 image list
    int recursiv = 0;          ///< RECURSIV
    int timer = 5;             ///< TIMER, seconds; 0 = by hand only
    int wrap = 0;              ///< WRAP
    int autoExit = 0;          ///< AUTOEXIT
    int autoClose = 0;         ///< AUTOCLOSE
    int fullScreen = 1;        ///< FULLSCREEN
    int sizeRatio = 100;       ///< SIZERATIO, percent
    int width = 620;           ///< WIDTH
    int height = 440;          ///< HEIGHT
    int skin = 1;              ///< SKIN: 0 anthracite, 1 metallic, 2 steel blue, 3 simple
    int bgColorR = 160;        ///< BGCOLOR_R
    int bgColorG = 160;        ///< BGCOLOR_G
    int bgColorB = 160;        ///< BGCOLOR_B
    std::uint32_t bgColor = 0; ///< red in the low byte, then green, then blue
    int showButtons = 1;       ///< SHOWBUTTONS
    int buttonPos = 0;         ///< BUTTON_POS
    int contextMenu = 1;       ///< CONTEXTMENU
    int showError = 0;         ///< SHOWERROR
    int showPath = 1;          ///< SHOWPATH
    std::string title;         ///< TITLE
    std::string cpr;           ///< CPR
    int opt1 = 0;              ///< OPT1: Print Screen guard for protected pictures
    std::string opt2;          ///< OPT2, decoded: the show password
    int infoWidth = 340;       ///< INFOWIDTH
    int infoHeight = 100;      ///< INFOHEIGHT
    int infoAutoOpen = 0;      ///< INFOAUTOOPEN
    int infoTextStopTimer = 0; ///< INFOTEXTSTOPTIMER
    std::string bgsFile;       ///< BGS_FILE
    int bgsRepeat = 1;         ///< BGS_REPEAT
    int bgsMute = 1;           ///< BGS_MUTE
    std::string fileVersion;   ///< Fileversion

    // The suite's own settings, stored after OPT2 where the format's readers
    // stop looking and the checksum does not reach.
    int transition = 0;   ///< TRANSITION: 0 cut ... 12 one per picture (show/Transition.h)
    int transTime = 1000; ///< TRANSTIME, milliseconds, 100 to 5000
    int motion = 0;       ///< MOTION: 0 none, 1 pan-and-zoom in, 2 out
    /// Records after OPT2 this version does not know, "KEY=value" as read;
    /// written back before our own so a newer version's settings survive a save.
    std::vector<std::string> laterRecords;

    // Not stored.
    std::string showFolder;
    std::string settingsPath;
    std::string settingsFileName;
    bool loaded = false;
    bool modified = false;
    std::uint16_t storedChecksum = 0;
    std::uint16_t computedChecksum = 0;
    std::uint16_t writtenChecksum = 0;
    bool detect = false;
    bool masked = false;
    bool emptyListPicture = false;

    CShowParam();

    /// Every stored field to its reset value; checksums and empty-list flag cleared, modified set.
    void SetDefaults();

    /// Reads the current form from `bytes` of the file at `path` (the older form is
    /// tried first and imported after asking). Never fails on content.
    void Read(std::string_view bytes, const std::string& path, kit::Messages& messages);
    /// The current form of the record for the file at `path`. Makes IMAGEINFO
    /// relative to that file's folder, as the file stores it.
    std::string Write(const std::string& path);

    /// Reads the file at `path`; false (record untouched) when it cannot be read.
    bool ReadFile(const std::string& path, kit::Messages& messages);
    /// Writes the file at `path` atomically; false (old file untouched) on failure.
    bool WriteFile(const std::string& path, std::string* error = nullptr);

    /// Reads the older initialisation-file form.
    void ImportIni(const std::string& path);
    void ComputeChecksum();
    bool IsDamaged() const;
    void CopyFrom(const CShowParam& other);
    bool IsEqual(const CShowParam& other) const;
    /// True when every value the file stores (CPR, OPT2 and the rest) is the same;
    /// flags and checksums are not compared.
    bool SameStoredValues(const CShowParam& other) const;

    /// Re-derives bgColor from the three colour fields.
    void ComposeColor();

    static std::string EncodePassword(std::string_view password);
    static std::string DecodePassword(std::string_view encoded);

    /// Keys of the length-prefixed records, in file order.
    static const std::vector<std::string>& RecordKeys();
    /// Keys of the suite's own records after OPT2, in the order they are written.
    static const std::vector<std::string>& TrailingKeys();
    /// The stored text of a record as the writer would put it (OPT2 encoded).
    std::string RecordValue(std::string_view key) const;
    /// Sets a record from text as the reader takes it; false for an unknown key
    /// or, with `strict`, a value that is not a number for an integer key.
    bool SetRecordValue(std::string_view key, std::string_view value, bool strict);
};

} // namespace show
