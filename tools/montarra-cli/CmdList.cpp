// montarra-cli list-read / list-write / scan: image lists and folder scans.

#include "CliCommand.h"

#include "authoring/core/ListPaths.h"
#include "kit/core/Ascii.h"
#include "kit/core/ShowPath.h"
#include "show/PlayList.h"

#include <cstdio>
#include <iostream>

namespace {

// Prints one line per entry with tabs between picture, info text, sound and sound class, then the
// lines "intact=" and "count=". A refused line in the list ends the command before any entry is
// printed.
int RunListRead(const std::vector<std::string>& args) {
    if (args.size() != 1)
        return cli::UsageError("list-read");
    if (!kit::IsRegularFile(args[0])) {
        cli::PrintError("cannot read " + args[0]);
        return cli::kExitFailed;
    }
    // Declared before the list, which keeps a pointer to it, so it is destroyed after the list.
    cli::ConsoleMessages answer(false);
    show::PlayList list(&answer);
    list.LoadListFile(kit::AbsoluteFromCurrent(args[0]));
    // The warning said which list; a script must not take the rest for the whole.
    if (list.RefusedLines() > 0) {
        cli::PrintError("list-read: " + std::to_string(list.RefusedLines()) + " lines of " +
                        args[0] + " were refused");
        return cli::kExitFailed;
    }
    for (int i = 0; i < list.GetCount(); ++i) {
        show::PlayEntry entry;
        list.EntryAt(i, entry);
        // A line break becomes the two characters backslash and n, so an info text of two lines
        // still takes one line of output.
        const std::string info = kit::ReplaceAll(entry.infoText, "\r\n", "\\n");
        std::printf(
            "%s\t%s\t%s\t%c\n", kit::AbsoluteFromCurrent(entry.picturePath).c_str(), info.c_str(),
            entry.soundFile.empty() ? "" : kit::AbsoluteFromCurrent(entry.soundFile).c_str(),
            entry.soundClass);
    }
    std::printf("intact=%d\ncount=%d\n", list.IsIntact() ? 1 : 0, list.GetCount());
    return cli::kExitOk;
}

// The first argument that is not --yes is the list to write, each further one a picture. --yes may
// stand anywhere and answers Yes to whatever the list asks.
int RunListWrite(const std::vector<std::string>& args) {
    bool yes = false;
    std::vector<std::string> rest;
    for (const std::string& arg : args) {
        if (arg == "--yes")
            yes = true;
        else
            rest.push_back(arg);
    }
    // A list needs at least one picture, so an empty list cannot be written from here.
    if (rest.size() < 2)
        return cli::UsageError("list-write");
    cli::ConsoleMessages answer(yes);
    show::PlayList list(&answer);
    const std::string listPath = kit::AbsoluteFromCurrent(rest[0]);
    list.SetListPath(listPath);
    const std::string listFolder = kit::FolderOf(listPath);
    // A picture may carry its list fields (";[INFO]=...;[SOUND]=..."), as in
    // the file; line breaks in an info text are stored as the editing sheet does.
    for (std::size_t i = 1; i < rest.size(); ++i) {
        // Splits at the first ";[": "a.jpg;[INFO]=Sea" gives position 5, so "a.jpg" is the path
        // and ";[INFO]=Sea" the fields. Without fields the position is npos, and substr(0, npos)
        // takes the whole argument.
        const std::size_t fields = rest[i].find(";[");
        // A picture outside the list's folder is stored with ".." steps, as
        // the list's own folder is the only root a moved show keeps.
        const std::string picture = kit::JoinPath(
            listFolder, authoring::RelativeToFolder(
                            kit::AbsoluteFromCurrent(rest[i].substr(0, fields)), listFolder));
        // Only the fields have their line breaks converted; the path before them is passed on as
        // it is.
        list.AddFile(picture + (fields == std::string::npos ? std::string()
                                                            : show::PlayList::WithStoredLineBreaks(
                                                                  rest[i].substr(fields))));
    }
    std::string error;
    if (!list.SaveListFile(&error)) {
        // The list's own reason is preferred; the general text stands in when it gave none.
        cli::PrintError(error.empty() ? "not written: " + rest[0] : error);
        return cli::kExitFailed;
    }
    return cli::kExitOk;
}

// Prints the lines that a list of the folder's files would hold, without writing a list. Unknown
// "--" options never get here, because AnswerGenericOptions refuses them; a second folder is a
// usage error.
int RunScan(const std::vector<std::string>& args) {
    bool recursive = false;
    std::string folder;
    for (const std::string& arg : args) {
        if (arg == "--recursive")
            recursive = true;
        else if (folder.empty())
            folder = arg;
        else
            return cli::UsageError("scan");
    }
    if (folder.empty())
        return cli::UsageError("scan");
    if (!kit::IsDirectory(folder)) {
        cli::PrintError("not a folder: " + folder);
        return cli::kExitFailed;
    }
    show::PlayList list;
    // The folder is made absolute first, so the entries do not start from a path that depends on
    // the current folder.
    list.AddFolder(kit::AbsoluteFromCurrent(folder), "", recursive);
    for (const std::string& line : list.Entries().Lines())
        std::printf("%s\n", line.c_str());
    return cli::kExitOk;
}

const cli::CliCommandRegistration kListRead({"list-read", "FILE", RunListRead});
const cli::CliCommandRegistration
    kListWrite({"list-write", "[--yes] LIST PICTURE[;[INFO]=...;[SOUND]=...;[SOUNDTYPE]=A|B]...",
                RunListWrite});
const cli::CliCommandRegistration kScan({"scan", "[--recursive] FOLDER", RunScan});

} // namespace
