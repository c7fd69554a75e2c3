#pragma once

#include "platform/Log.h"

namespace velmora::fuzz {

// A log that drops every line: the readers log what they refuse, and fuzzing refuses a lot.
class QuietLog final : public platform::Log {
public:
  void Write(platform::LogLevel, std::string_view) override {}
};

} // namespace velmora::fuzz
