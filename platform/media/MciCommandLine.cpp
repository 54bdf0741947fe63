/*
 * Takes a media command string apart into verb, device and remaining words, and answers questions
 * about those words. Parse first cuts the text into tokens, noting which were quoted, and then
 * assigns them by position. The lookups compare exactly, so they rely on Parse having lower-cased
 * the unquoted words.
 */
#include "platform/media/MciCommandLine.h"

#include "kit/core/Ascii.h"

#include <algorithm>
#include <limits>

namespace platform {
namespace {

struct Token {
    std::string text;
    bool quoted;
};

std::vector<Token> Tokens(std::string_view command) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < command.size()) {
        if (command[i] == ' ' || command[i] == '\t') {
            ++i;
            continue;
        }
        if (command[i] == '"') {
            // Two quotes inside a quoted word stand for one, so any path can
            // be quoted; an unterminated quote runs to the end of the command.
            std::string text;
            for (++i; i < command.size(); ++i) {
                // The text "a""b" in quotes yields a"b: the doubled quote adds one character and
                // skips its partner, while a single quote ends the token even when no blank
                // follows.
                if (command[i] != '"') {
                    text.push_back(command[i]);
                } else if (i + 1 < command.size() && command[i + 1] == '"') {
                    text.push_back('"');
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            tokens.push_back({std::move(text), true});
            continue;
        }
        // A quote inside an unquoted word is an ordinary character here and does not protect
        // blanks.
        std::size_t end = i;
        while (end < command.size() && command[end] != ' ' && command[end] != '\t')
            ++end;
        tokens.push_back({std::string(command.substr(i, end - i)), false});
        i = end;
    }
    return tokens;
}

} // namespace

MciCommandLine MciCommandLine::Parse(std::string_view command) {
    MciCommandLine line;
    std::vector<Token> tokens = Tokens(command);
    if (tokens.empty())
        return line;
    line.verb = kit::AsciiLower(tokens[0].text);
    if (tokens.size() > 1)
        line.device = tokens[1].text;
    // Quoted words keep their case because file names can depend on it.
    for (std::size_t i = 2; i < tokens.size(); ++i)
        line.words.push_back(tokens[i].quoted ? tokens[i].text : kit::AsciiLower(tokens[i].text));
    return line;
}

bool MciCommandLine::Has(std::string_view word) const {
    return std::find(words.begin(), words.end(), word) != words.end();
}

std::optional<std::string> MciCommandLine::After(std::string_view word) const {
    // Writing i + 1 < size, not i < size - 1, avoids unsigned wrap-around when there are no words.
    // A keyword in last place gives nullopt.
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        if (words[i] == word)
            return words[i + 1];
    }
    return std::nullopt;
}

std::string MciCommandLine::FirstUnknown(const std::vector<std::string_view>& known,
                                         const std::vector<std::string_view>& withValue) const {
    auto listed = [](const std::vector<std::string_view>& list, const std::string& word) {
        return std::find(list.begin(), list.end(), word) != list.end();
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (listed(withValue, words[i])) {
            // Together with the loop's own step this jumps over the value: with "from" in
            // withValue, "from 100 wait" checks "wait" next and never tests "100". A keyword
            // without its value passes here; After reports that case as nullopt.
            ++i;
            continue;
        }
        if (!listed(known, words[i]))
            return words[i];
    }
    return {};
}

std::optional<unsigned long long> ParseMciNumber(std::string_view text) {
    // Nineteen digits reach at most 9999999999999999999, below the 64-bit limit of
    // 18446744073709551615, so the sum below cannot overflow. Leading zeros count towards the
    // length.
    if (text.empty() || text.size() > 19)
        return std::nullopt;
    unsigned long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value;
}

} // namespace platform
