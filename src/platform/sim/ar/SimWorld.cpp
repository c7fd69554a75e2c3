/*
 * Builds a simulated room from JSON and serves it as surfaces, boxes and markers, along with the
 * shapes to draw. FromFile loads the document and hands it to FromJson, which runs ReadList over
 * the three arrays; a Reader for the entry at hand checks and copies its fields and turns the
 * first problem into a message with its place. Surfaces are read before markers because a marker's
 * surface name is looked up among those already loaded. The first error ends the reading, and the
 * partly filled world is dropped.
 */
#include "platform/sim/ar/SimWorld.h"

#include "platform/InputLimits.h"
#include "platform/sim/ar/SimGeometry.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

namespace velmora::sim {
namespace {

using nlohmann::json;

// ReadSurface refuses a kind found in neither list. A new kind belongs in one of them and in the
// message ReadSurface gives for an unknown kind.
constexpr std::array<std::string_view, 3> kHorizontalKinds = {"floor", "table", "pedestal"};
constexpr std::array<std::string_view, 2> kVerticalKinds = {"wall", "canvas"};

bool IsKind(std::string_view kind, auto&& kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Reads the fields of one world entry; the first problem is kept with the place it was found.
class Reader {
public:
  // The object and the error string are held by reference and must outlive the reader; the place
  // is its own copy.
  Reader(const json& object, std::string place, std::string& error)
      : object_(object), place_(std::move(place)), error_(error) {}

  bool Ok() const { return ok_; }

  // An absent optional key leaves `out` at the default its owner gave it. After a failure further
  // reads do nothing, so callers can read several fields in a row and test Ok() once.
  template <int N> void Vector(const char* key, glm::vec<N, float>& out, bool required) {
    if (!ok_)
      return;
    const json* value = Find(key, required);
    if (!value)
      return;
    if (!value->is_array() || value->size() != N ||
        !std::all_of(value->begin(), value->end(), [](const json& v) { return v.is_number(); })) {
      Fail(key, "expected an array of " + std::to_string(N) + " numbers");
      return;
    }
    for (int i = 0; i < N; ++i)
      out[i] = (*value)[static_cast<std::size_t>(i)].get<float>();
    // Tested after the conversion, because a number that is finite in JSON, such as 1e39, can be
    // too large for a float.
    if (!std::all_of(&out[0], &out[0] + N, [](float f) { return std::isfinite(f); }))
      Fail(key, "expected finite numbers");
  }

  void String(const char* key, std::string& out, bool required) {
    if (!ok_)
      return;
    const json* value = Find(key, required);
    if (!value)
      return;
    if (!value->is_string()) {
      Fail(key, "expected a string");
      return;
    }
    out = value->get<std::string>();
  }

  // Later failures are ignored, so the message names the first problem. Place "boxes[1]" with key
  // "size" starts it with "boxes[1].size: "; a null or empty key leaves out the dot and the key.
  void Fail(const char* key, const std::string& message) {
    if (!ok_)
      return;
    ok_ = false;
    error_ = place_ + (key && *key ? std::string(".") + key : std::string()) + ": " + message;
  }

private:
  // A key whose value is JSON null counts as present, so it fails the caller's type check instead
  // of falling back to the default.
  const json* Find(const char* key, bool required) {
    const auto it = object_.find(key);
    if (it == object_.end()) {
      if (required)
        Fail(key, "missing");
      return nullptr;
    }
    return &*it;
  }

  const json& object_;
  std::string place_;
  std::string& error_;
  bool ok_ = true;
};

// Calls read(entry, place) for every object of the array `key` (absent: none).
template <class F> bool ReadList(const json& data, const char* key, std::string& error, F&& read) {
  const auto it = data.find(key);
  if (it == data.end())
    return true;
  if (!it->is_array()) {
    error = std::string(key) + ": expected an array";
    return false;
  }
  for (std::size_t i = 0; i < it->size(); ++i) {
    const std::string place = std::string(key) + "[" + std::to_string(i) + "]";
    if (!(*it)[i].is_object()) {
      error = place + ": expected an object";
      return false;
    }
    // `read` has to fill in the error itself before returning false, as nothing is added here.
    if (!read((*it)[i], place))
      return false;
  }
  return true;
}

bool ReadSurface(const json& entry, const std::string& place, std::string& error, SimSurface& surface) {
  Reader reader(entry, place, error);
  reader.String("name", surface.name, true);
  reader.String("kind", surface.kind, true);
  reader.Vector("center", surface.center, true);
  reader.Vector("size", surface.size, true);
  reader.Vector("normal", surface.normal, false);
  reader.Vector("color", surface.color, false);
  // Covers all six reads above; the checks below can then rely on complete, finite values.
  if (!reader.Ok())
    return false;
  const bool horizontal = IsKind(surface.kind, kHorizontalKinds);
  if (!horizontal && !IsKind(surface.kind, kVerticalKinds)) {
    reader.Fail("kind", "expected floor, table, pedestal, wall or canvas, found \"" + surface.kind + "\"");
    return false;
  }
  if (!(surface.size.x > 0.0f && surface.size.y > 0.0f)) {
    reader.Fail("size", "expected two sizes above 0");
    return false;
  }
  // Has to come before the normalisation, which would divide by a zero length.
  if (!(glm::length(surface.normal) > 1e-6f)) {
    reader.Fail("normal", "expected a non-zero vector");
    return false;
  }
  // At unit length, y is the cosine of the angle to straight up, so the 0.5 limit below lies at 60
  // degrees. A floor may tilt that far, and (0, -1, 0) also passes as horizontal because the sign
  // is dropped. The default normal points up, so a wall or canvas has to give its own.
  surface.normal = glm::normalize(surface.normal);
  // The frame of a surface follows its normal, so a normal that contradicts the kind would flip it.
  if (horizontal != (std::abs(surface.normal.y) >= 0.5f)) {
    reader.Fail("normal", std::string("does not fit a ") + (horizontal ? "horizontal" : "vertical") + " " +
                              surface.kind);
    return false;
  }
  return true;
}

bool ReadBox(const json& entry, const std::string& place, std::string& error, SimBox& box) {
  Reader reader(entry, place, error);
  reader.String("name", box.name, false);
  reader.Vector("center", box.center, true);
  reader.Vector("size", box.size, true);
  reader.Vector("color", box.color, false);
  return reader.Ok();
}

// The surface name is merely read here; whether such a surface exists is checked in FromJson,
// which holds the list.
bool ReadMarker(const json& entry, const std::string& place, std::string& error, SimMarker& marker) {
  Reader reader(entry, place, error);
  reader.String("name", marker.name, true);
  reader.String("surface", marker.surface, false);
  reader.Vector("center", marker.center, true);
  reader.Vector("euler", marker.euler, false);
  reader.Vector("size", marker.size, false);
  if (reader.Ok() && !(marker.size.x > 0.0f && marker.size.y > 0.0f))
    reader.Fail("size", "expected two sizes above 0");
  return reader.Ok();
}

} // namespace

// Whatever is not listed as vertical counts as horizontal, including a kind set through
// AddSurface, which skips the checks of ReadSurface.
platform::PlaneAlignment SimSurface::Alignment() const {
  return IsKind(kind, kVerticalKinds) ? platform::PlaneAlignment::Vertical
                                      : platform::PlaneAlignment::Horizontal;
}

platform::Pose SimSurface::FramePose() const { return {center, SurfaceRotation(normal)}; }

std::vector<glm::vec3> SimSurface::Corners() const {
  const platform::Pose frame = FramePose();
  // The corners lie half a size from the centre: a size of (2, 1) puts them at x = ±1 and z = ±0.5
  // in the frame.
  const glm::vec2 h = size * 0.5f;
  return {frame.TransformPoint({-h.x, 0, -h.y}), frame.TransformPoint({h.x, 0, -h.y}),
          frame.TransformPoint({h.x, 0, h.y}), frame.TransformPoint({-h.x, 0, h.y})};
}

platform::Pose SimMarker::MarkerPose() const { return {center, RotationFromEuler(euler)}; }

std::vector<platform::RoomShape> SimWorld::FilmedShapes() const {
  using Kind = platform::RoomShape::Kind;
  std::vector<platform::RoomShape> shapes;
  shapes.reserve(surfaces_.size() + boxes_.size() + markers_.size());
  // Surfaces and markers are flat, so their third size is 0.
  for (const SimSurface& surface : surfaces_)
    shapes.push_back({Kind::Surface, surface.name, surface.FramePose(),
                      glm::vec3(surface.size.x, surface.size.y, 0.0f), surface.color});
  // Boxes have no rotation of their own: the identity quaternion, written w first, keeps them
  // aligned with the world axes.
  for (const SimBox& box : boxes_)
    shapes.push_back({Kind::Box, box.name, {box.center, {1.0f, 0.0f, 0.0f, 0.0f}}, box.size, box.color});
  for (const SimMarker& marker : markers_)
    shapes.push_back({Kind::Marker, marker.name, marker.MarkerPose(),
                      glm::vec3(marker.size.x, marker.size.y, 0.0f), glm::vec3(1.0f)});
  return shapes;
}

std::optional<SimWorld> SimWorld::FromJson(const json& data, std::string& error) {
  if (!data.is_object()) {
    error = "world: expected an object";
    return std::nullopt;
  }
  SimWorld world;
  Reader top(data, "world", error);
  top.String("name", world.name_, false);
  if (!top.Ok())
    return std::nullopt;
  // Without a camera entry the built-in start pose stays. With one, a missing position keeps the
  // built-in position, while the rotation is always rebuilt, from zero angles if none are given.
  if (const auto camera = data.find("camera"); camera != data.end()) {
    if (!camera->is_object()) {
      error = "camera: expected an object";
      return std::nullopt;
    }
    Reader reader(*camera, "camera", error);
    glm::vec3 euler{0.0f};
    reader.Vector("position", world.startCamera_.position, false);
    reader.Vector("euler", euler, false);
    if (!reader.Ok())
      return std::nullopt;
    world.startCamera_.rotation = RotationFromEuler(euler);
  }
  // The && chain fixes the order and stops at the first list that fails, so its message is not
  // overwritten by a later one.
  const bool ok = ReadList(data, "surfaces", error,
                           [&](const json& entry, const std::string& place) {
                             SimSurface surface;
                             if (!ReadSurface(entry, place, error, surface))
                               return false;
                             world.surfaces_.push_back(std::move(surface));
                             return true;
                           }) &&
                  ReadList(data, "boxes", error,
                           [&](const json& entry, const std::string& place) {
                             SimBox box;
                             if (!ReadBox(entry, place, error, box))
                               return false;
                             world.boxes_.push_back(std::move(box));
                             return true;
                           }) &&
                  ReadList(data, "markers", error, [&](const json& entry, const std::string& place) {
                    SimMarker marker;
                    if (!ReadMarker(entry, place, error, marker))
                      return false;
                    // An empty name means the marker is attached to no surface, and it then stays
                    // put when surfaces move.
                    if (!marker.surface.empty() && !world.FindSurface(marker.surface)) {
                      error = place + ".surface: no surface named \"" + marker.surface + "\"";
                      return false;
                    }
                    world.markers_.push_back(std::move(marker));
                    return true;
                  });
  if (!ok)
    return std::nullopt;
  return world;
}

std::optional<SimWorld> SimWorld::FromFile(const std::filesystem::path& file, std::string& error) {
  std::string wrong;
  auto read = platform::ReadJsonInput(file, platform::limits::kWorld, wrong);
  if (!read) {
    error = file.string() + ": " + wrong; // a syntax error names the line and column
    return std::nullopt;
  }
  const json data = std::move(*read);
  // Kept apart from the caller's string so that the file name can go in front, and so that `error`
  // is left alone on success.
  std::string inner;
  auto world = FromJson(data, inner);
  if (!world)
    error = file.string() + ": " + inner;
  return world;
}

// With duplicate names the first one wins. The pointer leads into surfaces_, so a later AddSurface
// can invalidate it.
const SimSurface* SimWorld::FindSurface(std::string_view name) const {
  for (const auto& surface : surfaces_)
    if (surface.name == name)
      return &surface;
  return nullptr;
}

const SimMarker* SimWorld::FindMarker(std::string_view name) const {
  for (const auto& marker : markers_)
    if (marker.name == name)
      return &marker;
  return nullptr;
}

bool SimWorld::MoveSurface(std::string_view name, const glm::vec3& center) {
  auto surface =
      std::find_if(surfaces_.begin(), surfaces_.end(), [&](const SimSurface& s) { return s.name == name; });
  if (surface == surfaces_.end())
    return false;
  // Must be taken before the centre is overwritten, or it would be zero. Moving a table from (0,
  // 0.7, 1) to (1, 0.7, 1) gives (1, 0, 0), and a marker at x = 0.2 on it goes to x = 1.2. A plane
  // already detected on the surface follows once SimPlaneTracker::SurfaceMoved is called.
  const glm::vec3 offset = center - surface->center;
  surface->center = center;
  for (auto& marker : markers_)
    if (marker.surface == name)
      marker.center += offset;
  return true;
}

} // namespace velmora::sim
