#pragma once

#include "ScenarioFile.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace velmora::runner {

struct RunOptions {
  std::filesystem::path out;      // transcript folder
  std::filesystem::path device;   // persistent device folder; empty: a fresh installation
  std::filesystem::path settings; // deployment settings file; empty: none
  std::filesystem::path contentDir;
  bool console = false;         // echo the application's log to stderr
  bool audio = false;           // write the run's mix to audio.wav (as does "audio": true in the scenario)
  std::int64_t killAtFrame = 0; // crash tests: the process kills itself (SIGKILL) in this frame; 0: never
};

// Exit statuses of `velmora run`.
enum class RunStatus { Passed = 0, Failed = 1, CannotRun = 2 };

// Runs one scenario on a fresh world on the simulated device and writes its transcript to options.out.
// Prints the failed step (or why the scenario cannot run) to stderr.
RunStatus RunScenario(const Scenario& scenario, const RunOptions& options);

// Prepares the transcript folder: created when missing, emptied when it is empty or holds an earlier
// transcript (a result.json); anything else is refused with a message.
bool PrepareOutputFolder(const std::filesystem::path& out, std::string& error);

} // namespace velmora::runner
