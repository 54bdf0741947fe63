/*
 * Gives the fuzz targets a scratch folder, a reader that carves values out of the input, and a
 * check that stops the run. The folder is made on first use, shared by later writes and removed at
 * normal exit.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz {
namespace {

// Targets write a file for every input: memory-backed storage keeps that fast.
std::string ScratchBase() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    if (base && *base)
        return base;
    struct stat st {};
    return ::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && ::access("/dev/shm", W_OK) == 0
               ? "/dev/shm"
               : "/tmp";
}

const std::string* MakeScratchFolder() {
    std::string pattern = ScratchBase() + "/glimm-fuzz-XXXXXX";
    // mkdtemp fills in the X characters in place, so afterwards the pattern holds the real folder
    // name.
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    // Never destroyed, so the clean-up at exit can still name it.
    static const std::string* const folder = new std::string(pattern);
    std::atexit([] {
        // The error code overload keeps a failed removal from throwing during exit.
        std::error_code ec;
        std::filesystem::remove_all(*folder, ec);
    });
    return folder;
}

} // namespace

const std::string& ScratchFolder() {
    static const std::string* const folder = MakeScratchFolder();
    return *folder;
}

// Writing the same name again replaces the earlier file, so a path is good only until the next
// write under that name.
std::string WriteScratch(std::string_view name, std::string_view bytes) {
    const std::string path = ScratchFolder() + "/" + std::string(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check, so that a failure to flush buffered bytes is noticed too.
    out.close();
    Require(out.good(), "cannot write a scratch file");
    return path;
}

std::uint8_t InputReader::Byte() {
    // A spent input yields zeros, so targets need no length checks.
    if (rest_.empty())
        return 0;
    const auto byte = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return byte;
}

std::string_view InputReader::ShortString(std::size_t limit) {
    // The limit itself can be reached: with limit 4, byte 9 gives 9 % 5 = 4. Fewer bytes come back
    // when the input runs short.
    const std::size_t wanted = Byte() % (limit + 1);
    const std::string_view text = rest_.substr(0, wanted);
    rest_.remove_prefix(text.size());
    return text;
}

// The separator must not be empty, or the loop would never advance. Empty parts are kept: "a,,b"
// gives three, and empty text gives one. The parts point into the caller's text.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + separator.size());
    }
}

void Require(bool holds, const char* what) {
    if (holds)
        return;
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    // Aborting makes a broken property count as a crash, which is what a fuzzer records.
    std::abort();
}

} // namespace fuzz
