// show.ini in both forms, read as the programs read it: from a file, the older
// initialisation form tried first. A record read from anything must save and
// read back to the same values, and a file we wrote must never look damaged.

#include "show/CShowParam.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader input(data, size);
    fuzz::AnsweringMessages answers(input.Byte() & 1); // import the older form or not
    const std::string path = fuzz::WriteScratch("show.ini", input.Rest());

    show::CShowParam read;
    read.ReadFile(path, answers);
    (void)read.IsDamaged();

    const std::string savedPath = fuzz::ScratchFolder() + "/saved.ini";
    show::CShowParam saved = read;
    const std::string bytes = saved.Write(savedPath);
    fuzz::WriteScratch("saved.ini", bytes);

    fuzz::AnsweringMessages no(false);
    show::CShowParam back;
    back.ReadFile(savedPath, no);
    fuzz::Require(back.loaded, "a saved show reads back");
    for (const std::string& key : show::CShowParam::RecordKeys()) {
        if (key == "CRC" || key == "IMAGEINFO")
            continue; // the checksum is compared below; the path is made absolute
        fuzz::Require(back.RecordValue(key) == saved.RecordValue(key),
                      "a saved record reads back unchanged");
    }
    fuzz::Require(back.fileVersion == saved.fileVersion, "the version code reads back");
    fuzz::Require(back.storedChecksum == back.computedChecksum,
                  "a saved show is never reported damaged");
    return 0;
}
