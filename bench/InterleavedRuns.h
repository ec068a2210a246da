#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Each benchmark a ratio measures, with the one it is set beside.
using RatioPairs = std::vector<std::pair<std::string, std::string>>;

// A filter that picks a measured benchmark but not the one it is set beside leaves its ratio out: the
// filter takes those in too, and theirs in turn. One Google Benchmark cannot read is left as it is,
// for it to say so.
inline std::string filterWithBaselines(const std::string& filter, const RatioPairs& ratios)
{
    std::string widened = filter;
    try {
        const std::regex picks(filter, std::regex::extended);
        std::set<std::string> picked;
        for (const auto& [measured, baseline] : ratios)
            for (const std::string& name : {measured, baseline})
                if (std::regex_search(name, picks))
                    picked.insert(name);
        for (bool added = true; added;) {
            added = false;
            for (const auto& [measured, baseline] : ratios)
                if (picked.contains(measured) && picked.insert(baseline).second) {
                    widened = "(" + widened + ")|^" + baseline + "$";
                    added = true;
                }
        }
    } catch (const std::regex_error&) {
    }
    return widened;
}

// Starts Google Benchmark with `repetitions` repetitions run in a random interleaving unless the
// command line says otherwise, so that a passing load on the machine reaches both sides of a ratio
// alike; a filter on the command line runs the baselines of the `ratios` it picks too.
inline void initializeInterleaved(int argc, char** argv, int repetitions, const RatioPairs& ratios)
{
    static std::string repeat;
    repeat = "--benchmark_repetitions=" + std::to_string(repetitions);
    static std::string interleaving = "--benchmark_enable_random_interleaving=true";
    static std::vector<char*> args;
    args.assign(argv, argv + argc);
    args.insert(args.begin() + 1, {repeat.data(), interleaving.data()});
    // The last filter is the one that counts.
    static std::string filter;
    const std::string_view filterFlag = "--benchmark_filter=";
    const auto last = std::find_if(args.rbegin(), args.rend(),
                                   [&](const char* arg) { return std::string_view(arg).starts_with(filterFlag); });
    if (last != args.rend()) {
        filter = std::string(filterFlag) + filterWithBaselines(*last + filterFlag.size(), ratios);
        *last = filter.data();
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
}

// Runs every benchmark interleaved, then lets `Reporter` print its ratios; the body of each bench's main.
template <class Reporter>
int runInterleaved(int argc, char** argv, int repetitions = 5, const RatioPairs& ratios = {})
{
    initializeInterleaved(argc, argv, repetitions, ratios);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

// The median of the interleaved repetitions of a benchmark, by its full name ("BM_Name/150"), in
// wall-clock time, in the CPU time of the benchmark's thread, or of one of its counters. A benchmark
// run once has no median: its one run stands for it.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // The repetitions come before their aggregates, so a median replaces a run kept before it.
        for (const Run& run : runs)
            if ((run.run_type == Run::RT_Iteration && !run.error_occurred) ||
                (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")) {
                medians_[run.run_name.str()] = run.GetAdjustedRealTime();
                cpuMedians_[run.run_name.str()] = run.GetAdjustedCPUTime();
                for (const auto& [counter, value] : run.counters)
                    counterMedians_[run.run_name.str()][counter] = value.value;
            }
    }

protected:
    bool has(const std::string& name) const { return medians_.contains(name); }
    double median(const std::string& name) const { return medians_.at(name); }
    double cpuMedian(const std::string& name) const { return cpuMedians_.at(name); }
    bool hasCounter(const std::string& name, const std::string& counter) const
    {
        return counterMedians_.contains(name) && counterMedians_.at(name).contains(counter);
    }
    double counterMedian(const std::string& name, const std::string& counter) const
    {
        return counterMedians_.at(name).at(counter);
    }
    // Prints the whole process's CPU a frame of two benchmarks measured with MeasureProcessCPUTime()
    // in milliseconds, by their names without the "/process_time" suffix, and their ratio.
    void printProcessCpuRatio(const std::string& label, const std::string& measured, const std::string& bare,
                              int framesPerIteration) const
    {
        const std::string measuredRun = measured + "/process_time";
        const std::string bareRun = bare + "/process_time";
        if (!has(measuredRun) || !has(bareRun))
            return;
        std::printf("%s: %.3f ms CPU a frame, bare %.3f ms, ratio %.2f\n", label.c_str(),
                    cpuMedian(measuredRun) / framesPerIteration, cpuMedian(bareRun) / framesPerIteration,
                    cpuMedian(measuredRun) / cpuMedian(bareRun));
    }

private:
    std::map<std::string, double> medians_;
    std::map<std::string, double> cpuMedians_;
    std::map<std::string, std::map<std::string, double>> counterMedians_;
};
