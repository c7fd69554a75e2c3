#pragma once

#include "platform/render/MeshData.h"

#include <glm/vec4.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace velmora::render {

struct GltfMesh {
  MeshData data;
  glm::vec4 baseColour{1.0f};
};

// The meshes of a glTF 2.0 file by name, each around its own origin, plus "" for the whole model placed by
// its nodes. nullopt with a message when the file cannot be read.
std::optional<std::map<std::string, GltfMesh>> ReadGltf(const std::filesystem::path& file,
                                                        std::string& error);

} // namespace velmora::render
