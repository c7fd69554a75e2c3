/*
 * Maps permission states to fixed texts and back; parsing compares against ToString's own output,
 * so the two directions cannot drift apart.
 */
#include "platform/Permissions.h"

namespace velmora::platform {

std::string_view ToString(PermissionState state) {
  switch (state) {
  case PermissionState::Granted: return "granted";
  case PermissionState::Denied: return "denied";
  case PermissionState::ShouldAsk: return "should-ask";
  }
  // Reached only by a value outside the enum, such as a cast integer.
  return "should-ask";
}

std::optional<PermissionState> ParsePermissionState(std::string_view text) {
  for (auto state : {PermissionState::Granted, PermissionState::Denied, PermissionState::ShouldAsk}) {
    if (ToString(state) == text) {
      return state;
    }
  }
  return std::nullopt;
}

} // namespace velmora::platform
