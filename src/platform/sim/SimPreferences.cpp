/*
 * Answers preference reads from a map in memory and mirrors that map to a JSON file. The
 * constructor loads the file once, and after that a setter that changes a value goes through
 * Store, which updates the map and has Save rewrite the whole file. Loading is all or nothing: one
 * bad entry sends the file aside and leaves the map empty. When a write fails the new value stays
 * in memory, so the next save writes it too.
 */
#include "platform/sim/SimPreferences.h"

#include "platform/InputLimits.h"
#include "platform/Log.h"
#include "platform/sim/DeviceFolder.h"
#include "platform/sim/StoreFile.h"
#include "util/AtomicFileWrite.h"
#include "util/JsonNumbers.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

namespace velmora::sim {
namespace {

// Parses the store; on failure returns false with the reason.
bool ParseStore(const std::string& text, SimPreferences::ValueMap& values, std::string& reason) {
  std::string wrong;
  const auto parsed = platform::ParseJsonInput(text, platform::limits::kPreferences, wrong);
  if (!parsed) {
    reason = "not valid JSON: " + wrong;
    return false;
  }
  const nlohmann::json& store = *parsed;
  if (!store.is_object()) {
    reason = "not a JSON object";
    return false;
  }
  // Entries reach the caller's map as they are read, so after a failure it can hold those before
  // the bad one; Load passes a local map and keeps it only on success.
  for (const auto& [key, value] : store.items()) {
    if (value.is_string()) {
      values.emplace(key, value.get<std::string>());
    } else if (const auto number = util::IntegerIn<int>(value)) {
      values.emplace(key, *number);
    } else {
      reason = "key \"" + key + "\" holds neither an int nor a string";
      return false;
    }
  }
  return true;
}

} // namespace

// `folder` has been moved from when file_ is built, so the path comes from folder_, which must
// stay declared before file_. The folder must not be null.
SimPreferences::SimPreferences(std::shared_ptr<DeviceFolder> folder, platform::Log* log)
    : folder_(std::move(folder)), log_(log), file_(folder_->Path() / FileName) {
  Load();
}

void SimPreferences::Load() {
  RemoveLeftoverTemp(file_, log_);
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) {
    return;
  }
  if (std::filesystem::is_directory(file_, ec)) {
    SetAside("it is a folder, not a file");
    return;
  }
  // Opening a named pipe, for instance, could block the launch until something writes to it.
  if (!std::filesystem::is_regular_file(file_, ec)) {
    SetAside("it is not a regular file");
    return;
  }
  std::ifstream in(file_, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    SetAside("cannot be read");
    return;
  }
  ValueMap loaded;
  std::string reason;
  if (!ParseStore(text.str(), loaded, reason)) {
    SetAside(reason);
    return;
  }
  values_ = std::move(loaded);
}

void SimPreferences::SetAside(const std::string& reason) {
  std::string error;
  const std::filesystem::path aside = MoveAside(file_, error);
  if (log_ == nullptr) {
    return;
  }
  // An empty path means the move failed: the file is still in place, and later saves go to that
  // same path.
  if (aside.empty()) {
    log_->Error("Preferences store " + file_.string() + " is corrupted (" + reason +
                ") and could not be moved aside (" + error + "); starting from defaults");
  } else {
    log_->Error("Preferences store " + file_.string() + " is corrupted (" + reason + "); moved it to " +
                aside.string() + " and starting from defaults");
  }
}

bool SimPreferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// A missing key and a string value both give 0, with no conversion: "7" stored as a string reads
// as 0 here.
int SimPreferences::GetInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) {
    return 0;
  }
  const int* value = std::get_if<int>(&it->second);
  return value == nullptr ? 0 : *value;
}

std::string SimPreferences::GetString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) {
    return {};
  }
  const std::string* value = std::get_if<std::string>(&it->second);
  return value == nullptr ? std::string() : *value;
}

void SimPreferences::SetInt(std::string_view key, int value) { Store(key, value); }

void SimPreferences::SetString(std::string_view key, std::string_view value) {
  Store(key, std::string(value));
}

void SimPreferences::Store(std::string_view key, Value value) {
  auto it = values_.find(key);
  // The variant compares type as well as value, so replacing the int 5 with the string "5" counts
  // as a change and is written.
  if (it != values_.end() && it->second == value) {
    return;
  }
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  Save();
}

bool SimPreferences::Save() {
  // Starting from an object matters when there are no values: a default json would be written as
  // null, which ParseStore rejects.
  nlohmann::json store = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    std::visit([&store, &key = key](const auto& v) { store[key] = v; }, value);
  }
  std::string error;
  // Replace rather than throw on text that is not UTF-8, so the store is always written. A device folder
  // that was removed is not recreated behind the device's back.
  if (util::ReplaceFileAtomically(file_,
                                  store.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
                                  error, util::MissingFolder::Fail)) {
    return true;
  }
  // Counted before the log check, so a failure shows even without a log; a later success resets
  // neither field.
  ++failedSaves_;
  lastSaveError_ = error;
  if (log_ != nullptr) {
    log_->Error("Preferences could not be saved: " + error);
  }
  return false;
}

} // namespace velmora::sim
