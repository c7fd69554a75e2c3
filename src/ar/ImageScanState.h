#pragma once

#include <cstdint>
#include <string_view>

namespace velmora {

// What the scan view tells the visitor, in the order of a scan. ContentUnavailable is the screen of an
// exhibit whose content could not be downloaded: it says so and offers to try again.
enum class ImageScanState : std::int32_t {
  None = 0,
  Scanning = 1,
  Detected = 2,
  NotDetected = 3,
  KeepPointedAtPedestal = 4,
  KeepPointedAtCanvas = 5,
  Activated = 6,
  MoveBack = 7,
  ContentUnavailable = 8,
};

constexpr std::string_view ToString(ImageScanState state) noexcept {
  switch (state) {
  case ImageScanState::None: return "None";
  case ImageScanState::Scanning: return "Scanning";
  case ImageScanState::Detected: return "Detected";
  case ImageScanState::NotDetected: return "NotDetected";
  case ImageScanState::KeepPointedAtPedestal: return "KeepPointedAtPedestal";
  case ImageScanState::KeepPointedAtCanvas: return "KeepPointedAtCanvas";
  case ImageScanState::Activated: return "Activated";
  case ImageScanState::MoveBack: return "MoveBack";
  case ImageScanState::ContentUnavailable: return "ContentUnavailable";
  }
  return "None";
}

} // namespace velmora
