#include "platform/metadata/PictureCaption.h"

#include "platform/metadata/CameraPlaceholder.h"
#include "platform/metadata/ExivSetup.h"

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <climits>
#include <mutex>

// libexiv2 0.27 hands out std::auto_ptr, which later C++ deprecates and
// libstdc++ keeps; naming it is part of using the library.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace platform {
namespace {

std::string XmpDescription(const Exiv2::XmpData& xmp) {
    const auto it = xmp.findKey(Exiv2::XmpKey("Xmp.dc.description"));
    if (it == xmp.end())
        return {};
    const Exiv2::Value& value = it->value();
    if (const auto* alternatives = dynamic_cast<const Exiv2::LangAltValue*>(&value)) {
        // The default language first, else the first language given.
        const auto& texts = alternatives->value_;
        const auto fallback = texts.find("x-default");
        if (fallback != texts.end() && !CleanCaption(fallback->second).empty())
            return fallback->second;
        for (const auto& [language, text] : texts) {
            if (!CleanCaption(text).empty())
                return text;
        }
        return {};
    }
    return value.toString();
}

std::string IptcCaption(const Exiv2::IptcData& iptc) {
    const auto it = iptc.findKey(Exiv2::IptcKey("Iptc.Application2.Caption"));
    return it == iptc.end() ? std::string() : it->toString();
}

std::string ExifText(const Exiv2::ExifData& exif, const char* key) {
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    if (it == exif.end())
        return {};
    // A user comment starts with its character set; the comment is the text.
    if (const auto* comment = dynamic_cast<const Exiv2::CommentValue*>(&it->value()))
        return comment->comment();
    return it->toString();
}

/// `openIo` gives the bytes to read: a file is read as a file, never taken
/// for an address (libexiv2 would fetch "http://..." from the network).
template <typename OpenIo> std::string ReadWith(OpenIo openIo) {
    const std::lock_guard lock(ExivMutex());
    PrepareExiv();
    try {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(openIo());
        if (!image.get())
            return {};
        image->readMetadata();
        const std::string make = ExifText(image->exifData(), "Exif.Image.Make");
        const std::string model = ExifText(image->exifData(), "Exif.Image.Model");
        for (const std::string& text :
             {XmpDescription(image->xmpData()), IptcCaption(image->iptcData()),
              ExifText(image->exifData(), "Exif.Image.ImageDescription"),
              ExifText(image->exifData(), "Exif.Photo.UserComment")}) {
            std::string caption = CleanCaption(text);
            // A camera's own text hides nothing: the next source may hold the real one.
            if (!IsCameraPlaceholder(caption, make, model))
                return caption;
        }
    } catch (...) {
        // Unknown formats and broken metadata blocks: no caption.
    }
    return {};
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0';
}

} // namespace

std::string CleanCaption(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), IsBlank));
    if (text.size() > kMaxCaptionBytes) {
        std::size_t end = kMaxCaptionBytes;
        // Back to the start of a UTF-8 character (continuation bytes are 10xxxxxx).
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        text.resize(end);
    }
    // Blanks are trimmed after the cut, which may end just behind some, so
    // cleaning a clean caption changes nothing.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), IsBlank).base(), text.end());
    return text;
}

std::string ReadPictureCaption(const std::string& path) {
    return ReadWith([&] { return Exiv2::BasicIo::AutoPtr(new Exiv2::FileIo(path)); });
}

std::string ReadPictureCaption(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes || size == 0 || size > static_cast<std::size_t>(LONG_MAX))
        return {};
    return ReadWith(
        [&] { return Exiv2::BasicIo::AutoPtr(new Exiv2::MemIo(bytes, static_cast<long>(size))); });
}

} // namespace platform
