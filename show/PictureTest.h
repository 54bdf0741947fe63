#pragma once
// Which files a show takes as pictures (videos and protected pictures included).

#include <string>
#include <string_view>

namespace show {

class PictureTest {
public:
    /// File-dialog filter for choosing pictures.
    static constexpr const char* kFilter =
        "Image Files (.bmp;.gif;.jpg;.jpeg,.jif,.wmf;.emf;.dib;.xgs;.xgp;.png;.webp;.tif;.tiff;"
        ".heic;.heif;.avif;.jxl)|*.bmp;*.gif;*.jpg;*.jpeg,*.jif,*.wmf;*.emf;*.dib;*.xgs;*.xgp;"
        "*.png;*.webp;*.tif;*.tiff;*.heic;*.heif;*.avif;*.jxl|"
        "Camera RAW Files (.dng;.cr2;.cr3;.nef;.arw;.orf;.rw2;.raf;.pef)|*.dng;*.cr2;*.cr3;*.nef;"
        "*.arw;*.orf;*.rw2;*.raf;*.pef|"
        "Video Files (.avi;.mp4;.mov;.m4v;.mkv;.webm)|*.avi;*.mp4;*.mov;*.m4v;*.mkv;*.webm||";

    /// True when the extension (from the last dot on, lower-cased) is one the
    /// suite knows as a whole, or begins with one of the extensions Windows
    /// shows know; the dot may not be the path's first character.
    bool IsPicture(std::string_view path);
    /// The lower-cased extension (with its dot) of the last name tested.
    const std::string& LastExtension() const { return lastExtension_; }

    /// The same test without remembering anything.
    static bool Accepts(std::string_view path);
    /// True when a show plays the file as a video: a whole video extension,
    /// else ".avi" or ".mpeg" anywhere after the first character, unless the
    /// whole extension names a still picture format (".avif" is a picture).
    static bool IsVideo(std::string_view path);
    /// True when a Windows player shows the file as the name says: its
    /// extension begins with one Windows shows know and is none of today's
    /// whole extensions (".avif" begins with ".avi", but no Windows player
    /// opens it).
    static bool WindowsShows(std::string_view path);
    /// The lower-cased text from the last dot on; empty when there is no usable dot.
    static std::string ExtensionOf(std::string_view path);

private:
    std::string lastExtension_;
};

} // namespace show
