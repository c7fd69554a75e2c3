#pragma once

#include <string>

namespace velmora::render::shaders {

// 3D surfaces: room, models, planes, lines. Light from above and slightly behind the viewer.
extern const char* const kMeshVertex;
// The software driver runs both sides of a branch on a uniform for every pixel, so each look has its
// own program: kMeshFragment without its first line, completed by MeshFragment.
extern const char* const kMeshFragment;
struct MeshVariant {
  bool lit = false;
  bool textured = false;
  bool plane = false; // the dotted AR plane
  int Index() const { return (lit ? 1 : 0) | (textured ? 2 : 0) | (plane ? 4 : 0); }
};
inline constexpr int kMeshVariants = 8;
std::string MeshFragment(const MeshVariant& variant);
// UI in screen pixels: colour, picture, greyscale, colour effects and shadow silhouettes.
extern const char* const kUiVertex;
// Without its first line, completed by UIFragment: pictures and plain colours have a program each.
extern const char* const kUiFragment;
std::string UIFragment(bool textured);

} // namespace velmora::render::shaders
