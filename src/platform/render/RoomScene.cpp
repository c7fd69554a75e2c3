/*
 * Turns the filmed shapes of a room view into parts ready to draw, each with a size, a colour and
 * a pose matrix, and for markers a picture path. The marker index is read once per call into a map
 * from name to path, which the loop over the shapes then consults. No picture is opened here, so
 * an unreadable index simply leaves the map empty and the markers fall back to a path made from
 * their name.
 */
#include "platform/render/RoomScene.h"

#include "platform/InputLimits.h"
#include "platform/RoomView.h"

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
  std::string wrong;
  const auto read = platform::ReadJsonInput(folder / "index.json", platform::limits::kMarkerIndex, wrong);
  if (!read)
    return pictures;
  const nlohmann::json& index = *read;
  if (!index.is_object() || !index.contains("markers") || !index["markers"].is_array())
    return pictures;
  for (const auto& marker : index["markers"]) {
    if (!marker.is_object() || !marker.contains("name") || !marker.contains("image"))
      continue;
    if (!marker["name"].is_string() || !marker["image"].is_string())
      continue;
    // A name listed twice keeps the picture of its last entry.
    pictures[marker["name"].get<std::string>()] = folder / marker["image"].get<std::string>();
  }
  return pictures;
}

glm::mat4 PoseMatrix(const platform::Pose& pose) {
  // Rotates first, then moves. Size is left out because the drawing code scales the matrix itself.
  return glm::translate(glm::mat4(1.0f), pose.position) * glm::mat4_cast(pose.rotation);
}

} // namespace

RoomScene RoomScene::FromRoom(const platform::RoomView& view, const std::filesystem::path& markerFolder) {
  const auto pictures = MarkerPictures(markerFolder);
  RoomScene room;
  for (const platform::RoomShape& shape : view.FilmedShapes()) {
    RoomPart part;
    part.size = shape.size;
    part.colour = shape.colour;
    switch (shape.kind) {
    // A surface keeps RoomPart's default shape, Quad.
    case platform::RoomShape::Kind::Surface: part.pose = PoseMatrix(shape.pose); break;
    case platform::RoomShape::Kind::Box:
      part.shape = RoomPart::Shape::Box;
      part.pose = PoseMatrix(shape.pose);
      break;
    case platform::RoomShape::Kind::Marker: {
      // Lifted off its surface by a millimetre so the print never fights the surface for depth.
      platform::Pose lifted = shape.pose;
      // The offset is in the marker's own frame, so a marker on a wall moves out from the wall,
      // not up.
      lifted.position = shape.pose.TransformPoint(glm::vec3(0.0f, 0.001f, 0.0f));
      part.pose = PoseMatrix(lifted);
      const auto it = pictures.find(shape.name);
      part.picture = it != pictures.end() ? it->second : markerFolder / (shape.name + ".png");
      break;
    }
    }
    room.parts.push_back(part);
  }
  return room;
}

} // namespace velmora::render
