/*
 * Turns a show's settings into the bytes of a settings file and back. Read tries the older INI
 * form through ImportIni first, otherwise it takes five text lines and then length-prefixed
 * KEY=value records. Two tables of member pointers drive reading, writing, copying and access by
 * key: the first is matched by position, the second by key. The checksum covers values as the file
 * stores them, so its place among the conversions in Read and Write matters. WriteFile works on a
 * copy and adopts it only once the file is written.
 */
#include "show/CShowParam.h"

#include "kit/core/Ascii.h"
#include "kit/core/FileBytes.h"
#include "kit/core/ShowPath.h"
#include "kit/core/StringTable.h"
#include "show/ArchiveString.h"
#include "show/AtomicFile.h"
#include "show/Crc16.h"
#include "show/IniReader.h"
#include "show/ShowConstants.h"

namespace show {
namespace {

// One length-prefixed record: its key, the field it fills and the value the
// reader takes when the record is missing, empty or carries another key.
struct RecordField {
    const char* key;
    // Exactly one of `number` and `text` is set in a row: the loops test `number` and otherwise go
    // through `text`. A text row also needs a non-null missingText, because the reader builds a
    // std::string from it.
    int CShowParam::*number;
    std::string CShowParam::*text;
    int missingNumber;
    const char* missingText;
};

constexpr const char* kCrcKey = "CRC";

const std::vector<RecordField>& Records() {
    using P = CShowParam;
    // The order is the file's order, and Read matches by position, so moving or inserting a row
    // makes existing files read back as missing values. The missing values are also not those of
    // SetDefaults: a file without WRAP gets 1 and one without SIZERATIO gets 90, while a fresh
    // object has 0 and 100.
    static const std::vector<RecordField> records = {
        {"IMAGEINFO", nullptr, &P::imageInfo, 0, ".\\"},
        {"WRAP", &P::wrap, nullptr, 1, nullptr},
        {"TIMER", &P::timer, nullptr, 5, nullptr},
        {"AUTOEXIT", &P::autoExit, nullptr, 0, nullptr},
        {"FULLSCREEN", &P::fullScreen, nullptr, 1, nullptr},
        {"SIZERATIO", &P::sizeRatio, nullptr, 90, nullptr},
        {"WIDTH", &P::width, nullptr, 620, nullptr},
        {"HEIGHT", &P::height, nullptr, 440, nullptr},
        {"SHOWBUTTONS", &P::showButtons, nullptr, 1, nullptr},
        {"SHOWERROR", &P::showError, nullptr, 1, nullptr},
        {"IMAGEINFOTYPE", &P::imageInfoType, nullptr, 1, nullptr},
        {"BGCOLOR_R", &P::bgColorR, nullptr, 0, nullptr},
        {"BGCOLOR_G", &P::bgColorG, nullptr, 0, nullptr},
        {"BGCOLOR_B", &P::bgColorB, nullptr, 0, nullptr},
        {"BUTTON_POS", &P::buttonPos, nullptr, 0, nullptr},
        {"CONTEXTMENU", &P::contextMenu, nullptr, 0, nullptr},
        {"OPT1", &P::opt1, nullptr, 0, nullptr},
        {"SKIN", &P::skin, nullptr, 0, nullptr},
        {"CPR", nullptr, &P::cpr, 0, ""},
        {"RECURSIV", &P::recursiv, nullptr, 0, nullptr},
        {"INFOWIDTH", &P::infoWidth, nullptr, 340, nullptr},
        {"INFOHEIGHT", &P::infoHeight, nullptr, 100, nullptr},
        {"INFOAUTOOPEN", &P::infoAutoOpen, nullptr, 0, nullptr},
        {"SHOWPATH", &P::showPath, nullptr, 1, nullptr},
        {"TITLE", nullptr, &P::title, 0, ""},
        {"INFOTEXTSTOPTIMER", &P::infoTextStopTimer, nullptr, 0, nullptr},
        {"AUTOCLOSE", &P::autoClose, nullptr, 0, nullptr},
        {"BGS_MUTE", &P::bgsMute, nullptr, 0, nullptr},
        {"BGS_REPEAT", &P::bgsRepeat, nullptr, 1, nullptr},
        {"BGS_FILE", nullptr, &P::bgsFile, 0, ""},
        {"OPT2", nullptr, &P::opt2, 0, ""},
    };
    return records;
}

// The suite's records after OPT2: read by key in any order, written only
// when they differ from the default so that a show without them is saved
// byte for byte as the format's own writer saves it.
struct TrailingField {
    const char* key;
    int CShowParam::*number;
    int defaultValue;
    // Both ends belong to the range: TRANSTIME keeps 100 and 5000, while 99 and 5001 become 1000.
    int lowest;
    int highest;
};

const std::vector<TrailingField>& TrailingRecords() {
    using P = CShowParam;
    // A new row is picked up by defaults, reading, writing, copying, SameStoredValues and the
    // access by key. IsEqual names its fields one by one and needs the new field added by hand.
    static const std::vector<TrailingField> records = {
        {"TRANSITION", &P::transition, 0, 0, 12},
        {"TRANSTIME", &P::transTime, 1000, 100, 5000},
        {"MOTION", &P::motion, 0, 0, 2},
    };
    return records;
}

// The pointer stays valid for the life of the program, since the static table is never changed
// after it is built. Null means that the key is not a trailing one.
const TrailingField* FindTrailing(std::string_view key) {
    for (const TrailingField& field : TrailingRecords())
        if (kit::EqualsIgnoreCase(field.key, key))
            return &field;
    return nullptr;
}

// A value outside the range is taken as the default: an unknown transition
// from a newer version plays as a cut rather than as some other one.
int TrailingValue(const TrailingField& field, int value) {
    return value < field.lowest || value > field.highest ? field.defaultValue : value;
}

const RecordField* FindRecord(std::string_view key) {
    for (const RecordField& field : Records())
        if (kit::EqualsIgnoreCase(field.key, key))
            return &field;
    return nullptr;
}

// Only the colon in second place counts, so "c:pics" is a drive form just like "c:\pics".
bool IsDriveForm(std::string_view path) {
    return path.size() >= 2 && path[1] == ':';
}

// In memory, paths are native; drive-letter paths from Windows have no native
// form and are kept as they were stored.
std::string StoredToMemory(std::string_view stored) {
    return IsDriveForm(stored) ? std::string(stored) : kit::ToNativePath(stored);
}

// One leading sign is allowed: "-5" and "+5" pass, while "", "-" and "5x" do not.
bool IsAllDigits(std::string_view text) {
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        text.remove_prefix(1);
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

void AppendLine(std::string& out, std::string_view line) {
    out.append(line);
    out.append("\r\n");
}

// Brings the ratio into 50 to 100. Values outside 0 to 100 become 100 and small ones are raised:
// 120 and -1 give 100, 30 gives 50.
int LimitSizeRatio(int ratio) {
    if (ratio > 100 || ratio < 0)
        return 100;
    return ratio < 50 ? 50 : ratio;
}

// The records that name files: a name longer than the system opens is
// refused as it is read, so nothing later joins or resolves it.
bool IsPathRecord(const RecordField& field) {
    return field.text == &CShowParam::imageInfo || field.text == &CShowParam::bgsFile;
}

// Settings files are tiny; a larger file is not one and is read only this far.
constexpr std::size_t kMaxSettingsBytes = 16 << 20;

} // namespace

CShowParam::CShowParam() {
    // SetDefaults marks the object as modified, so the flags have to be set after it for a new
    // object to count as unchanged.
    SetDefaults();
    modified = false;
    loaded = false;
    detect = false;
    masked = false;
}

// Sets the values of a fresh show, including the trailing records, and drops unknown records kept
// from an earlier file. settingsPath, fileVersion and `loaded` are left alone, so a caller that
// rejects a file clears `loaded` itself.
void CShowParam::SetDefaults() {
    imageInfo = "./"; // ".\" as the file stores it
    imageInfoType = 1;
    recursiv = 0;
    timer = 5;
    wrap = 0;
    autoExit = 0;
    autoClose = 0;
    fullScreen = 1;
    sizeRatio = 100;
    width = 620;
    height = 440;
    skin = 1;
    bgColorR = bgColorG = bgColorB = 160;
    ComposeColor();
    showButtons = 1;
    buttonPos = 0;
    contextMenu = 1;
    showError = 0;
    showPath = 1;
    title.clear();
    cpr.clear();
    opt1 = 0;
    opt2.clear();
    infoWidth = 340;
    infoHeight = 100;
    infoAutoOpen = 0;
    infoTextStopTimer = 0;
    bgsFile.clear();
    bgsRepeat = 1;
    bgsMute = 1;
    for (const TrailingField& field : TrailingRecords())
        this->*field.number = field.defaultValue;
    laterRecords.clear();
    storedChecksum = computedChecksum = writtenChecksum = 0;
    emptyListPicture = false;
    modified = true;
}

// Packs the three parts with red in the lowest byte: red 255, green 128, blue 0 gives 0x000080FF.
// It must run after each change to a part, since bgColor is kept separately and IsEqual compares
// only the packed value.
void CShowParam::ComposeColor() {
    bgColor = static_cast<std::uint32_t>(bgColorR & 0xFF) |
              (static_cast<std::uint32_t>(bgColorG & 0xFF) << 8) |
              (static_cast<std::uint32_t>(bgColorB & 0xFF) << 16);
}

namespace {

// The order of the values is part of the format, because a CRC depends on the sequence of its
// bytes. Both texts are upper-cased first, so a change of ASCII letter case alone does not alter
// the result. Fields not listed here, such as the title, opt2 and the trailing records, can change
// without affecting the checksum.
std::uint16_t ChecksumOver(const CShowParam& p, std::string_view storedImageInfo) {
    CRC16 crc;
    crc.Add(kit::AsciiUpper(storedImageInfo));
    crc.Add(kit::AsciiUpper(p.cpr));
    for (int value : {p.wrap, p.timer, p.fullScreen, p.sizeRatio, p.width, p.height, p.showButtons,
                      p.showError, p.imageInfoType, p.bgColorR, p.bgColorG, p.bgColorB, p.autoExit,
                      p.buttonPos, p.contextMenu, p.opt1, p.skin}) {
        // Only the low 16 bits count, low byte first: 620 is 0x026C and adds 0x6C, then 0x02.
        const auto bits = static_cast<std::uint32_t>(value);
        crc.Add(static_cast<std::uint8_t>(bits & 0xFF));
        crc.Add(static_cast<std::uint8_t>((bits >> 8) & 0xFF));
    }
    return crc.Value();
}

} // namespace

void CShowParam::ComputeChecksum() {
    computedChecksum = ChecksumOver(*this, kit::ToStoredPath(imageInfo));
}

// Below version 14000 a mismatch is not counted as damage. The answer is meaningful only after
// both checksums were set, as the record part of Read does.
bool CShowParam::IsDamaged() const {
    return kit::LeadingInt(fileVersion) > 13999 && storedChecksum != computedChecksum;
}

// Fills the object from `bytes`, with `path` giving the folder that a relative IMAGEINFO is
// resolved against. A non-empty path is also opened as an INI file first; `bytes` is parsed only
// if that does not settle the matter. Missing records are not an error: they take their missing
// values and `loaded` still becomes true.
void CShowParam::Read(std::string_view bytes, const std::string& path, kit::Messages& messages) {
    fileVersion.clear();
    if (!path.empty()) {
        settingsPath = path;
        ImportIni(path);
        // ImportIni leaves the version empty unless it recognised the older form, so other files
        // fall through to the records. A version such as "010200" passes and "014000" does not,
        // because its third character is neither 0 nor 1.
        if (fileVersion.size() == 6 && kit::StartsWith(fileVersion, "01") &&
            (fileVersion[2] == '0' || fileVersion[2] == '1')) {
            const std::string question = kit::StringTable(kit::Program::Glimmora).Text(200);
            if (!messages.AskYesNo(question, kit::MessageIcon::Question)) {
                // The import has already overwritten fields by the time the question is asked, so
                // a No has to reset them.
                SetDefaults();
                loaded = false;
            }
            return;
        }
    }

    ArchiveReader reader(bytes);
    std::string line;
    // Five is the number of header lines Write puts out. The binary records start right behind
    // them, so reading one line more or less would put every length prefix out of step.
    for (int i = 0; i < 5; ++i) {
        if (!reader.ReadLine(line))
            break;
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos && kit::EqualsIgnoreCase(line.substr(0, eq), "Fileversion"))
            fileVersion = line.substr(eq + 1);
    }

    detect = true;
    std::string record;
    auto readRecord = [&](std::string& key, std::string& value) {
        if (!reader.ReadString(record))
            return false;
        // The first record is the CRC one, so its first byte is a plain 'C' or a 'C' XORed with
        // the mask, which tells the two kinds of file apart. Testing is limited to that record
        // through `detect`; the result then holds for all the others. `masked` must be false on
        // entry, which the end of Read and of Write ensures.
        if (detect && !record.empty() &&
            static_cast<std::uint8_t>(record[0]) == (static_cast<std::uint8_t>('C') ^ kRecordMask))
            masked = true;
        if (masked)
            for (char& c : record)
                c = static_cast<char>(c ^ static_cast<char>(kRecordMask));
        // Only the first '=' separates, so "TITLE=a=b" gives the key TITLE and the value "a=b".
        // Without any '=' the whole record is the key and the value is empty.
        const std::size_t eq = record.find('=');
        key = record.substr(0, eq);
        value = eq == std::string::npos ? std::string() : record.substr(eq + 1);
        return true;
    };

    std::string key, value;
    // Stays in place when the first record is missing, empty or has another key.
    storedChecksum = 0xFFFF;
    if (readRecord(key, value) && kit::EqualsIgnoreCase(key, kCrcKey) && !value.empty())
        storedChecksum =
            static_cast<std::uint16_t>(static_cast<std::uint32_t>(kit::LeadingInt(value)) & 0xFFFF);
    detect = false;

    std::string refused;
    // Each row consumes one record whether or not its key matches, so one foreign record in the
    // sequence costs only its own field. Once the data ends, the remaining fields take their
    // missing values.
    for (const RecordField& field : Records()) {
        bool present =
            readRecord(key, value) && kit::EqualsIgnoreCase(key, field.key) && !value.empty();
        // Long names are collected instead of reported at once, so the user gets one message for
        // the whole file; the field is then treated as missing.
        if (present && IsPathRecord(field) && kit::ExceedsPathLimit(value)) {
            refused += refused.empty() ? field.key : std::string(", ") + field.key;
            present = false;
        }
        if (field.number)
            this->*field.number = present ? kit::LeadingInt(value) : field.missingNumber;
        else
            this->*field.text = present ? value : std::string(field.missingText);
    }
    for (const TrailingField& field : TrailingRecords())
        this->*field.number = field.defaultValue;
    laterRecords.clear();
    // Everything after OPT2 up to the end of the file. A settings file is
    // tiny; the cap keeps a hostile one from growing the kept list for long.
    constexpr std::size_t kMaxLaterRecords = 256;
    // Here the key decides, not the position, and a repeated trailing key leaves its last value.
    // Recognised and empty records do not count towards the cap; reading stops when the cap is
    // reached or no whole record is left.
    while (laterRecords.size() < kMaxLaterRecords && readRecord(key, value)) {
        if (const TrailingField* field = FindTrailing(key)) {
            this->*field->number =
                value.empty() ? field->defaultValue : TrailingValue(*field, kit::LeadingInt(value));
        } else if (!key.empty() || !value.empty()) {
            // `record` holds the text after unmasking, so Write can append it unchanged to a file
            // whose records are plain.
            laterRecords.push_back(record);
        }
    }
    if (!refused.empty())
        messages.ShowOk(kit::Printf("The show %s names a file longer than the system allows (%zu "
                                    "bytes) in %s; it is ignored.",
                                    path.c_str(), kit::MaxPathBytes(), refused.c_str()),
                        kit::MessageIcon::Warning);

    // The file holds opt2 encoded and memory holds it decoded; RecordValue encodes it again for
    // writing.
    opt2 = DecodePassword(opt2);
    ComposeColor();
    modified = false;
    // The checksum covers IMAGEINFO as the file stores it.
    computedChecksum = ChecksumOver(*this, imageInfo);
    // Must follow the checksum, which covers the ratio as stored: a file holding 30 was summed
    // with 30, and limiting it to 50 first would make the file look damaged.
    sizeRatio = LimitSizeRatio(sizeRatio);

    // On this file system letter case matters, so the folder is used as it is.
    const std::string folder = kit::FolderOf(path);
    // From here on the path changes from its stored form to the one used in memory. Drive forms
    // stay as they are and a path starting with a separator is only converted.
    const std::string stored = imageInfo;
    if (IsDriveForm(stored)) {
        imageInfo = stored;
    } else if (!stored.empty() && kit::IsSeparator(stored[0])) {
        imageInfo = kit::ToNativePath(stored);
    } else {
        std::string_view rest(stored);
        if (!rest.empty() && rest[0] == '.')
            rest.remove_prefix(1);
        if (!rest.empty() && kit::IsSeparator(rest[0]))
            rest.remove_prefix(1);
        // A stored ".\pics" loses the dot and the separator and becomes "pics" below the show's
        // folder; ".\" alone leaves nothing and means the folder itself.
        imageInfo = rest.empty() ? folder : kit::JoinPath(folder, kit::ToNativePath(rest));
    }
    loaded = true;
    detect = false;
    masked = false;
}

// Returns the bytes of the settings file meant for `path`, without touching the disk. It is not
// const: it rewrites imageInfo, trims the colour parts and updates the checksums, which is why
// WriteFile calls it on a copy.
std::string CShowParam::Write(const std::string& path) {
    const std::string folder = kit::FolderOf(path);
    const std::string lowerPath = kit::AsciiLower(imageInfo);
    const std::string lowerFolder = kit::AsciiLower(folder);
    // Only a path inside the folder is made relative: "c:\show" must not
    // swallow the start of "c:\showtime\a.jpg".
    const bool inside =
        !folder.empty() && kit::StartsWith(lowerPath, lowerFolder) &&
        (lowerPath.size() == lowerFolder.size() || kit::IsSeparator(lowerPath[lowerFolder.size()]));
    std::string stored;
    if (inside) {
        // The extra 1 skips the separator. With the folder "/a", the path "/a/b" is stored as "b",
        // while "/a" and "/a/" have nothing behind the folder and are stored as ".\".
        stored = lowerPath.size() > lowerFolder.size() + 1
                     ? kit::ToStoredPath(lowerPath.substr(lowerFolder.size() + 1))
                     : std::string(".\\");
        // Memory now holds the path relative to the show's folder, in agreement with what was
        // stored.
        imageInfo = StoredToMemory(stored);
    } else {
        stored = IsDriveForm(imageInfo) ? imageInfo : kit::ToStoredPath(imageInfo);
    }
    // An empty value reads back as the missing one, the show's own folder,
    // and the checksum must cover what the reader will see.
    if (stored.empty())
        stored = ".\\";

    // Trimmed before the checksum and the records are made, so both see the same values: 256
    // becomes 0 and -1 becomes 255.
    bgColorR &= 0xFF;
    bgColorG &= 0xFF;
    bgColorB &= 0xFF;
    ComposeColor();

    std::string out;
    AppendLine(out, "=======");
    AppendLine(out, "Fileversion=" + fileVersion);
    AppendLine(out, std::string("Internet=") + kMakerWebAddress);
    AppendLine(out, std::string("EMail=") + kMakerMailAddress);
    AppendLine(out, "=======");

    // Computed ahead of all records because the CRC record comes first in the file. It takes
    // `stored`, the very text that the IMAGEINFO record receives below.
    computedChecksum = ChecksumOver(*this, stored);
    writtenChecksum = computedChecksum;
    AppendArchiveString(out, std::string(kCrcKey) + "=" + std::to_string(writtenChecksum));
    for (const RecordField& field : Records()) {
        std::string value;
        if (field.text == &CShowParam::imageInfo)
            value = stored;
        else
            value = RecordValue(field.key);
        AppendArchiveString(out, std::string(field.key) + "=" + value);
    }
    // Unknown records go back in the order they were read, so settings this code does not know
    // survive a load and a save.
    for (const std::string& later : laterRecords)
        AppendArchiveString(out, later);
    for (const TrailingField& field : TrailingRecords()) {
        // The value is checked again, since the fields can be set directly: a transition of 13
        // counts as 0, equals the default and is not written.
        const int value = TrailingValue(field, this->*field.number);
        if (value != field.defaultValue)
            AppendArchiveString(out, std::string(field.key) + "=" + std::to_string(value));
    }
    detect = false;
    masked = false;
    return out;
}

// False means only that the file could not be read. After true, `loaded` tells whether the user
// declined an older file and IsDamaged whether the checksum disagrees.
bool CShowParam::ReadFile(const std::string& path, kit::Messages& messages) {
    std::string bytes;
    if (!kit::ReadFileStart(path, kMaxSettingsBytes, bytes))
        return false;
    Read(bytes, kit::AbsoluteFromCurrent(path), messages);
    return true;
}

// A failed write leaves this object as it was. After a successful one it has the changes Write
// makes, including a relative imageInfo, but `modified` is not cleared.
bool CShowParam::WriteFile(const std::string& path, std::string* error) {
    const std::string absolute = kit::AbsoluteFromCurrent(path);
    CShowParam copy = *this;
    const std::string bytes = copy.Write(absolute);
    if (!WriteFileAtomically(absolute, bytes, error))
        return false;
    *this = copy;
    return true;
}

// Reads the older INI form into the fields it has and leaves the rest as they were. If the
// Internet entry lacks the expected prefix, nothing but settingsPath changes, and the still empty
// fileVersion tells Read to go on with the records.
void CShowParam::ImportIni(const std::string& path) {
    settingsPath = path;
    const IniReader ini = IniReader::FromFile(path);
    if (!kit::StartsWith(ini.GetString("IMAGEPLAYER", "Internet", ""), kOldFormWebPrefix))
        return;
    fileVersion = ini.GetString("IMAGEPLAYER", "Fileversion", "");
    imageInfo = StoredToMemory(ini.GetString("SETTINGS", "IMAGEINFO", ".\\"));
    if (kit::ExceedsPathLimit(imageInfo))
        imageInfo = "./"; // the show's own folder, as when the key is missing
    wrap = ini.GetInt("SETTINGS", "WRAP", 1);
    timer = ini.GetInt("SETTINGS", "TIMER", 5);
    fullScreen = ini.GetInt("SETTINGS", "FULLSCREEN", 1);
    autoExit = ini.GetInt("SETTINGS", "AUTOEXIT", 0);
    sizeRatio = ini.GetInt("SETTINGS", "SIZERATIO", 90);
    width = ini.GetInt("SETTINGS", "WIDTH", 620);
    height = ini.GetInt("SETTINGS", "HEIGHT", 440);
    showButtons = ini.GetInt("SETTINGS", "SHOWBUTTONS", 1);
    showError = ini.GetInt("SETTINGS", "SHOWERROR", 1);
    imageInfoType = ini.GetInt("SETTINGS", "IMAGEINFOTYPE", 1);
    bgColorR = ini.GetInt("SETTINGS", "BGCOLOR_R", 0);
    bgColorB = ini.GetInt("SETTINGS", "BGCOLOR_B", 0);
    bgColorG = ini.GetInt("SETTINGS", "BGCOLOR_G", 0);
    buttonPos = ini.GetInt("SETTINGS", "BUTTON_POS", 0);
    contextMenu = ini.GetInt("SETTINGS", "CONTEXTMENU", 0);
    skin = ini.GetInt("SETTINGS", "SKIN", 0);
    modified = false;
    ComposeColor();
    loaded = true;
    // Only the INI form has its window size limited, to 380 by 260 at least and 2048 by 1536 at
    // most; sizes from records are taken as stored.
    if (width < 380)
        width = 380;
    if (height < 260)
        height = 260;
    if (width > 2048)
        width = 2048;
    if (height > 1536)
        height = 1536;
    sizeRatio = LimitSizeRatio(sizeRatio);
}

// Takes over the settings but not the state of the object: settingsPath, fileVersion, the
// checksums, `loaded` and `modified` keep their own values. bgColor is copied as well, because the
// tables cover only its three parts.
void CShowParam::CopyFrom(const CShowParam& other) {
    for (const RecordField& field : Records()) {
        if (field.number)
            this->*field.number = other.*field.number;
        else
            this->*field.text = other.*field.text;
    }
    for (const TrailingField& field : TrailingRecords())
        this->*field.number = other.*field.number;
    laterRecords = other.laterRecords;
    bgColor = other.bgColor;
    emptyListPicture = other.emptyListPicture;
}

// Also compares `modified`, so two objects with the same settings differ if only one was changed.
// It does not look at cpr or laterRecords; SameStoredValues does, and ignores `modified`.
bool CShowParam::IsEqual(const CShowParam& o) const {
    return imageInfo == o.imageInfo && wrap == o.wrap && timer == o.timer &&
           fullScreen == o.fullScreen && sizeRatio == o.sizeRatio && width == o.width &&
           height == o.height && showButtons == o.showButtons && showError == o.showError &&
           imageInfoType == o.imageInfoType && bgColor == o.bgColor && autoExit == o.autoExit &&
           buttonPos == o.buttonPos && contextMenu == o.contextMenu && skin == o.skin &&
           opt1 == o.opt1 && opt2 == o.opt2 && recursiv == o.recursiv && infoWidth == o.infoWidth &&
           infoHeight == o.infoHeight && infoAutoOpen == o.infoAutoOpen && showPath == o.showPath &&
           title == o.title && infoTextStopTimer == o.infoTextStopTimer &&
           autoClose == o.autoClose && bgsMute == o.bgsMute && bgsRepeat == o.bgsRepeat &&
           bgsFile == o.bgsFile && transition == o.transition && transTime == o.transTime &&
           motion == o.motion && modified == o.modified;
}

// Walks the same tables that Write uses. The kept unknown records must match in order as well as
// in content.
bool CShowParam::SameStoredValues(const CShowParam& o) const {
    for (const RecordField& field : Records()) {
        if (field.number ? this->*field.number != o.*field.number
                         : this->*field.text != o.*field.text)
            return false;
    }
    for (const TrailingField& field : TrailingRecords())
        if (this->*field.number != o.*field.number)
            return false;
    return laterRecords == o.laterRecords;
}

// Each character has its position and a constant added, is XORed with the mask and then written as
// four digits, two for each half of the byte. A result of 0xA7 becomes "1007": 10 for the high
// half, 07 for the low one.
std::string CShowParam::EncodePassword(std::string_view password) {
    std::string out;
    for (std::size_t i = 0; i < password.size(); ++i) {
        auto b = static_cast<std::uint8_t>(static_cast<unsigned char>(password[i]) + i +
                                           kPasswordAddend);
        b ^= kPasswordMask;
        out += kit::Printf("%02d%02d", b >> 4, b & 0x0F);
    }
    return out;
}

// Undoes EncodePassword in reverse order: join the halves, XOR, then subtract. Text whose length
// is not a multiple of four cannot come from the encoder and gives an empty password.
std::string CShowParam::DecodePassword(std::string_view encoded) {
    if (encoded.size() % 4 != 0)
        return {};
    std::string out;
    for (std::size_t i = 0; i * 4 < encoded.size(); ++i) {
        const int high = kit::LeadingInt(encoded.substr(i * 4, 2));
        const int low = kit::LeadingInt(encoded.substr(i * 4 + 2, 2));
        auto b = static_cast<std::uint8_t>(((high << 4) | low) & 0xFF);
        b ^= kPasswordMask;
        // The cast keeps the low eight bits, so a sum that wrapped past 255 while encoding comes
        // back to the original byte, also at positions beyond 255.
        out.push_back(static_cast<char>(static_cast<std::uint8_t>(b - i - kPasswordAddend)));
    }
    return out;
}

const std::vector<std::string>& CShowParam::RecordKeys() {
    static const std::vector<std::string> keys = [] {
        // The CRC key is not in the table, so it is put in front here, where it also stands in the
        // file.
        std::vector<std::string> k{kCrcKey};
        for (const RecordField& field : Records())
            k.emplace_back(field.key);
        return k;
    }();
    return keys;
}

const std::vector<std::string>& CShowParam::TrailingKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const TrailingField& field : TrailingRecords())
            k.emplace_back(field.key);
        return k;
    }();
    return keys;
}

// Gives the value as Write stores it, as text; the exception is IMAGEINFO, for which Write uses
// its own form relative to the folder. An unknown key gives an empty string, which looks the same
// as an empty text field.
std::string CShowParam::RecordValue(std::string_view key) const {
    // This is the checksum of the last Write, not the one read from a file, and 0 after
    // SetDefaults.
    if (kit::EqualsIgnoreCase(key, kCrcKey))
        return std::to_string(writtenChecksum);
    if (const TrailingField* trailing = FindTrailing(key))
        return std::to_string(this->*trailing->number);
    const RecordField* field = FindRecord(key);
    if (!field)
        return {};
    if (field->number)
        return std::to_string(this->*field->number);
    if (field->text == &CShowParam::opt2)
        return EncodePassword(opt2);
    if (field->text == &CShowParam::imageInfo)
        return IsDriveForm(imageInfo) ? imageInfo : kit::ToStoredPath(imageInfo);
    return this->*field->text;
}

// Sets one field from text and returns false for an unknown key, including CRC, which only Write
// determines. With `strict`, a number must consist of digits and a trailing value must lie in its
// range. Without it, TRANSTIME 6000 is accepted and stored as 1000. `modified` is left for the
// caller to set.
bool CShowParam::SetRecordValue(std::string_view key, std::string_view value, bool strict) {
    if (const TrailingField* trailing = FindTrailing(key)) {
        if (strict && !IsAllDigits(value))
            return false;
        const int number = kit::LeadingInt(value);
        if (strict && TrailingValue(*trailing, number) != number)
            return false;
        this->*trailing->number = TrailingValue(*trailing, number);
        return true;
    }
    const RecordField* field = FindRecord(key);
    if (!field)
        return false;
    if (field->number) {
        if (strict && !IsAllDigits(value))
            return false;
        this->*field->number = kit::LeadingInt(value);
    } else if (field->text == &CShowParam::imageInfo) {
        imageInfo = StoredToMemory(value);
    } else {
        this->*field->text = std::string(value);
    }
    // Needed in case the key was one of the colour parts; for other keys it gives the same colour
    // again.
    ComposeColor();
    return true;
}

} // namespace show
