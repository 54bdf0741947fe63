// Loading a 100,000-entry image list and scanning a folder of 100,000 files,
// timed against `find FOLDER -maxdepth 1 -type f | sort -f` in the same run.
//   bench_show_data [entries] [runs]

#include "kit/core/ShowPath.h"
#include "show/PlayList.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

// Sorts the wall-clock times and takes the middle one, so a single slow run hardly counts. With 7
// runs that is index 3; with 4 it is index 2, the upper of the middle pair. At least one run is
// needed, or there is no element to read.
double MedianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto stop = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int entries = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
    // The process id keeps benches running at the same time out of each other's folders.
    const std::string root =
        (std::filesystem::temp_directory_path() / ("glimm-bench-" + std::to_string(::getpid())))
            .string();
    const std::string folder = root + "/pictures";
    std::filesystem::create_directories(folder);

    std::printf("preparing %d files and a list of %d entries in %s\n", entries, entries,
                root.c_str());
    show::PlayList writer;
    // 7919 is prime, so the numbers are scattered yet do not repeat unless entries is a multiple
    // of it: with 100000, i = 1 gives 7919 and i = 13 gives 2947. A repeated name could overwrite
    // a file and leave fewer than entries to scan.
    for (int i = 0; i < entries; ++i) {
        // Mixed case and digits so the sort has real work to do.
        const std::string name = (i % 3 ? "Photo_" : "photo_") + std::to_string((i * 7919) % entries) +
                                 (i % 2 ? ".JPG" : ".jpg");
        std::ofstream(folder + "/" + name).put('x');
        // Entry 5 gets only a sound, entry 10 both a sound and an info text.
        writer.AddFile(folder + "/" +
                       show::PlayList::BuildLine(name, i % 10 ? "" : "An info text<BR>line two",
                                                 i % 5 ? "" : "sound.wav", 'A'));
    }
    writer.SetListPath(folder + "/list.txt");
    writer.SaveListFile();

    int loaded = 0;
    const double listMs = MedianMs(runs, [&] {
        show::PlayList list;
        list.LoadListFile(folder + "/list.txt");
        // A damaged list gives -1, which cannot match the count checked at the end.
        loaded = list.IsIntact() ? list.GetCount() : -1;
    });
    int scanned = 0;
    const double scanMs = MedianMs(runs, [&] {
        // A fresh list for each run keeps the count from adding up.
        show::PlayList list;
        // list.txt lies here too, so the counts match only if the scan leaves it out.
        list.AddFolder(folder, "", false);
        scanned = list.GetCount();
    });
    const std::string command =
        "find '" + folder + "' -maxdepth 1 -type f | sort -f > /dev/null";
    const double findMs = MedianMs(runs, [&] {
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "find pipeline failed\n");
    });

    std::printf("list load: %d entries intact, median %.1f ms over %d runs\n", loaded, listMs, runs);
    std::printf("folder scan: %d pictures, median %.1f ms\n", scanned, scanMs);
    std::printf("find | sort -f: median %.1f ms\n", findMs);
    std::printf("scan / (find | sort -f) = %.2f\n", scanMs / findMs);

    std::filesystem::remove_all(root);
    // Only the counts decide the exit status, never the timings.
    return loaded == entries && scanned == entries ? 0 : 1;
}
