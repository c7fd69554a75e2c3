/*
 * Keeps one string per known key in a map that the constructor fills, so later sources overwrite
 * values and add no keys. LoadFile parses a file and hands the object to Apply; Set and
 * LoadEnvironment write to the same map. The last write wins, so the caller's order of calls
 * decides precedence, and ResolveContentDir has to follow the sources whose placeholders it should
 * expand. Get, Shown and Describe read the result.
 */
#include "platform/Settings.h"

#include "platform/InputLimits.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

extern char** environ;

namespace velmora::platform {
namespace {

// Get returns a reference, so an unknown key needs a string that outlives the call.
const std::string& Empty() {
  static const std::string empty;
  return empty;
}

std::string UnknownKeyMessage(std::string_view key, std::string_view source) {
  return "unknown settings key \"" + std::string(key) + "\" in " + std::string(source);
}

} // namespace

Settings::Settings() {
  // Keys without a default get an entry too, because Set and LoadEnvironment look in the map and
  // not in Keys().
  for (auto key : Keys()) {
    values_.emplace(std::string(key), std::string());
  }
  values_[std::string(setting::ContentBaseUrl)] = "file://" + std::string(ContentDirPlaceholder) + "/bundles";
  // The demo's stored files (its events' pictures) come with the content.
  values_[std::string(setting::FileStoreBaseUrl)] =
      "file://" + std::string(ContentDirPlaceholder) + "/filestore";
  // Relative to the device folder: each installation keeps its own event store.
  values_[std::string(setting::EventDb)] = "sqlite:events.db";
  // Numbers are kept as text: Apply accepts "60" in quotes and rejects a bare JSON 60.
  values_[std::string(setting::DownloadStallSeconds)] = "60";
}

const std::vector<std::string_view>& Settings::Keys() {
  static const std::vector<std::string_view> keys = {setting::ContentBaseUrl,
                                                     setting::EventDb,
                                                     setting::FileStoreBaseUrl,
                                                     setting::AnalyticsUrl,
                                                     setting::WebPortalBaseUrl,
                                                     setting::LrsUrl,
                                                     setting::LrsKey,
                                                     setting::LrsSecret,
                                                     setting::HomePageUrl,
                                                     setting::IpEchoBaseUrl,
                                                     setting::GeolocationBaseUrl,
                                                     setting::ShareUrl,
                                                     setting::AboutUrl,
                                                     setting::DonationUrl,
                                                     setting::PrivacyPolicyUrl,
                                                     setting::DocuseriesUrl,
                                                     setting::DownloadStallSeconds};
  return keys;
}

bool Settings::IsKnown(std::string_view key) {
  const auto& keys = Keys();
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool Settings::IsSecret(std::string_view key) { return key == setting::LrsKey || key == setting::LrsSecret; }

std::string Settings::EnvironmentName(std::string_view key) {
  std::string name = "VELMORA_";
  for (char c : key) {
    // toupper is undefined for negative values, hence the unsigned char cast. Underscores pass
    // through, so "event_db" gives "VELMORA_EVENT_DB".
    name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return name;
}

bool Settings::LoadFile(const std::filesystem::path& file, std::string& error) {
  std::error_code missing;
  // With an error code the check does not throw; a path that cannot be examined counts as absent.
  if (!std::filesystem::exists(file, missing)) {
    error = "cannot read settings file " + file.string();
    return false;
  }
  std::string wrong;
  const auto object = ReadJsonInput(file, limits::kSettings, wrong);
  if (!object) {
    error = "settings file " + file.string() + ": " + wrong;
    return false;
  }
  return Apply(*object, "settings file " + file.string(), error);
}

bool Settings::Apply(const nlohmann::json& object, std::string_view source, std::string& error) {
  if (!object.is_object()) {
    error = std::string(source) + ": expected a JSON object of settings";
    return false;
  }
  // Check everything first so a bad entry leaves the settings as they were.
  for (const auto& [key, value] : object.items()) {
    if (!IsKnown(key)) {
      error = UnknownKeyMessage(key, source);
      return false;
    }
    // An entry such as {"event_db": 5} fails here with "expected a string, found number".
    if (!value.is_string()) {
      error = "settings key \"" + key + "\" in " + std::string(source) + ": expected a string, found " +
              value.type_name();
      return false;
    }
  }
  for (const auto& [key, value] : object.items()) {
    // Settings the object does not mention keep the value of an earlier source.
    values_[key] = value.get<std::string>();
  }
  return true;
}

bool Settings::Set(std::string_view key, std::string value, std::string& error) {
  // The map's transparent comparator finds a string_view without building a temporary string.
  auto it = values_.find(key);
  if (it == values_.end()) {
    error = UnknownKeyMessage(key, "overrides");
    return false;
  }
  it->second = std::move(value);
  return true;
}

void Settings::LoadEnvironment() {
  LoadEnvironment([](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) {
      return std::nullopt;
    }
    return std::string(value);
  });
}

void Settings::LoadEnvironment(const EnvironmentLookup& lookup) {
  for (auto& [key, value] : values_) {
    // An unset variable yields nullopt and keeps the old value, while one set to an empty string
    // overwrites it.
    if (auto found = lookup(EnvironmentName(key))) {
      value = std::move(*found);
    }
  }
}

std::vector<std::string> Settings::UnknownEnvironmentNames() {
  // Read elsewhere: the content and font folders, and variables of the tests, benchmarks and set-up.
  static constexpr std::string_view others[] = {"VELMORA_CONTENT_DIR", "VELMORA_FONT_DIR",
                                                "VELMORA_KEEP_FRAMES", "VELMORA_PG_ADDRESS",
                                                "VELMORA_CONTENT_TOOLS"};
  std::vector<std::string> unknown;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string_view variable(*entry);
    // Without an "=" find gives npos, and substr then takes the whole entry as the name.
    const std::string_view name = variable.substr(0, variable.find('='));
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (name.rfind("VELMORA_", 0) != 0 ||
        std::find(std::begin(others), std::end(others), name) != std::end(others))
      continue;
    const bool isKey = std::any_of(Keys().begin(), Keys().end(),
                                   [&](std::string_view key) { return EnvironmentName(key) == name; });
    if (!isKey)
      unknown.emplace_back(name);
  }
  std::sort(unknown.begin(), unknown.end());
  return unknown;
}

void Settings::ResolveContentDir(const std::filesystem::path& contentDir) {
  // The generic form uses forward slashes on every platform, as file addresses need.
  const std::string replacement = contentDir.generic_string();
  for (auto& [key, value] : values_) {
    for (auto at = value.find(ContentDirPlaceholder); at != std::string::npos;
         at = value.find(ContentDirPlaceholder, at + replacement.size())) {
      value.replace(at, ContentDirPlaceholder.size(), replacement);
    }
  }
}

const std::string& Settings::Get(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? Empty() : it->second;
}

std::string Settings::Shown(std::string_view key) const {
  const std::string& value = Get(key);
  // An empty secret is shown as empty, so a log still tells an unset secret from a set one.
  if (IsSecret(key) && !value.empty()) {
    return "<redacted>";
  }
  return value;
}

std::vector<std::string> Settings::Describe() const {
  std::vector<std::string> lines;
  for (auto key : Keys()) {
    // Goes through Shown and not Get, which is what keeps secrets out of the lines.
    lines.push_back(std::string(key) + " = " + Shown(key));
  }
  return lines;
}

} // namespace velmora::platform
