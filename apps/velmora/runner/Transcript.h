#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace velmora::sim {
class SimDevice;
}

namespace velmora::runner {

struct TranscriptFiles {
  std::string scenario;
  bool passed = false;
  nlohmann::json state;   // the snapshot before quit
  nlohmann::json results; // every step with pass or fail
};

// Writes the transcript of a run beside log.jsonl (which the log sink wrote as the run went):
// state.json, prefs.json, analytics.jsonl, haptics.jsonl, browser.jsonl, sounds.jsonl, result.json and
// the files the application wrote under device/.
void WriteTranscript(const std::filesystem::path& out, const TranscriptFiles& files,
                     const sim::SimDevice& device);

} // namespace velmora::runner
