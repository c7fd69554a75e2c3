#include "platform/render/RoomScene.h"

#include "platform/sim/ar/SimGeometry.h"
#include "platform/sim/ar/SimWorld.h"

#include <nlohmann/json.hpp>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <fstream>
#include <map>

namespace velmora::render {

namespace {

// Marker name -> picture file, from the library's index.json.
std::map<std::string, std::filesystem::path> MarkerPictures(const std::filesystem::path& folder) {
  std::map<std::string, std::filesystem::path> pictures;
  std::ifstream in(folder / "index.json");
  if (!in)
    return pictures;
  const nlohmann::json index = nlohmann::json::parse(in, nullptr, false);
  if (!index.is_object() || !index.contains("markers") || !index["markers"].is_array())
    return pictures;
  for (const auto& marker : index["markers"]) {
    if (!marker.is_object() || !marker.contains("name") || !marker.contains("image"))
      continue;
    if (!marker["name"].is_string() || !marker["image"].is_string())
      continue;
    pictures[marker["name"].get<std::string>()] = folder / marker["image"].get<std::string>();
  }
  return pictures;
}

glm::mat4 PoseMatrix(const glm::vec3& position, const glm::quat& rotation) {
  return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
}

} // namespace

RoomScene RoomScene::FromSimWorld(const sim::SimWorld& world, const std::filesystem::path& markerFolder) {
  RoomScene room;
  for (const sim::SimSurface& surface : world.Surfaces()) {
    RoomPart part;
    part.pose = PoseMatrix(surface.center, sim::SurfaceRotation(surface.normal));
    part.size = glm::vec3(surface.size.x, surface.size.y, 0.0f);
    part.colour = surface.color;
    room.parts.push_back(part);
  }
  for (const sim::SimBox& box : world.Boxes()) {
    RoomPart part;
    part.shape = RoomPart::Shape::Box;
    part.pose = glm::translate(glm::mat4(1.0f), box.center);
    part.size = box.size;
    part.colour = box.color;
    room.parts.push_back(part);
  }
  const auto pictures = MarkerPictures(markerFolder);
  for (const sim::SimMarker& marker : world.Markers()) {
    RoomPart part;
    const glm::quat rotation = sim::RotationFromEuler(marker.euler);
    // Lifted off its surface by a millimetre so the print never fights the surface for depth.
    part.pose = PoseMatrix(marker.center + rotation * glm::vec3(0.0f, 0.001f, 0.0f), rotation);
    part.size = glm::vec3(marker.size.x, marker.size.y, 0.0f);
    part.colour = glm::vec3(1.0f);
    const auto it = pictures.find(marker.name);
    part.picture = it != pictures.end() ? it->second : markerFolder / (marker.name + ".png");
    room.parts.push_back(part);
  }
  return room;
}

} // namespace velmora::render
