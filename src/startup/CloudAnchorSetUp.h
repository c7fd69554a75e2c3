#pragma once

#include <filesystem>
#include <string>

namespace velmora::engine {
class SceneObject;
class World;
} // namespace velmora::engine

namespace velmora {

// The root object of the cloud-anchor set-up ("GoogleCloudAnchorManager"), inactive, with the set-up's
// screens (views/CloudAnchorSetup.json) below it. nullptr with `error` set when the screens cannot be
// read: a deployment without them must not start.
engine::SceneObject* BuildCloudAnchorSetUp(engine::World& world, const std::filesystem::path& viewsDir,
                                           std::string& error);

} // namespace velmora
