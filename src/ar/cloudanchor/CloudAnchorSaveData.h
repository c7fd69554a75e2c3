#pragma once

#include "catalogue/Monuments.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>

namespace velmora::platform {
class Preferences;
}

namespace velmora {

// The installer's adjustment of the content under one anchor: its local rotation (Euler angles in
// degrees), scale and position below the anchor.
struct CloudAnchorSaveData {
  std::string data; // the anchor id
  Monuments featuredMonument = Monuments::None;
  glm::vec3 Rotation{0.0f};
  float RotationX = 0.0f;
  float RotationY = 0.0f;
  float RotationZ = 0.0f;
  glm::vec3 Scale{1.0f};
  glm::vec3 Position{0.0f};

  // Nine preferences per anchor id: id + "CloudRotationX" … "CloudPosZOffset". Preferences hold ints
  // and strings, so each float is stored as its shortest exact decimal text.
  void Write(platform::Preferences& prefs) const;
  // The adjustment saved for the id; empty unless all nine values are there and readable.
  static std::optional<CloudAnchorSaveData> Read(const platform::Preferences& prefs, const std::string& id);
};

} // namespace velmora
