#pragma once

namespace velmora::render::shaders {

// 3D surfaces: room, models, planes, lines. Light from above and slightly behind the viewer.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// UI in screen pixels: colour, picture, greyscale, colour effects and shadow silhouettes.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

} // namespace velmora::render::shaders
