// Without libFuzzer (the GCC builds), a target runs every file of the folders
// or files it is given once: the committed corpus and the inputs of faults
// found earlier then run with every test pass.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

int RunOne(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 1;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    int failures = 0;
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path start(argv[i]);
        std::error_code ec;
        if (std::filesystem::is_directory(start, ec)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(start)) {
                if (entry.is_regular_file()) {
                    failures += RunOne(entry.path());
                    ++inputs;
                }
            }
        } else if (std::filesystem::exists(start, ec)) {
            failures += RunOne(start);
            ++inputs;
        }
    }
    std::printf("%d inputs run\n", inputs);
    // A target that was given nothing to run has not tested anything.
    return failures == 0 && inputs > 0 ? 0 : 1;
}
