// What the svdconv benchmark programs share: the SVG files below a folder, the CPU time of a
// piece of work, and the median of the rounds.
#pragma once

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

// Every ".svg" file below `folder`, sub-folders included, in name order.
inline std::vector<std::string> svgFilesBelow(const char* folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".svg") {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline double cpuSeconds() {
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// CPU seconds (user and system) of `work`: waiting for a busy machine does not count.
template <typename Work>
double secondsOf(Work work) {
    const double start = cpuSeconds();
    work();
    return cpuSeconds() - start;
}
