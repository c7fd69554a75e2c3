#pragma once

#include <string>
#include <string_view>

namespace velmora::platform {

// Persistent key-value preferences with int and string values. An absent key reads as 0 or "", and so
// does a key holding the other type. The platform persists every write on its own; there is no save call.
class Preferences {
public:
  virtual ~Preferences() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual int GetInt(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual std::string GetString(std::string_view key) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
};

} // namespace velmora::platform
