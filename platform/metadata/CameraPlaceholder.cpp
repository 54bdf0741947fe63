/*
 * Decides whether a description text was written by the device itself. IsCameraPlaceholder trims
 * the text and runs it through tests that go from fixed to derived: blank, a table entry, the
 * make, the model, both joined, and last a bare hash. The first test that fits answers true.
 * Nothing is stored between calls, and the comparisons fold only the ASCII letters, so the result
 * does not depend on the locale.
 */
#include "platform/metadata/CameraPlaceholder.h"

#include <algorithm>
#include <array>
#include <string>

namespace platform {
namespace {

// Entries are matched whole, never as part of a longer text, so a caption that merely mentions one
// is kept. This is also why the longer and the shorter Minolta text both need an entry.
constexpr std::array kPlaceholders = {
    CameraPlaceholderText{"OLYMPUS DIGITAL CAMERA", "Olympus compact and system cameras"},
    CameraPlaceholderText{"SANYO DIGITAL CAMERA", "Sanyo Xacti cameras"},
    CameraPlaceholderText{"KONICA MINOLTA DIGITAL CAMERA", "Konica Minolta DiMAGE cameras"},
    CameraPlaceholderText{"MINOLTA DIGITAL CAMERA", "Minolta DiMAGE cameras"},
    CameraPlaceholderText{"<Digimax i50 MP3, Samsung #1 MP3>", "Samsung Digimax i50 MP3"},
    CameraPlaceholderText{"SAMSUNG CAMERA PICTURES", "Samsung compact cameras"},
    CameraPlaceholderText{"SONY DSC", "Sony Cyber-shot cameras"},
    CameraPlaceholderText{"Exif_JPEG_PICTURE", "camera modules of many phones"},
    CameraPlaceholderText{"DIGITAL CAMERA", "cameras sold under shop brands"},
};

// Cameras pad their fixed-size fields with blanks and zero bytes.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameText(std::string_view a, std::string_view b) {
    a = Trimmed(a);
    b = Trimmed(b);
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

bool IsHexHash(std::string_view text) {
    // Long enough that no word or date is one (a 64-bit value has 16 digits).
    constexpr std::size_t kShortestHash = 16;
    // "2024:01:31 10:20:30" is long enough but fails on its colons; "20240131102030" is all digits
    // but has only 14.
    return text.size() >= kShortestHash && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (Lower(c) >= 'a' && Lower(c) <= 'f');
           });
}

} // namespace

std::span<const CameraPlaceholderText> CameraPlaceholders() {
    return kPlaceholders;
}

bool IsCameraPlaceholder(std::string_view text, std::string_view make, std::string_view model) {
    text = Trimmed(text);
    if (text.empty())
        return true;
    for (const CameraPlaceholderText& known : kPlaceholders) {
        if (SameText(text, known.text))
            return true;
    }
    // SameText trims only the outer ends, so padding behind the make would otherwise end up in the
    // middle of the joined name below.
    make = Trimmed(make);
    model = Trimmed(model);
    if ((!make.empty() && SameText(text, make)) || (!model.empty() && SameText(text, model)))
        return true;
    if (!make.empty() && !model.empty() &&
        SameText(text, std::string(make) + " " + std::string(model)))
        return true;
    return IsHexHash(text);
}

} // namespace platform
