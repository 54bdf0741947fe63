#pragma once
// Which files a show takes as pictures (videos and protected pictures included).

#include <string>
#include <string_view>

namespace show {

class PictureTest {
public:
    /// File-dialog filter for choosing pictures.
    static constexpr const char* kFilter =
        "Image Files (.bmp;.gif;.jpg;.jpeg,.jif,.wmf;.emf;.dib;.xgs;.xgp)|*.bmp;*.gif;*.jpg;*.jpeg,"
        "*.jif,*.wmf;*.emf;*.dib;*.xgs;*.xgp||";

    /// True when the text from the last dot on, lower-cased, begins with a
    /// picture extension; the dot may not be the path's first character.
    bool IsPicture(std::string_view path);
    /// The lower-cased extension (with its dot) of the last name tested.
    const std::string& LastExtension() const { return lastExtension_; }

    /// The same test without remembering anything.
    static bool Accepts(std::string_view path);
    /// The lower-cased text from the last dot on; empty when there is no usable dot.
    static std::string ExtensionOf(std::string_view path);

private:
    std::string lastExtension_;
};

} // namespace show
