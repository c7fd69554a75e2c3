#pragma once

#include "platform/Preferences.h"

#include <map>
#include <string>
#include <variant>

namespace velmora::testing {

// Preferences held in memory.
class FakePreferences final : public platform::Preferences {
public:
  bool HasKey(std::string_view key) const override { return values_.contains(std::string(key)); }
  int GetInt(std::string_view key) const override {
    const auto it = values_.find(std::string(key));
    return it != values_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : 0;
  }
  void SetInt(std::string_view key, int value) override { values_[std::string(key)] = value; }
  std::string GetString(std::string_view key) const override {
    const auto it = values_.find(std::string(key));
    return it != values_.end() && std::holds_alternative<std::string>(it->second)
               ? std::get<std::string>(it->second)
               : std::string();
  }
  void SetString(std::string_view key, std::string_view value) override {
    values_[std::string(key)] = std::string(value);
  }

private:
  std::map<std::string, std::variant<int, std::string>> values_;
};

} // namespace velmora::testing
