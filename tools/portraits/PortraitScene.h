#pragma once

#include "engine/render/Bounds.h"

#include <glm/vec3.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::engine {
class World;
}

namespace velmora::portraits {

// One drawn part of a monument as the picture sees it: where it is, how much surface it has, its colour.
struct ScenePart {
  std::string name;
  engine::Bounds bounds; // world space
  float area = 0.0f;     // square metres
  glm::vec3 colour{1.0f};
};

// A monument's template instantiated into a world with only the engine's own components (transforms and
// renderers), so that it stands still as authored: none of the application's behaviours run. The parts
// are the opaque, unmasked meshes (a portal's doorway planes and what shows only through them are left
// out, though they are still drawn).
struct PortraitScene {
  std::vector<ScenePart> parts;

  // False with a message when the template or one of its models cannot be read.
  bool Load(engine::World& world, const std::filesystem::path& templateFile, std::string& error);

  engine::Bounds Whole() const;
  // The parts whose object name ends in "Head".
  std::vector<engine::Bounds> Heads() const;
  // The surface-weighted mean colour of the parts that reach into `box`.
  glm::vec3 MeanColour(const engine::Bounds& box) const;
};

} // namespace velmora::portraits
