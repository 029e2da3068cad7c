#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

// CPU seconds the calling thread has used: what the interface thread would pay, whatever else
// the machine is doing (waiting for the disk or for other processes is not counted).
inline double threadCpuSeconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// CPU seconds of every thread of the process: the box's writer and compaction threads included.
inline double processCpuSeconds() {
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds taken by `work`, the median of `runs` runs; `prepare` runs untimed before each.
template <typename Prepare, typename Work>
double medianSeconds(int runs, Prepare&& prepare, Work&& work) {
    std::vector<double> seconds;
    for (int i = 0; i < runs; ++i) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        seconds.push_back(secondsSince(start));
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

// CPU seconds of the calling thread taken by `work`, the median of `runs` runs.
template <typename Work> double medianCpuSeconds(int runs, Work&& work) {
    std::vector<double> seconds;
    for (int i = 0; i < runs; ++i) {
        const double start = threadCpuSeconds();
        work();
        seconds.push_back(threadCpuSeconds() - start);
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

template <typename Work> double medianSeconds(int runs, Work&& work) {
    return medianSeconds(
        runs, [] {}, std::forward<Work>(work));
}
