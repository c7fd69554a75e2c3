#pragma once

#include "platform/Preferences.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace velmora::platform {
class Log;
}

namespace velmora::sim {

class DeviceFolder;

// Preferences kept in "prefs.json" in the device folder: one JSON object, key -> int or string.
// Every change is written through at once, crash-safely (temporary file, flush, rename), so a later
// launch on the same folder sees it and a crash never leaves half a file. A store that cannot be read is
// logged as an error, moved aside as "prefs.json.corrupt-N" and the run starts from no preferences.
class SimPreferences final : public platform::Preferences {
public:
  using Value = std::variant<int, std::string>;
  using ValueMap = std::map<std::string, Value, std::less<>>;

  static constexpr const char* FileName = "prefs.json";

  SimPreferences(std::shared_ptr<DeviceFolder> folder, platform::Log* log);
  SimPreferences(const SimPreferences&) = delete;
  SimPreferences& operator=(const SimPreferences&) = delete;

  bool HasKey(std::string_view key) const override;
  int GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  std::string GetString(std::string_view key) const override;
  void SetString(std::string_view key, std::string_view value) override;

  // Writes the store now; false (and an error logged) when it cannot be written.
  bool Save();
  // Every stored key with its value, for snapshots.
  const ValueMap& All() const { return values_; }
  const std::filesystem::path& File() const { return file_; }
  // The writes that failed since the store was opened, and the error of the last one: a change that was
  // not saved is lost at the next launch, so a run reports it rather than passing on a log line.
  int FailedSaves() const { return failedSaves_; }
  const std::string& LastSaveError() const { return lastSaveError_; }

private:
  void Load();
  void SetAside(const std::string& reason);
  void Store(std::string_view key, Value value);

  std::shared_ptr<DeviceFolder> folder_;
  platform::Log* log_ = nullptr;
  std::filesystem::path file_;
  ValueMap values_;
  int failedSaves_ = 0;
  std::string lastSaveError_;
};

} // namespace velmora::sim
