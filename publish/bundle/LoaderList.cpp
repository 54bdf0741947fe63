/*
 * Finds out which shared libraries a binary needs. ListLibraries has the loader print its list and
 * turns each usable line into a name and a path. ElfInterpreter runs nothing and reads the
 * loader's path from the program headers of an ELF file. A library that was not found is kept with
 * an empty path, so it can be told from one that is not needed.
 */
#include "publish/bundle/LoaderList.h"

#include "publish/bundle/ChildOutput.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace publish {
namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// "path (0x...)" without the address.
std::string_view WithoutAddress(std::string_view text) {
    // "/lib/ld.so (0x7f00)" becomes "/lib/ld.so"; searching from the right leaves an earlier " ("
    // in the path alone.
    const auto open = text.rfind(" (");
    if (open != std::string_view::npos && text.back() == ')')
        text = text.substr(0, open);
    return Trimmed(text);
}

std::string BaseName(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

template <typename T> bool ReadAt(std::ifstream& in, std::uint64_t offset, T& value) {
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(&value), sizeof value);
    return static_cast<bool>(in);
}

} // namespace

std::vector<LoadedLibrary> ParseLoaderList(std::string_view text) {
    std::vector<LoadedLibrary> libraries;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty())
            continue;
        const auto arrow = line.find(" => ");
        if (arrow == std::string_view::npos) {
            // Only the loader itself is listed by path alone; the virtual
            // library the kernel maps has no file to copy.
            const std::string_view path = WithoutAddress(line);
            if (!path.empty() && path.front() == '/')
                libraries.push_back({BaseName(path), std::string(path)});
            continue;
        }
        // "libz.so.1 => /lib/libz.so.1 (0x7f00)" gives soname "libz.so.1" and path
        // "/lib/libz.so.1"; "libz.so.1 => not found" gives the same soname and no path.
        LoadedLibrary library;
        library.soname = std::string(Trimmed(line.substr(0, arrow)));
        const std::string_view target = WithoutAddress(line.substr(arrow + 4));
        if (target != "not found" && !target.empty() && target.front() == '/')
            library.path = std::string(target);
        if (!library.soname.empty())
            libraries.push_back(std::move(library));
    }
    return libraries;
}

std::string ElfInterpreter(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char ident[16] = {};
    if (!in.read(reinterpret_cast<char*>(ident), sizeof ident))
        return {};
    // 64-bit little-endian ELF only: the machines this suite builds for.
    if (std::memcmp(ident,
                    "\x7f"
                    "ELF",
                    4) != 0 ||
        ident[4] != 2 || ident[5] != 1)
        return {};
    std::uint64_t phoff = 0;
    std::uint16_t phentsize = 0, phnum = 0;
    if (!ReadAt(in, 32, phoff) || !ReadAt(in, 54, phentsize) || !ReadAt(in, 56, phnum))
        return {};
    constexpr std::uint32_t kInterpreter = 3; // PT_INTERP
    for (std::uint16_t i = 0; i < phnum && phentsize >= 56; ++i) {
        // With phoff 64 and phentsize 56, entry 2 starts at 64 + 2 x 56 = 176. Within an entry the
        // type is at 0, the file offset at 8 and the size in the file at 32.
        const std::uint64_t header = phoff + std::uint64_t(i) * phentsize;
        std::uint32_t type = 0;
        std::uint64_t offset = 0, size = 0;
        if (!ReadAt(in, header, type) || !ReadAt(in, header + 8, offset) ||
            !ReadAt(in, header + 32, size))
            return {};
        if (type != kInterpreter)
            continue;
        // The size comes from the file, so it is bounded before it decides an allocation.
        if (size == 0 || size > 4096)
            return {};
        std::string interpreter(size, '\0');
        in.seekg(static_cast<std::streamoff>(offset));
        if (!in.read(interpreter.data(), static_cast<std::streamsize>(size)))
            return {};
        // Cuts the string at its first null byte, since the stored size counts the terminator.
        interpreter.resize(std::strlen(interpreter.c_str()));
        return interpreter;
    }
    return {};
}

std::optional<std::vector<LoadedLibrary>> ListLibraries(const std::string& loader,
                                                        const std::string& file) {
    // No value means the loader could not be started or exited with an error; an empty vector
    // means it ran but listed nothing usable.
    const auto output = ChildOutput({loader, "--list", file});
    if (!output)
        return std::nullopt;
    return ParseLoaderList(*output);
}

} // namespace publish
