// montarra-cli picture [--password-stdin] FILE: the size a picture is shown
// at, and the caption stored in it when there is one.

#include "CliCommand.h"
#include "CliPassword.h"

#include "picture/CPicture.h"
#include "picture/ScrambleKey.h"
#include "picture/StoredCaption.h"
#include "picture/core/CScrambler.h"

#include <QSize>

#include <cstdio>

namespace {

int RunPicture(std::vector<std::string> args) {
    const bool fromStdin = cli::TakePasswordStdinFlag(args);
    if (args.size() != 1 || args[0].empty())
        return cli::UsageError("picture");
    const std::string& path = args[0];

    // Only the size is printed, and the loader takes it from the header; the
    // picture is still drawn, to tell whether it can be, but at the least
    // size: a metafile with a poster-sized frame would take most of a
    // gigabyte at its own.
    picture::CPicture picture(QSize(1, 1));
    // Only files scrambled with a password need one; others are not held up
    // by a question.
    if (fromStdin || picture::UpperExtension(path).rfind("XGP", 0) == 0)
        picture.SetPassword(cli::ReadPassword(fromStdin, "Password: "));
    if (!picture.Load(path)) {
        std::string text = picture.lastError();
        // The loader keeps quiet about protected files; the reader says why.
        if (picture::IsProtectedExtension(picture::UpperExtension(path))) {
            picture::CScrambler reader(picture::ScrambleKeyText());
            if (!reader.ReadProtected(path, picture.password()))
                text = picture::CScrambler::StatusMessage(reader.status(), path);
        }
        while (!text.empty() && (text.back() == '\t' || text.back() == '\n'))
            text.pop_back();
        cli::PrintError(path + ": " + (text.empty() ? "cannot decode the picture" : text));
        return cli::kExitFailed;
    }
    std::printf("width=%d\nheight=%d\n", picture.width(), picture.height());
    // One line per value: a caption's own line breaks are shown as spaces.
    std::string caption =
        picture::StoredCaption(path, picture.password(), picture::ScrambleKeyText());
    for (char& c : caption) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    if (!caption.empty())
        std::printf("caption=%s\n", caption.c_str());
    return cli::kExitOk;
}

const cli::CliCommandRegistration
    kPicture({"picture", "[--password-stdin] FILE",
              [](const std::vector<std::string>& args) { return RunPicture(args); }});

} // namespace
