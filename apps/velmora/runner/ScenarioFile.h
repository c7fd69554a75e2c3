#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace velmora::runner {

// A scenario as read from its file and checked before anything runs: every step is known, carries only
// its own fields and has the right types.
struct Scenario {
  std::string name;
  std::filesystem::path file;
  nlohmann::json device = nlohmann::json::object();
  nlohmann::json world; // a path relative to content/, or an inline object
  nlohmann::json prefs = nlohmann::json::object();
  nlohmann::json settings = nlohmann::json::object();
  nlohmann::json steps = nlohmann::json::array();
  bool audio = false; // write the run's mix to audio.wav
};

// Reads and checks a scenario. On failure returns nullopt and a message naming the file and the place
// (line and column for a JSON syntax error, "steps[3].tap" for a bad step).
std::optional<Scenario> ReadScenario(const std::filesystem::path& file, std::string& error);

// Checks one parsed scenario document (exposed for tests).
std::optional<Scenario> CheckScenario(const nlohmann::json& document, const std::filesystem::path& file,
                                      std::string& error);

// The action key of a step ("tap", "wait" ...).
std::string ActionOf(const nlohmann::json& step);

} // namespace velmora::runner
