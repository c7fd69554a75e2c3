#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace velmora::sim {
class SimDevice;
}

namespace velmora::runner {

struct TranscriptFiles {
  std::string scenario;
  bool passed = false;
  nlohmann::json state;    // the snapshot before quit
  nlohmann::json results;  // every step with pass or fail
  std::string failedWrite; // the device's last write that failed (preferences), empty when none did
};

// Writes the transcript of a run beside log.jsonl (which the log sink wrote as the run went):
// state.json, prefs.json, analytics.jsonl, haptics.jsonl, browser.jsonl, sounds.jsonl, result.json and
// the files the application wrote under device/.
void WriteTranscript(const std::filesystem::path& out, const TranscriptFiles& files,
                     const sim::SimDevice& device);

// The default transcript folder of a scenario, velmora-run/<name>. The name must be a plain file name, as a
// screenshot's is, so that no scenario writes outside velmora-run; otherwise nullopt and why.
std::optional<std::filesystem::path> DefaultTranscriptFolder(const std::string& name, std::string& error);

// An entry of the folder that is not one of a transcript's own files (those above, log.jsonl and
// screens/), or nullopt when there is none. A folder holding one is the user's, and is never emptied.
std::optional<std::filesystem::path> ForeignTranscriptEntry(const std::filesystem::path& folder);

} // namespace velmora::runner
