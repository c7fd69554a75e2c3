#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <filesystem>
#include <vector>

namespace velmora::platform {
class RoomView;
}

namespace velmora::render {

// The room the device camera films: what the camera picture shows behind the AR content.
struct RoomPart {
  enum class Shape { Quad, Box };
  Shape shape = Shape::Quad;
  glm::mat4 pose{1.0f};          // local frame: a quad lies in its XZ plane facing +Y, a box is centred
  glm::vec3 size{1.0f};          // quad: x along X, y along Z; box: full extents
  glm::vec3 colour{0.8f};        // linear RGB
  std::filesystem::path picture; // printed on a quad (a marker), empty for none
};

struct RoomScene {
  std::vector<RoomPart> parts;

  // The surfaces, furniture and printed markers the device films; marker pictures come from the marker
  // library folder (content/markers with its index.json). A marker the library does not list is printed
  // with a picture path that does not exist, so the placeholder shows.
  static RoomScene FromRoom(const platform::RoomView& room, const std::filesystem::path& markerFolder);
};

} // namespace velmora::render
