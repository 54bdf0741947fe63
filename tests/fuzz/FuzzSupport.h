#pragma once
// What the fuzz targets share: a scratch folder for the files a reader wants
// on disk, and a way to take a few control bytes off the front of an input.

#include "kit/core/Messages.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

/// A folder of this process for the files targets write; removed at exit.
const std::string& ScratchFolder();

/// Writes `bytes` as `name` inside the scratch folder (replacing any file of
/// that name) and returns its path.
std::string WriteScratch(std::string_view name, std::string_view bytes);

/// Takes control bytes off the front of an input; what is left is the file.
class InputReader {
public:
    InputReader(const std::uint8_t* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}

    /// The next byte, 0 when the input is used up.
    std::uint8_t Byte();
    /// A string of at most `limit` bytes, prefixed in the input by its length byte.
    std::string_view ShortString(std::size_t limit);
    std::string_view Rest() const { return rest_; }

private:
    std::string_view rest_;
};

/// The parts of `text` between occurrences of `separator`.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator);

/// Swallows messages and answers every question the same way.
class AnsweringMessages final : public kit::Messages {
public:
    explicit AnsweringMessages(bool yes) : yes_(yes) {}
    void ShowOk(const std::string&, kit::MessageIcon, const std::string&) override {}
    bool AskYesNo(const std::string&, kit::MessageIcon, const std::string&) override {
        return yes_;
    }

private:
    bool yes_;
};

/// Stops the run with a message when a property of the reader does not hold;
/// libFuzzer keeps the input as a crash.
void Require(bool holds, const char* what);

} // namespace fuzz
