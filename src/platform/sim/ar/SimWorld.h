#pragma once

#include "platform/ARPlane.h"
#include "platform/ARPose.h"
#include "platform/RoomView.h"

#include <nlohmann/json_fwd.hpp>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::sim {

// A flat rectangle of the room that AR tracking can turn into a plane. Its frame (SurfaceRotation of the
// normal) has +Y along the normal; size[0] runs along the frame's X (world X on a horizontal surface,
// the horizontal direction along a wall), size[1] along its Z (world Z on a horizontal surface, world
// up on a wall).
struct SimSurface {
  std::string name;
  std::string kind; // floor, table, pedestal (horizontal); wall, canvas (vertical)
  glm::vec3 center{0.0f};
  glm::vec2 size{1.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec3 color{0.8f};

  platform::PlaneAlignment Alignment() const;
  platform::Pose FramePose() const; // centre and frame rotation
  // The four corners in the world, counter-clockwise in the frame's (x, z).
  std::vector<glm::vec3> Corners() const;
};

// A solid box of the room (furniture, pedestal bodies): drawn, never tracked.
struct SimBox {
  std::string name;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  glm::vec3 color{0.8f};
};

// A printed marker lying on a surface. Its pose: +Y is the printed face's normal.
struct SimMarker {
  std::string name;
  std::string surface; // the surface it lies on, may be empty
  glm::vec3 center{0.0f};
  glm::vec3 euler{0.0f};
  glm::vec2 size{0.1f};

  platform::Pose MarkerPose() const;
};

// The room the simulated phone is in, read from a world file of content/worlds:
// { "name", "camera": {"position", "euler"}, "surfaces": [{"name", "kind", "center", "size", "normal",
//   "color"}], "boxes": [{"name", "center", "size", "color"}], "markers": [{"name", "surface", "center",
//   "euler", "size"}] }. Vectors are arrays of numbers, euler angles in degrees.
class SimWorld final : public platform::RoomView {
public:
  // nullopt with a message naming the field ("surfaces[2].kind: ...") on a malformed world.
  static std::optional<SimWorld> FromJson(const nlohmann::json& data, std::string& error);
  static std::optional<SimWorld> FromFile(const std::filesystem::path& file, std::string& error);

  const std::string& Name() const { return name_; }
  const platform::Pose& StartCamera() const { return startCamera_; }
  const std::vector<SimSurface>& Surfaces() const { return surfaces_; }
  const std::vector<SimBox>& Boxes() const { return boxes_; }
  const std::vector<SimMarker>& Markers() const { return markers_; }

  const SimSurface* FindSurface(std::string_view name) const;
  const SimMarker* FindMarker(std::string_view name) const;
  // Moves a surface (and the markers lying on it) so that its centre is at `center`.
  bool MoveSurface(std::string_view name, const glm::vec3& center);

  // Surfaces, then boxes, then markers.
  std::vector<platform::RoomShape> FilmedShapes() const override;

  // For worlds built in code (tests).
  void AddSurface(SimSurface surface) { surfaces_.push_back(std::move(surface)); }
  void AddMarker(SimMarker marker) { markers_.push_back(std::move(marker)); }
  void SetStartCamera(const platform::Pose& pose) { startCamera_ = pose; }

private:
  std::string name_;
  platform::Pose startCamera_{{0.0f, 1.4f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
  std::vector<SimSurface> surfaces_;
  std::vector<SimBox> boxes_;
  std::vector<SimMarker> markers_;
};

} // namespace velmora::sim
