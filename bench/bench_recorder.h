#pragma once
// A console reporter that also remembers each benchmark's time, so that a
// benchmark program can set its times beside a peer's measured in the same
// run and print the ratios.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace korvel {

class Recorder : public benchmark::ConsoleReporter {
 public:
  Recorder() : ConsoleReporter(OO_Tabular) {}
  // Processor time per iteration in seconds: peers are timed in processor
  // time too, so other work on a shared machine counts for neither side.
  std::map<std::string, double> seconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration)
        seconds[run.benchmark_name()] =
            run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    ConsoleReporter::ReportRuns(runs);
  }
};

// Runs the benchmarks the command line selects, recording their times.
inline void RunAndRecord(int& argc, char** argv, Recorder& recorder) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks(&recorder);
  benchmark::Shutdown();
}

}  // namespace korvel
