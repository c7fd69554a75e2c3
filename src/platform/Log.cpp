/*
 * Maps a log level to its lower-case name; values outside the enumerators read "info".
 */
#include "platform/Log.h"

namespace velmora::platform {

std::string_view ToString(LogLevel level) {
  switch (level) {
  case LogLevel::Info: return "info";
  case LogLevel::Warning: return "warning";
  case LogLevel::Error: return "error";
  }
  return "info";
}

} // namespace velmora::platform
