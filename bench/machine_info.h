#pragma once
// What a benchmark ran on, printed with its figures: window timings on software GL depend on
// the processor and on how many cores the process and the rasteriser may use.

#include <benchmark/benchmark.h>
#include <sched.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace holdout {

inline std::string cpu_model() {
    std::ifstream info("/proc/cpuinfo");
    std::string line;
    while (std::getline(info, line))
        if (line.rfind("model name", 0) == 0) {
            std::size_t colon = line.find(':');
            return colon == std::string::npos ? line : line.substr(colon + 2);
        }
    return "unknown";
}

// Cores this process may run on: fewer than the machine's under taskset.
inline int usable_cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) return 0;
    return CPU_COUNT(&set);
}

inline void add_machine_context() {
    benchmark::AddCustomContext("cpu_model", cpu_model());
    benchmark::AddCustomContext("usable_cores", std::to_string(usable_cores()));
    const char* threads = std::getenv("LP_NUM_THREADS");
    benchmark::AddCustomContext("LP_NUM_THREADS", threads ? threads : "(driver default)");
}

// Every benchmark program's main(): its figures come with the machine they were measured on.
inline int run_benchmarks(int argc, char** argv) {
    add_machine_context();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace holdout
