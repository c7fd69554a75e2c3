/*
 * Chooses the folder for a run's transcript, detects entries in a folder that a transcript would
 * not have made, and writes the results once the run is over. WriteTranscript splits the state
 * snapshot into separate files, copies what the simulated device holds on disk, and ends with the
 * verdict. The list of own entries links the writing to the detection and has to match the names
 * written.
 */
#include "Transcript.h"

#include "platform/render/ScreenshotName.h"
#include "platform/sim/SimDevice.h"
#include "platform/sim/SimPreferences.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

namespace velmora::runner {

namespace {

using nlohmann::json;

// Replaces an existing file; the folder must already exist, since ofstream does not create
// directories.
void WriteJson(const std::filesystem::path& file, const json& value) {
  std::ofstream(file) << value.dump(2) << "\n";
}

// One JSON value a line, from a snapshot array.
void WriteLines(const std::filesystem::path& file, const json& values) {
  // Opened before the type test, so a value that is not an array still leaves an empty file.
  std::ofstream out(file);
  if (!values.is_array())
    return;
  for (const json& value : values)
    out << value.dump() << "\n";
}

// A new top-level output must be added here, or ForeignTranscriptEntry will report it as foreign
// in the folder of an earlier run.
constexpr std::array<std::string_view, 10> kOwnEntries = {
    "log.jsonl",     "state.json",   "prefs.json",  "analytics.jsonl", "haptics.jsonl",
    "browser.jsonl", "sounds.jsonl", "result.json", "device",          "screens"};

} // namespace

std::optional<std::filesystem::path> DefaultTranscriptFolder(const std::string& name, std::string& error) {
  if (!render::IsPlainScreenshotName(name)) {
    // Going through json quotes the name and escapes control characters in the message.
    error = "the scenario name " + json(name).dump() +
            " cannot name its transcript folder (letters, digits, '-', '_', '.'; not starting with '.'): "
            "give --out";
    return std::nullopt;
  }
  return std::filesystem::path("velmora-run") / name;
}

std::optional<std::filesystem::path> ForeignTranscriptEntry(const std::filesystem::path& folder) {
  // With an error code, a folder that does not exist gives an empty iteration instead of an
  // exception, so the answer is nullopt. Only top-level names are compared.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (std::find(kOwnEntries.begin(), kOwnEntries.end(), name) == kOwnEntries.end())
      return entry.path();
  }
  return std::nullopt;
}

void WriteTranscript(const std::filesystem::path& out, const TranscriptFiles& files,
                     const sim::SimDevice& device) {
  // The state must be a JSON object, since value() throws on other types; a missing section
  // becomes an empty object or an empty file.
  WriteJson(out / "state.json", files.state);
  WriteJson(out / "prefs.json", files.state.value("prefs", json::object()));
  WriteLines(out / "analytics.jsonl", files.state.value("analytics", json::array()));
  WriteLines(out / "haptics.jsonl", files.state.value("haptics", json::array()));
  WriteLines(out / "browser.jsonl", files.state.value("browser", json::array()));
  WriteLines(out / "sounds.jsonl", files.state.value("sounds", json::array()));

  // What the application wrote on the device: its data folder (captures, answers, event folders).
  std::error_code ec;
  const std::filesystem::path data = device.Folder() / "data";
  if (std::filesystem::exists(data, ec))
    std::filesystem::copy(data, out / "device", std::filesystem::copy_options::recursive, ec);
  // The photo gallery, and the captures still in the cache (recordings, the preview screenshot).
  const std::filesystem::path gallery = device.Folder() / "gallery";
  if (std::filesystem::exists(gallery, ec))
    std::filesystem::copy(gallery, out / "device" / "gallery", std::filesystem::copy_options::recursive, ec);
  for (const auto& entry : std::filesystem::directory_iterator(device.Folder() / "cache", ec)) {
    const std::string extension = entry.path().extension().string();
    // Takes only files directly in the cache folder, with the extension in lower case.
    if (entry.is_regular_file() && (extension == ".mp4" || extension == ".png")) {
      // Made inside the loop so that device/cache appears only when there is a capture to hold;
      // copy_file does not create parent folders.
      std::filesystem::create_directories(out / "device" / "cache", ec);
      std::filesystem::copy_file(entry.path(), out / "device" / "cache" / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing, ec);
    }
  }

  json result = {
      {"scenario", files.scenario}, {"result", files.passed ? "pass" : "fail"}, {"steps", files.results}};
  // The key is present only after a failed write and does not change the pass or fail verdict.
  if (!files.failedWrite.empty())
    result["failedWrite"] = files.failedWrite;
  WriteJson(out / "result.json", result);
}

} // namespace velmora::runner
