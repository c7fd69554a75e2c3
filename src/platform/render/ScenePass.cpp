/*
 * Draws the room and the world's AR content with OpenGL, in two passes that share the depth buffer
 * and the shader programs and meshes of the render resources. The room pass sorts its parts by
 * distance and draws them directly. The content pass first turns renderers into entries with
 * matching sort keys, then draws the entries in the order worked out from the keys. Room depth
 * reaches the content only if the room is drawn first, and both passes open the write masks they
 * touched before they return.
 */
#include "platform/render/ScenePass.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ar/ARPlane.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderGlobals.h"
#include "platform/render/DrawOrder.h"
#include "platform/render/GlApi.h"
#include "platform/render/MaterialLook.h"
#include "platform/render/RenderResources.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <utility>

namespace velmora::render {

namespace {

// The plane look when the plane template gives no colour of its own.
constexpr glm::vec4 kPlaneColour{1.0f, 1.0f, 1.0f, 0.45f};
constexpr glm::vec4 kPlaceholderColour{1.0f, 0.0f, 1.0f, 1.0f};
// How far the room's depth is pushed back under occlusion: a few depth steps, scaled by the surface's
// slope so that floors seen at a grazing angle get as much room as walls seen straight on.
constexpr float kOcclusionOffsetFactor = 2.0f;
constexpr float kOcclusionOffsetUnits = 8.0f;

// ApplyState turns the test off for Disabled before asking for a GL value; the last return covers
// values outside the enum.
GLenum ToGl(StencilCompare compare) {
  switch (compare) {
  case StencilCompare::Never: return GL_NEVER;
  case StencilCompare::Less: return GL_LESS;
  case StencilCompare::Equal: return GL_EQUAL;
  case StencilCompare::LessEqual: return GL_LEQUAL;
  case StencilCompare::Greater: return GL_GREATER;
  case StencilCompare::NotEqual: return GL_NOTEQUAL;
  case StencilCompare::GreaterEqual: return GL_GEQUAL;
  case StencilCompare::Disabled:
  case StencilCompare::Always: return GL_ALWAYS;
  }
  return GL_ALWAYS;
}

// One draw: a mesh in one look. The mesh is borrowed from the frame's own list or from the shared
// resources, so an entry must not outlive them.
struct Entry {
  const GpuMesh* mesh = nullptr;
  glm::mat4 model{1.0f};
  MaterialLook look;
};

// Sets blending, write masks and stencil in both directions, on and off, so that no entry inherits
// state from the one drawn before it.
void ApplyState(const MaterialLook& look) {
  if (look.blend) {
    glEnable(GL_BLEND);
    // Alpha has its own factors so that blending over an opaque pixel leaves it opaque: 0.5 over
    // 1.0 gives 0.5 + 1.0 * 0.5 = 1.0, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  const GLboolean colour = look.colourWrite ? GL_TRUE : GL_FALSE;
  glColorMask(colour, colour, colour, colour);
  glDepthMask(look.depthWrite ? GL_TRUE : GL_FALSE);
  if (look.stencilWrite) {
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xff);
    glStencilFunc(GL_ALWAYS, look.stencilRef, 0xff);
    // The reference is written only where the depth test passes too, so hidden parts of a mask
    // leave no mark.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  } else if (look.stencilTest != StencilCompare::Disabled) {
    glEnable(GL_STENCIL_TEST);
    // Testing must not change the marks, since later entries may test against them as well.
    glStencilMask(0x00);
    glStencilFunc(ToGl(look.stencilTest), look.stencilRef, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  } else {
    glDisable(GL_STENCIL_TEST);
  }
}

} // namespace

void ScenePass::DrawRoom(const ViewCamera& camera, bool picture, bool depth) {
  if (!picture && !depth)
    return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Depth is written even for the picture alone, because the parts must hide one another. Content
  // meant to ignore the room needs that depth cleared before it is drawn.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  const GLboolean colour = picture ? GL_TRUE : GL_FALSE;
  glColorMask(colour, colour, colour, colour);
  if (depth) {
    // A plane found on the floor lies exactly on it: without the push it would flicker against it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kOcclusionOffsetFactor, kOcclusionOffsetUnits);
  }
  // The room is opaque: nearest parts first, so the depth test spares the pixels they hide.
  std::vector<std::pair<float, const RoomPart*>> parts;
  parts.reserve(room_.parts.size());
  for (const RoomPart& part : room_.parts)
    parts.emplace_back(glm::distance(camera.eye, glm::vec3(part.pose[3])), &part);
  // The distance is taken to the part's origin, which is rough for large parts, but the order
  // affects only speed: the depth test settles what is seen.
  std::stable_sort(parts.begin(), parts.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  const ShaderProgram* current = nullptr;
  for (const auto& [distance, partPointer] : parts) {
    const RoomPart& part = *partPointer;
    const bool textured = !part.picture.empty();
    ShaderProgram& program = resources_.MeshProgram(true, textured, false);
    // Uniform values stay with their program, so those shared by the whole pass are set again only
    // on a change of program.
    if (&program != current) {
      current = &program;
      program.Use();
      program.Set("uViewProjection", camera.projection * camera.view);
      program.Set("uEye", camera.eye);
      program.Set("uPicture", 0);
    }
    const bool box = part.shape == RoomPart::Shape::Box;
    // A quad's second size runs along Z, so a 2 by 3 surface scales by (2, 1, 3). The 1 keeps the
    // matrix invertible for the normals.
    const glm::vec3 scale = box ? part.size : glm::vec3(part.size.x, 1.0f, part.size.y);
    const glm::mat4 model = glm::scale(part.pose, scale);
    program.Set("uModel", model);
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling.
    program.Set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(model))));
    program.Set("uColour", glm::vec4(part.colour, 1.0f));
    if (textured)
      resources_.textures.Get(part.picture).Bind(0);
    (box ? resources_.unitBox : resources_.unitQuad)->Draw();
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Works in three steps: collect a mesh, matrix and look per renderer and material slot, sort them,
// and draw them. Nothing is drawn while collecting, since a renderer found late may have to come
// first.
void ScenePass::DrawContent(engine::World& world, const ViewCamera& camera) {
  // Meshes made for this frame (planes, lines, placeholders) live until it is drawn.
  std::vector<std::unique_ptr<GpuMesh>> frameMeshes;
  std::vector<Entry> entries;
  std::vector<DrawKey> keys;
  std::size_t sequence = 0;

  for (engine::Renderer* renderer : world.FindObjectsOfType<engine::Renderer>()) {
    if (!renderer->IsActiveAndEnabled())
      continue;
    engine::SceneObject& object = renderer->Object();
    glm::mat4 model = object.GetTransform().LocalToWorld();
    glm::vec4 modelColour(1.0f);
    const GpuMesh* mesh = nullptr;
    bool placeholder = false;
    // Looked up on the object, not the renderer, so a line on a plane's object takes the plane
    // look too.
    const engine::ARPlane* plane = object.GetComponent<engine::ARPlane>();

    if (auto* line = dynamic_cast<engine::LineRenderer*>(renderer)) {
      const auto points = line->WorldPoints();
      if (points.size() < 2)
        continue;
      frameMeshes.push_back(std::make_unique<GpuMesh>(MeshData::Strip(points, line->Width(), line->Loop())));
      mesh = frameMeshes.back().get();
      // The strip is built from world points, so the object's own transform must not be applied
      // again.
      model = glm::mat4(1.0f);
      modelColour = line->Color();
    } else if (auto* meshRenderer = dynamic_cast<engine::MeshRenderer*>(renderer)) {
      if (!meshRenderer->ModelPath().empty()) {
        if (const ModelMesh* found =
                resources_.models.Find(meshRenderer->ModelPath(), meshRenderer->MeshName())) {
          mesh = found->mesh.get();
          modelColour = found->baseColour;
        } else {
          placeholder = true;
          const auto bounds = meshRenderer->LocalBounds();
          // A model that cannot be found shows as a box filling its bounds, or 0.3 on a side when
          // the bounds are missing or have no size.
          const glm::vec3 size = bounds && glm::length(bounds->size) > 0.0f ? bounds->size : glm::vec3(0.3f);
          model = glm::translate(model, bounds ? bounds->center : glm::vec3(0.0f)) *
                  glm::scale(glm::mat4(1.0f), size);
          mesh = resources_.unitBox.get();
        }
      } else if (plane && plane->Boundary().size() >= 3) {
        frameMeshes.push_back(std::make_unique<GpuMesh>(MeshData::Polygon(plane->Boundary())));
        mesh = frameMeshes.back().get();
        modelColour = kPlaneColour;
      } else {
        continue; // nothing to draw yet (a handle before its shape is given)
      }
    } else {
      continue;
    }

    // A renderer without materials still gets one slot. With several materials the whole mesh is
    // drawn once for each.
    const std::size_t slots = std::max<std::size_t>(1, renderer->MaterialCount());
    for (std::size_t slot = 0; slot < slots; ++slot) {
      const engine::Material* material = renderer->SharedMaterial(slot);
      MaterialLook look = MaterialLook::Of(material, modelColour);
      if (plane) {
        look.planeShading = true;
        look.lit = false;
        if (!material || !material->HasColor("_Color"))
          look.colour = kPlaneColour;
        // Planes are see-through, so they blend and leave the depth buffer alone; otherwise they
        // would hide content drawn later behind them.
        look.blend = true;
        look.depthWrite = false;
      }
      if (placeholder) {
        // Replaces the material's look entirely, so the missing model stands out in flat magenta.
        look = MaterialLook::Of(nullptr, kPlaceholderColour);
        look.lit = false;
      }
      // An invisible look is still drawn when it writes the stencil, because it then serves as a
      // mask for other entries.
      if (!look.visible && !look.stencilWrite)
        continue;
      DrawKey key;
      key.queue = material ? material->RenderQueue() : engine::Material::kDefaultRenderQueue;
      key.priority = renderer->RendererPriority();
      key.sortingOrder = renderer->SortingOrder();
      key.transparent = look.blend;
      key.distance = glm::distance(camera.eye, glm::vec3(model[3]));
      key.sequence = sequence++;
      // Near-first order suits only opaque entries that write colour and depth, where the depth
      // test makes the result independent of the order. Blended entries and stencil masks depend
      // on what was drawn before them.
      key.frontToBack = !look.blend && look.colourWrite && look.depthWrite && !look.stencilWrite;
      // Keys and entries grow together, so an index from DrawOrder fits both.
      keys.push_back(key);
      entries.push_back({mesh, model, look});
    }
  }

  const glm::vec4 monument = engine::RenderGlobals::Of(world).GetVector("MonumentPosition");
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  const ShaderProgram* current = nullptr;
  for (const std::size_t index : DrawOrder(keys)) {
    const Entry& entry = entries[index];
    ShaderProgram& program = resources_.MeshProgram(entry.look.lit, false, entry.look.planeShading);
    if (&program != current) {
      current = &program;
      program.Use();
      program.Set("uViewProjection", camera.projection * camera.view);
      program.Set("uEye", camera.eye);
      program.Set("uMonumentPosition", monument);
    }
    ApplyState(entry.look);
    program.Set("uModel", entry.model);
    program.Set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(entry.model))));
    program.Set("uColour", entry.look.colour);
    entry.mesh->Draw();
  }
  // The masks also limit glClear, so one left closed would keep the next clear from working.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xff);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
}

} // namespace velmora::render
