#pragma once
// An ordered list of 8-bit text lines, read from and written to text files.

#include "kit/core/Messages.h"
#include "show/AtomicFile.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace show {

class LineList {
public:
    /// The most lines a list holds.
    static constexpr std::size_t kMaxLines = 2147483647;
    /// ReadFile stops after this many bytes: a file larger than this is not
    /// a list anyone made, and reading it on would only exhaust memory.
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

    /// `messages` receives the list's warnings; null keeps it silent.
    explicit LineList(kit::Messages* messages = nullptr, std::size_t maxLines = kMaxLines)
        : messages_(messages), maxLines_(maxLines) {}

    void SetMessages(kit::Messages* messages) { messages_ = messages; }

    void Clear();
    /// Appends a copy; refuses when the list is full or memory runs out, with
    /// a warning the first time after a Clear.
    bool Add(std::string_view line);
    void Rewind();
    /// The next line after Rewind; false and an empty string when there is none.
    bool Next(std::string& line);
    std::size_t GetCount() const { return lines_.size(); }
    const std::string& At(std::size_t index) const { return lines_[index]; }
    const std::vector<std::string>& Lines() const { return lines_; }
    bool IsChanged() const { return changed_; }

    void CopyFrom(const LineList& other);
    void AppendTo(LineList& other) const;
    /// Keeps only the first `count` lines.
    void Truncate(std::size_t count);

    /// Replaces the list by the lines of a text file. False when it cannot be
    /// opened; with `report`, string 202 names the file then. Reading stops
    /// (with the list's warning) when the list is full or after kMaxFileBytes.
    bool ReadFile(const std::string& path, bool report);
    /// Splits `text` into lines the way ReadFile does.
    void ReadText(std::string_view text);
    /// Writes every line with CR LF (a line holding LF as several lines);
    /// replaces the file atomically. False on failure, old file untouched;
    /// a link at `path` is refused unless `options` says to replace it.
    bool WriteFile(const std::string& path, std::string* error = nullptr,
                   const WriteOptions& options = {}) const;

private:
    kit::Messages* messages_;
    std::size_t maxLines_;
    std::vector<std::string> lines_;
    std::size_t cursor_ = 0;
    bool changed_ = false;
    bool warned_ = false; ///< the full or out-of-memory warning was shown since Clear
    void Warn(const std::string& text);
};

} // namespace show
