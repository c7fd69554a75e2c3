/*
 * Turns the world's UI draw list into triangles and sends them to OpenGL in as few draws as the
 * pictures and effects allow. Draw walks the list in order, DrawGraphic builds a shape and picks
 * its picture, Submit appends it to the one pending batch, and Flush uploads and draws that batch.
 * Begin has to run before Submit, since it sets the blending and the screen size used for culling.
 * Submitted shapes stay pending, so a change of GL state or the end of a pass needs a Flush first.
 * Rasterised texts are kept between frames and aged by the frame counter that Draw advances.
 */
#include "platform/render/UIPass.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIShadow.h"
#include "platform/render/GlApi.h"
#include "platform/render/RenderResources.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace velmora::render {

namespace {

// Texts not drawn for this many frames are dropped from the cache.
constexpr std::uint64_t kTextCacheFrames = 120;

std::string TextKey(const TextRequest& r) {
  std::string key = r.text;
  // Keeps a text that ends in digits from running into the pixel size that follows.
  key += '\x1f';
  key += std::to_string(r.pixelSize) + ',' + std::to_string(r.minPixelSize) + ',' + std::to_string(r.box.x) +
         ',' + std::to_string(r.box.y) + ',' + std::to_string(static_cast<int>(r.alignment)) + ',' +
         (r.bold ? 'b' : '-') + (r.richText ? 'r' : '-') + (r.wrapping ? 'w' : '-') + ',' +
         std::to_string(std::lround(r.colour.r * 255)) + ',' + std::to_string(std::lround(r.colour.g * 255)) +
         ',' + std::to_string(std::lround(r.colour.b * 255));
  return key;
}

// Offsets of a shadow or outline in canvas units.
std::vector<glm::vec2> ShadowOffsets(const engine::UIShadow& shadow) {
  const glm::vec2 d = shadow.effectDistance;
  switch (shadow.style) {
  case engine::UIShadow::Style::None: return {};
  case engine::UIShadow::Style::Shadow: return {d};
  // Four diagonal copies: a distance of (1, -1) gives (1, -1), (-1, -1), (1, 1) and (-1, 1).
  case engine::UIShadow::Style::Outline: return {d, {-d.x, d.y}, {d.x, -d.y}, -d};
  case engine::UIShadow::Style::Outline8:
    return {d, {-d.x, d.y}, {d.x, -d.y}, -d, {d.x, 0}, {-d.x, 0}, {0, d.y}, {0, -d.y}};
  }
  return {};
}

// Takes the vertices by value, so the caller's shape stays where it is and can be drawn after its
// shadows. Only positions move; the uv stays, so the copy samples the same part of the picture.
std::vector<UIVertex> Shifted(std::vector<UIVertex> vertices, glm::vec2 by) {
  for (UIVertex& v : vertices)
    v.position += by;
  return vertices;
}

} // namespace

// The vertex array records the attribute layout once, and Flush only binds it again.
// glVertexAttribPointer ties an attribute to the buffer bound at that moment, so the buffer is
// bound before the layout is described.
UIPass::UIPass(RenderResources& resources) : resources_(resources) {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glEnableVertexAttribArray(0);
  // Reads from offset 0, so the position must stay the first member of UIVertex.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), nullptr);
  auto attribute = [](GLuint index, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          reinterpret_cast<const void*>(offset));
  };
  // Indices must agree with the input locations of the UI shaders, and sizes with the number of
  // floats in each member.
  attribute(1, 2, offsetof(UIVertex, uv));
  attribute(2, 2, offsetof(UIVertex, local));
  attribute(3, 4, offsetof(UIVertex, box));
  attribute(4, 4, offsetof(UIVertex, colour));
  attribute(5, 1, offsetof(UIVertex, silhouette));
  glBindVertexArray(0);
}

// Deletes GL objects, the cached text textures included, so the context must still be current.
UIPass::~UIPass() {
  texts_.clear();
  if (buffer_)
    glDeleteBuffers(1, &buffer_);
  if (vertexArray_)
    glDeleteVertexArrays(1, &vertexArray_);
}

void UIPass::Begin(glm::ivec2 screen) {
  // Shapes cover each other purely by draw order, so depth is neither tested nor written. Nothing
  // here restores these states afterwards; a pass that needs depth has to enable it again.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: a shape of alpha 0.5 over an empty target
  // leaves 0.5, where the colour factors would leave 0.5 * 0.5 = 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  screen_ = glm::vec2(screen);
  batch_.vertices.clear();
}

// Queues a shape, drawing the pending batch first if the new one cannot join it. The vertices are
// copied, but the texture is held by pointer and must live until the next Flush.
void UIPass::Submit(const std::vector<UIVertex>& vertices, const Texture* texture, const glm::vec4& colour,
                    const Effects& effects, bool silhouette) {
  // Blending a fully transparent shape changes no pixel, and one off the screen has none.
  if (vertices.empty() || colour.a <= 0.0f)
    return;
  glm::vec2 low = vertices.front().position, high = low;
  for (const UIVertex& v : vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
  }
  // Touching an edge counts as outside: on a screen 800 wide, a shape from x = 800 to 900 is
  // dropped.
  if (high.x <= 0.0f || high.y <= 0.0f || low.x >= screen_.x || low.y >= screen_.y)
    return;
  // Colours, silhouettes and rounded boxes travel with the vertices: only pictures and effects split draws.
  if (!batch_.vertices.empty() && (batch_.texture != texture || !(batch_.effects == effects)))
    Flush();
  // The first shape of a batch decides its picture and effects; later ones join only if theirs are
  // equal.
  if (batch_.vertices.empty()) {
    batch_.texture = texture;
    batch_.effects = effects;
  }
  const std::size_t first = batch_.vertices.size();
  batch_.vertices.insert(batch_.vertices.end(), vertices.begin(), vertices.end());
  // Starts at the first appended vertex, so shapes already in the batch keep their own colours.
  for (std::size_t i = first; i < batch_.vertices.size(); ++i) {
    batch_.vertices[i].colour = colour;
    batch_.vertices[i].silhouette = silhouette ? 1.0f : 0.0f;
  }
}

void UIPass::Flush() {
  if (batch_.vertices.empty())
    return;
  // Program 1 samples a picture, program 0 does not. Uniform values belong to a program, so all
  // are set again for whichever one is used.
  ShaderProgram& program = *resources_.uiPrograms[batch_.texture ? 1 : 0];
  program.Use();
  program.Set("uScreen", screen_);
  program.Set("uPicture", 0);
  if (batch_.texture)
    batch_.texture->Bind(0);
  program.Set("uGrey", batch_.effects.grey);
  program.Set("uColourMode", batch_.effects.colourMode);
  program.Set("uEffectColour", batch_.effects.effectColour);
  program.Set("uEffectFactor", batch_.effects.effectFactor);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Giving the buffer new storage each time spares waiting for an earlier draw that still reads
  // the old content.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.vertices.size() * sizeof(UIVertex)),
               batch_.vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.vertices.size()));
  ++drawCalls_;
  batch_.vertices.clear();
}

// Returns the cached picture of a request, rasterising it on a miss, or nullptr when there is no
// rasteriser. The pointer stays valid while other texts are added, as a std::map does not move its
// elements, until Draw drops the entry.
const UIPass::CachedText* UIPass::TextFor(const TextRequest& request) {
  if (!resources_.text)
    return nullptr;
  const std::string key = TextKey(request);
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TextPicture picture = resources_.text->Rasterize(request);
    CachedText cached;
    cached.texture = std::make_unique<Texture>(picture.image);
    cached.offset = picture.offset;
    cached.size = {picture.image.width, picture.image.height};
    it = texts_.emplace(key, std::move(cached)).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

// Submits back to front: an image's soft shadow, the copies of a UIShadow, then the graphic
// itself. A graphic that is neither Image nor Text leaves the shape empty and draws nothing.
void UIPass::DrawGraphic(const engine::Graphic& graphic, const engine::Rect2D& rect,
                         const glm::vec4& colour) {
  const engine::SceneObject& object = graphic.Object();
  Effects effects;
  if (const auto* effect = object.GetComponent<engine::UIEffect>(); effect && effect->Enabled()) {
    if (effect->effectMode == engine::UIEffect::EffectMode::Grayscale)
      effects.grey = std::clamp(effect->effectFactor, 0.0f, 1.0f);
    effects.colourMode = static_cast<int>(effect->colorMode);
    effects.effectColour = effect->color;
    effects.effectFactor = effect->colorFactor;
  }
  const engine::UIRect* uiRect = object.GetComponent<engine::UIRect>();
  // Converts lengths in canvas units (radius, blur, offsets, font size) to screen pixels: a radius
  // of 8 at a scale of 2 is 16 pixels.
  const float pixelsPerUnit = uiRect ? uiRect->ScaleFactor() * uiRect->CanvasScale().y : 1.0f;

  // The graphic's shape and picture.
  std::vector<UIVertex> shape;
  const Texture* texture = nullptr;
  if (const auto* image = dynamic_cast<const engine::Image*>(&graphic)) {
    engine::Rect2D area = rect;
    if (image->texture || !image->sprite.empty()) {
      // A run-time picture wins over the sprite file; with neither, the texture stays null and the
      // image is a plain coloured shape.
      texture = image->texture ? &resources_.textures.FromPicture(image->texture, image->textureVersion)
                               : &resources_.textures.Get(image->sprite);
      if (image->preserveAspect && texture->Size().x > 0 && texture->Size().y > 0) {
        const float aspect = static_cast<float>(texture->Size().x) / static_cast<float>(texture->Size().y);
        glm::vec2 size = rect.Size();
        // Shrinks one side to keep the picture's shape. A 200x100 picture (aspect 2) in a 300x100
        // rectangle gives 3 > 2, so the width becomes 200; in 100x100 the height becomes 50. The
        // lower limit avoids dividing by a zero height.
        if (size.x / std::max(size.y, 1e-3f) > aspect)
          size.x = size.y * aspect;
        else
          size.y = size.x / aspect;
        area = {rect.Centre() - size * 0.5f, rect.Centre() + size * 0.5f};
      }
    }
    shape = FillShape(area, *image);
    const float radius = image->cornerRadius * pixelsPerUnit;
    // Computed even without a radius, because the shadow below is built from this box.
    const engine::Rect2D box = CornerBox(area, radius, image->corners);
    if (radius > 0.0f)
      RoundBox(shape, box, radius);
    if (image->shadow.color.a > 0.0f && !shape.empty()) {
      // The shadow: the same rounded box moved and blurred, behind the image.
      const float blur = image->shadow.blur * pixelsPerUnit;
      const glm::vec2 offset = image->shadow.offset * pixelsPerUnit;
      const engine::Rect2D shadowBox{box.min + offset, box.max + offset};
      // The quad grows by the blur on each side to give the soft edge pixels to fall on: 100
      // pixels wide with a blur of 10 becomes 120.
      std::vector<UIVertex> shadow =
          RectShape({area.min + offset - glm::vec2(blur), area.max + offset + glm::vec2(blur)});
      RoundBox(shadow, shadowBox, radius, blur);
      Submit(shadow, nullptr, glm::vec4(glm::vec3(image->shadow.color), image->shadow.color.a * colour.a),
             effects, true);
    }
  } else if (const auto* text = dynamic_cast<const engine::Text*>(&graphic)) {
    if (text->text.empty())
      return;
    // The colour goes in without its alpha, so a fading text keeps its key and is not rasterised
    // again each frame.
    const TextRequest request = TextRequestFor(*text, rect.Size(), pixelsPerUnit, glm::vec3(colour));
    if (const CachedText* cached = TextFor(request)) {
      // A whole-pixel origin keeps linear filtering from smearing the glyphs when the viewport has
      // the layout's size.
      const glm::vec2 origin = glm::round(rect.min) + glm::vec2(cached->offset);
      shape = RectShape({origin, origin + glm::vec2(cached->size)});
      texture = cached->texture.get();
    } else {
      // No font: a bar of the text's colour shows where the text should be.
      const float barHeight = std::min(rect.Height(), text->fontSize * pixelsPerUnit);
      shape = RectShape({{rect.min.x, rect.max.y - barHeight}, rect.max});
      Submit(shape, nullptr, glm::vec4(glm::vec3(colour), colour.a * 0.4f), effects, false);
      return;
    }
  }
  if (shape.empty())
    return;

  if (const auto* shadow = object.GetComponent<engine::UIShadow>(); shadow && shadow->Enabled()) {
    glm::vec4 shadowColour = shadow->effectColor;
    if (shadow->useGraphicAlpha)
      shadowColour.a *= colour.a;
    // The copies go in before the graphic so that they lie under it, and with its picture and
    // effects, so they can share its draw.
    for (const glm::vec2 offset : ShadowOffsets(*shadow))
      Submit(Shifted(shape, offset * pixelsPerUnit), texture, shadowColour, effects, true);
  }
  // A text's picture carries its colours already; only the alpha of groups and tints applies.
  const bool isText = dynamic_cast<const engine::Text*>(&graphic) != nullptr;
  Submit(shape, texture, isText ? glm::vec4(1.0f, 1.0f, 1.0f, colour.a) : colour, effects, false);
}

void UIPass::Draw(engine::World& world, glm::ivec2 screen, glm::ivec2 pixels) {
  ++frame_;
  Begin(screen);
  drawCalls_ = 0;
  // Clips come in layout units but glScissor takes viewport pixels: a layout 800 wide in a
  // viewport 1600 wide gives a factor of 2.
  const glm::vec2 toPixels = glm::vec2(pixels) / glm::max(glm::vec2(screen), glm::vec2(1.0f));
  for (const engine::UIDrawItem& item : engine::UIDrawList::Collect(world)) {
    if (!item.graphic || item.color.a <= 0.0f)
      continue;
    if (item.clip) {
      // Pending shapes lie outside this clip and must be drawn before the scissor takes effect.
      Flush();
      const engine::Rect2D clip{item.clip->min * toPixels, item.clip->max * toPixels};
      if (clip.Width() <= 0.0f || clip.Height() <= 0.0f)
        continue;
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(std::floor(clip.min.x)), static_cast<GLint>(std::floor(clip.min.y)),
                static_cast<GLsizei>(std::ceil(clip.Width())),
                static_cast<GLsizei>(std::ceil(clip.Height())));
    }
    DrawGraphic(*item.graphic, item.screenRect, item.color);
    if (item.clip) {
      // Draws the item while its scissor is still on, then lifts it for the items that follow. A
      // clipped item therefore never shares a draw with its neighbours.
      Flush();
      glDisable(GL_SCISSOR_TEST);
    }
  }
  Flush();
  // Runs after the last Flush, since erasing an entry destroys a texture the batch could still
  // point to. A text last used in frame 10 goes in frame 131, when the difference of 121 exceeds
  // 120.
  for (auto it = texts_.begin(); it != texts_.end();)
    it = frame_ - it->second.lastUsed > kTextCacheFrames ? texts_.erase(it) : std::next(it);
}

// A complete pass of its own. Its draw is added to the count of the last Draw, which alone resets
// it.
void UIPass::DrawPanel(const engine::Rect2D& rect, const glm::vec4& colour, glm::ivec2 screen) {
  Begin(screen);
  Submit(RectShape(rect), nullptr, colour, Effects{}, false);
  Flush();
}

// Shares the text cache with Draw, so a text drawn here regularly stays cached. The picture
// already holds the colours, hence the white tint with only `alpha` applied. Without a rasteriser
// nothing appears, not even the bar DrawGraphic shows.
void UIPass::DrawText(const TextRequest& request, const engine::Rect2D& rect, float alpha,
                      glm::ivec2 screen) {
  Begin(screen);
  if (const CachedText* cached = TextFor(request)) {
    const glm::vec2 origin = glm::round(rect.min) + glm::vec2(cached->offset);
    Submit(RectShape({origin, origin + glm::vec2(cached->size)}), cached->texture.get(), {1, 1, 1, alpha},
           Effects{}, false);
  }
  Flush();
}

} // namespace velmora::render
