// A list of lists with the lists it names, assembled in a show's folder, as
// while a show runs. The input holds the main
// list and up to three named lists, a.txt, b.txt and c.txt, separated by
// "\n@@\n".

#include "kit/core/ShowPlace.h"
#include "show/PlayList.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts =
        fuzz::Split(std::string_view(reinterpret_cast<const char*>(data), size), "\n@@\n");
    const char* const names[] = {"a.txt", "b.txt", "c.txt"};
    for (std::size_t i = 0; i < 3; ++i) {
        if (i + 1 < parts.size())
            fuzz::WriteScratch(names[i], parts[i + 1]);
        else
            std::remove((fuzz::ScratchFolder() + "/" + names[i]).c_str());
    }
    const std::string path = fuzz::WriteScratch("show.txt", parts[0]);
    kit::SilentMessages silent;
    show::PlayList list(&silent);
    list.SetShowPlace(kit::ShowPlace(fuzz::ScratchFolder()));
    list.LoadListFile(path);
    for (int i = 0; i < list.GetCount(); ++i) {
        show::PlayEntry entry;
        fuzz::Require(list.EntryAt(i, entry), "every counted entry can be read");
        std::string line;
        list.IndexOf(entry.picturePath, line);
    }
    return 0;
}
