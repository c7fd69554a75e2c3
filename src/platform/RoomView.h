#pragma once

#include "platform/ARPose.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace velmora::platform {

// One thing the device camera films in the room: a flat surface, a solid box or a printed marker.
struct RoomShape {
  enum class Kind { Surface, Box, Marker };
  Kind kind = Kind::Surface;
  std::string name; // a marker's name picks its printed picture
  // Surface and marker: +Y is the face's normal; box: its centre.
  Pose pose;
  // Surface and marker: x along the frame's X, y along its Z; box: full extents.
  glm::vec3 size{1.0f};
  glm::vec3 colour{0.8f}; // linear RGB
};

// What the camera picture shows behind the AR content, for whoever draws that picture.
class RoomView {
public:
  virtual ~RoomView() = default;
  virtual std::vector<RoomShape> FilmedShapes() const = 0;
};

} // namespace velmora::platform
