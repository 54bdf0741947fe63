#pragma once
// Passwords for the picture commands. They never travel on the command line,
// where every user of the machine could read them: they come from the first
// line of standard input or are typed on the terminal without echo.

#include "CliCommand.h"

#include "kit/core/TextCodec.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace cli {

/// Removes "--password-stdin" from `args`; true when it was there.
inline bool TakePasswordStdinFlag(std::vector<std::string>& args) {
    return TakeFlag(args, "--password-stdin");
}

/// The line without its end, in the byte form the programs' password dialog
/// gives (Windows-1252 where every character fits), so that a password typed
/// here and one typed there are the same bytes.
inline std::string StripLineEnd(std::string line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return kit::IsValidUtf8(line) ? kit::EncodeForFile(line) : line;
}

/// Asks on the terminal with echo off; nothing when standard input is no terminal.
inline std::optional<std::string> AskOnTerminal(const char* prompt) {
    if (!::isatty(STDIN_FILENO))
        return std::nullopt;
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    termios saved{};
    const bool canHide = ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (canHide) {
        termios quiet = saved;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (canHide)
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::fputs("\n", stderr);
    return StripLineEnd(line);
}

/// The password for a command: standard input's first line with the flag, else
/// asked on a terminal, else none (empty).
inline std::string ReadPassword(bool fromStdin, const char* prompt) {
    if (fromStdin) {
        std::string line;
        std::getline(std::cin, line);
        return StripLineEnd(line);
    }
    return AskOnTerminal(prompt).value_or(std::string());
}

} // namespace cli
