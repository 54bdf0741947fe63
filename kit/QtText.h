#pragma once
// Crossing between 8-bit show text and QString.

#include <QString>
#include <string>
#include <string_view>

namespace kit {

/// Show text for display (UTF-8 when valid, else Windows-1252).
QString FromShowText(std::string_view bytes);
/// Text typed by the user in the form show files store it.
std::string ToShowText(const QString& text);
/// A native path as the file system spells it (bytes as they are).
QString FromNativePath(std::string_view path);
std::string ToNativePathBytes(const QString& path);
/// "Name|*.a;*.b||" as a file dialog's filter list: "Name (*.a *.b)", entries
/// joined by ";;". A comma between two patterns counts as a separator too.
QString ToDialogFilter(const std::string& filter);

} // namespace kit
