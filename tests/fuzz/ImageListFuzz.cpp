// An image list with its check line, read as the player reads it. Every
// entry is parsed into its parts; a list saved from what was read must read
// back intact with the same entries.
//
// The scratch folder is the current directory, as the show folder is while a
// show runs: a line that names another list finds nothing but the input
// itself there, never a file of the fuzzer's own folder that changes while
// it runs (its log). Lists of lists have a target of their own and are never
// saved as picture lists by the programs, so they are only read here.

#include "kit/core/ShowPlace.h"
#include "show/LineList.h"
#include "show/PlayList.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {

/// True when the list names other lists, told as the loader tells it.
bool NamesLists(const std::string& path) {
    show::LineList lines(nullptr, show::PlayList::kMaxEntries);
    if (!lines.ReadFile(path, false))
        return false;
    for (const std::string& line : lines.Lines())
        if (show::PlayList::IsListLine(line))
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Saving asks before it replaces a file: start from none.
    const std::string savedPath = fuzz::ScratchFolder() + "/saved.txt";
    std::remove(savedPath.c_str());
    const std::string path =
        fuzz::WriteScratch("list.txt", std::string_view(reinterpret_cast<const char*>(data), size));
    kit::SilentMessages silent;
    show::PlayList list(&silent);
    list.SetShowPlace(kit::ShowPlace(fuzz::ScratchFolder()));
    list.LoadListFile(path);
    for (int i = 0; i < list.GetCount(); ++i) {
        show::PlayEntry entry;
        fuzz::Require(list.EntryAt(i, entry), "every counted entry can be read");
    }
    if (NamesLists(path))
        return 0;

    list.SetListPath(savedPath);
    fuzz::Require(list.SaveListFile(), "a list that was read can be saved");
    show::PlayList back(&silent);
    back.LoadListFile(savedPath);
    fuzz::Require(back.IsIntact(), "a saved list reads back intact");
    fuzz::Require(back.GetCount() == list.GetCount(), "a saved list keeps its entries");
    for (int i = 0; i < list.GetCount(); ++i) {
        show::PlayEntry was, is;
        list.EntryAt(i, was);
        back.EntryAt(i, is);
        fuzz::Require(was.picturePath == is.picturePath && was.infoText == is.infoText &&
                          was.soundClass == is.soundClass,
                      "a saved entry reads back unchanged");
    }
    return 0;
}
