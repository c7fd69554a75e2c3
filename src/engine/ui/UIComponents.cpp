/*
 * Builds UI components from the JSON entries of templates. RegisterUiComponents gives the registry
 * one factory per type name; a factory creates a component with its C++ defaults, overwrites what
 * the entry names and hands it back through WithEnabled. Keys nobody asks for go unreported, so a
 * misspelt key leaves the default in place. A bad value ends the factory with an exception, and
 * the unique_ptr frees the half-built component. References to other elements are stored only as
 * paths here, because the component is not yet on an object.
 */
#include "engine/ui/UIComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIShadow.h"
#include "engine/ui/VerticalLayout.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

// All UI template parsing lives in this one file, so the JSON header is compiled once for the UI.
namespace velmora::engine {

namespace {

using nlohmann::json;

// A missing key gives the fallback, but a key that is present must be right: null or [1, 2, 3]
// throws instead of falling back. Shape errors are std::runtime_error, while a string inside the
// array raises the JSON library's own exception, which does not derive from it; a caller that
// wants both must catch std::exception.
glm::vec2 Vec2(const json& j, const char* key, glm::vec2 fallback) {
  const auto it = j.find(key);
  if (it == j.end())
    return fallback;
  if (!it->is_array() || it->size() != 2)
    throw std::runtime_error(std::string("\"") + key + "\" must be [x, y]");
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// Reads two hex digits starting at an index, so "1F" gives 31. The caller must have checked length
// and digits first: std::stoi skips leading blanks, takes a sign and stops quietly at the first
// character that is no digit.
int HexByte(std::string_view text, std::size_t at) {
  return std::stoi(std::string(text.substr(at, 2)), nullptr, 16);
}

// [r, g, b] or [r, g, b, a] with components 0..1, or "#RRGGBB" / "#RRGGBBAA".
glm::vec4 Color(const json& j, const char* key, glm::vec4 fallback) {
  const auto it = j.find(key);
  if (it == j.end())
    return fallback;
  if (it->is_string()) {
    const std::string text = it->get<std::string>();
    // Seven characters are '#' and three bytes, nine add the alpha byte. Length is tested first,
    // so text[0] and the HexByte offsets below stay inside the string.
    if (text.size() != 7 && text.size() != 9)
      throw std::runtime_error(std::string("\"") + key + "\" is no #RRGGBB(AA)");
    if (text[0] != '#' || text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
      throw std::runtime_error(std::string("\"") + key + "\" is no #RRGGBB(AA)");
    // Bytes become floats in the vector before the division, so nothing is lost to integer
    // division: "#FF8000" gives (255, 128, 0, 255) and then about (1, 0.5, 0, 1). Six digits mean
    // opaque.
    glm::vec4 c(HexByte(text, 1), HexByte(text, 3), HexByte(text, 5),
                text.size() == 9 ? HexByte(text, 7) : 255);
    return c / 255.0f;
  }
  if (!it->is_array() || (it->size() != 3 && it->size() != 4))
    throw std::runtime_error(std::string("\"") + key + "\" must be [r, g, b] or [r, g, b, a]");
  // Components are taken as written, without clamping to 0..1; a missing fourth one means opaque.
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
          it->size() == 4 ? (*it)[3].get<float>() : 1.0f};
}

// Turns a name into the enumerator whose number is the name's index in the list: "Filled" at index
// 1 of {"Simple", "Filled"} becomes Image::Type::Filled. Each list must therefore follow the
// declaration order of its enum, counted from 0. The compiler does not check this, so reordering
// or inserting an enumerator without changing the list here silently selects the wrong one.
// Matching is case-sensitive, and an unknown name throws.
template <class E, std::size_t N>
E Enum(const json& j, const char* key, E fallback, const std::array<std::string_view, N>& names) {
  const auto it = j.find(key);
  if (it == j.end())
    return fallback;
  const std::string value = it->get<std::string>();
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == value)
      return static_cast<E>(i);
  throw std::runtime_error("unknown " + std::string(key) + " \"" + value + "\"");
}

// The shared last step of the factories: applies "enabled", which counts as true when absent. It
// keeps the concrete type T; the conversion to a Component pointer happens in the factory's
// return.
template <class T> std::unique_ptr<T> WithEnabled(std::unique_ptr<T> component, const json& j) {
  component->SetEnabled(j.value("enabled", true));
  return component;
}

// The fallback is the value the graphic already holds, so the defaults live in the class alone and
// changing them there needs no change here.
void ReadGraphic(Graphic& g, const json& j) {
  g.color = Color(j, "color", g.color);
  g.raycastTarget = j.value("raycastTarget", g.raycastTarget);
}

// Reads the keys that buttons, sliders and input fields have in common, so a key added here
// reaches all three. It runs before the control is on an object, which is why the target graphic
// is passed as a path for later lookup.
void ReadSelectable(Selectable& s, const json& j) {
  s.SetInteractable(j.value("interactable", true));
  s.transition = Enum(j, "transition", s.transition, std::array<std::string_view, 2>{"None", "ColorTint"});
  s.colors.normalColor = Color(j, "normalColor", s.colors.normalColor);
  s.colors.pressedColor = Color(j, "pressedColor", s.colors.pressedColor);
  s.colors.disabledColor = Color(j, "disabledColor", s.colors.disabledColor);
  s.colors.colorMultiplier = j.value("colorMultiplier", s.colors.colorMultiplier);
  s.SetTargetGraphicPath(j.value("targetGraphic", std::string()));
}

using Factory = std::unique_ptr<Component> (*)(const json&, const TemplateContext&);

// Fields start from UIRect's own defaults, so an entry may name just the ones it changes.
std::unique_ptr<Component> MakeRect(const json& j, const TemplateContext&) {
  auto r = std::make_unique<UIRect>();
  r->anchorMin = Vec2(j, "anchorMin", r->anchorMin);
  r->anchorMax = Vec2(j, "anchorMax", r->anchorMax);
  r->pivot = Vec2(j, "pivot", r->pivot);
  r->anchoredPosition = Vec2(j, "anchoredPosition", r->anchoredPosition);
  r->sizeDelta = Vec2(j, "sizeDelta", r->sizeDelta);
  return WithEnabled(std::move(r), j);
}

std::unique_ptr<Component> MakeCanvas(const json& j, const TemplateContext&) {
  auto c = std::make_unique<Canvas>();
  c->sortOrder = j.value("sortOrder", 0);
  c->renderMode = Enum(j, "renderMode", c->renderMode, std::array<std::string_view, 1>{"ScreenSpaceOverlay"});
  return WithEnabled(std::move(c), j);
}

std::unique_ptr<Component> MakeScaler(const json& j, const TemplateContext&) {
  auto s = std::make_unique<CanvasScaler>();
  s->uiScaleMode = Enum(j, "scaleMode", s->uiScaleMode,
                        std::array<std::string_view, 2>{"ConstantPixelSize", "ScaleWithScreenSize"});
  s->referenceResolution = Vec2(j, "referenceResolution", s->referenceResolution);
  s->matchWidthOrHeight = j.value("matchWidthOrHeight", s->matchWidthOrHeight);
  s->scaleFactor = j.value("scaleFactor", s->scaleFactor);
  return WithEnabled(std::move(s), j);
}

// The one factory that uses its TemplateContext, to turn the sprite path into an asset path; the
// others take the parameter because they share the Factory signature.
std::unique_ptr<Component> MakeImage(const json& j, const TemplateContext& context) {
  auto i = std::make_unique<Image>();
  ReadGraphic(*i, j);
  i->sprite = context.AssetPath(j.value("sprite", std::string()));
  i->type = Enum(j, "imageType", i->type, std::array<std::string_view, 2>{"Simple", "Filled"});
  i->fillMethod = Enum(j, "fillMethod", i->fillMethod,
                       std::array<std::string_view, 3>{"Radial360", "Horizontal", "Vertical"});
  i->SetFillAmount(j.value("fillAmount", i->fillAmount));
  i->fillOrigin =
      Enum(j, "fillOrigin", i->fillOrigin, std::array<std::string_view, 4>{"Bottom", "Right", "Top", "Left"});
  i->fillClockwise = j.value("fillClockwise", i->fillClockwise);
  i->preserveAspect = j.value("preserveAspect", i->preserveAspect);
  // Negative radii become 0. The upper limit depends on the rectangle's size, which is not known
  // at this point.
  i->cornerRadius = std::max(0.0f, j.value("cornerRadius", i->cornerRadius));
  i->corners = Enum(j, "corners", i->corners, std::array<std::string_view, 3>{"All", "Top", "Bottom"});
  if (const auto shadow = j.find("shadow"); shadow != j.end()) {
    if (!shadow->is_object())
      throw std::runtime_error("\"shadow\" must be an object");
    i->shadow.offset = Vec2(*shadow, "offset", i->shadow.offset);
    i->shadow.blur = std::max(0.0f, shadow->value("blur", i->shadow.blur));
    // The fallback differs from the struct's transparent default, which would draw nothing: naming
    // "shadow" is enough to get one. An empty object gives 35% black, moved by (0, -8) and blurred
    // over 24 units.
    i->shadow.color = Color(*shadow, "color", glm::vec4(0.0f, 0.0f, 0.0f, 0.35f));
  }
  return WithEnabled(std::move(i), j);
}

std::unique_ptr<Component> MakeText(const json& j, const TemplateContext&) {
  auto t = std::make_unique<Text>();
  ReadGraphic(*t, j);
  t->text = j.value("text", std::string());
  t->fontSize = j.value("fontSize", t->fontSize);
  t->alignment = Enum(j, "alignment", t->alignment,
                      std::array<std::string_view, 9>{"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
                                                      "MiddleCenter", "MiddleRight", "LowerLeft",
                                                      "LowerCenter", "LowerRight"});
  t->bold = j.value("bold", t->bold);
  t->richText = j.value("richText", t->richText);
  t->wrapping = j.value("wrapping", t->wrapping);
  // A negative size becomes 0, the value that leaves shrinking off.
  t->minFontSize = std::max(0.0f, j.value("minFontSize", t->minFontSize));
  return WithEnabled(std::move(t), j);
}

// A button has no keys beyond the shared ones; onClick handlers are attached in code.
std::unique_ptr<Component> MakeButton(const json& j, const TemplateContext&) {
  auto b = std::make_unique<Button>();
  ReadSelectable(*b, j);
  return WithEnabled(std::move(b), j);
}

std::unique_ptr<Component> MakeGroup(const json& j, const TemplateContext&) {
  auto g = std::make_unique<CanvasGroup>();
  g->alpha = j.value("alpha", g->alpha);
  g->interactable = j.value("interactable", g->interactable);
  g->blocksRaycasts = j.value("blocksRaycasts", g->blocksRaycasts);
  g->ignoreParentGroups = j.value("ignoreParentGroups", g->ignoreParentGroups);
  return WithEnabled(std::move(g), j);
}

std::unique_ptr<Component> MakeSlider(const json& j, const TemplateContext&) {
  auto s = std::make_unique<Slider>();
  ReadSelectable(*s, j);
  s->minValue = j.value("minValue", s->minValue);
  s->maxValue = j.value("maxValue", s->maxValue);
  s->wholeNumbers = j.value("wholeNumbers", s->wholeNumbers);
  s->direction =
      Enum(j, "direction", s->direction,
           std::array<std::string_view, 4>{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"});
  // Range and rounding must be read before the value, because setting it cleans it against them:
  // with the default range 0..1, a value of 15 meant for 10..20 would end up as 1. Without a
  // "value" key the slider starts at the minimum just read.
  s->SetValueWithoutNotify(j.value("value", s->minValue));
  s->SetPaths(j.value("fillRect", std::string()), j.value("handleRect", std::string()));
  return WithEnabled(std::move(s), j);
}

std::unique_ptr<Component> MakeInputField(const json& j, const TemplateContext&) {
  auto f = std::make_unique<InputField>();
  ReadSelectable(*f, j);
  f->characterLimit = j.value("characterLimit", f->characterLimit);
  // The limit has to be set first, since setting the text cuts to it: with a limit of 5,
  // "velocity" becomes "veloc".
  f->SetTextWithoutNotify(j.value("text", std::string()));
  f->SetPaths(j.value("textComponent", std::string()), j.value("placeholder", std::string()));
  return WithEnabled(std::move(f), j);
}

std::unique_ptr<Component> MakeScrollArea(const json& j, const TemplateContext&) {
  auto s = std::make_unique<ScrollArea>();
  s->horizontal = j.value("horizontal", s->horizontal);
  s->vertical = j.value("vertical", s->vertical);
  s->SetPaths(j.value("content", std::string()), j.value("viewport", std::string()));
  return WithEnabled(std::move(s), j);
}

std::unique_ptr<Component> MakeMask(const json& j, const TemplateContext&) {
  auto m = std::make_unique<Mask>();
  m->showMaskGraphic = j.value("showMaskGraphic", m->showMaskGraphic);
  return WithEnabled(std::move(m), j);
}

std::unique_ptr<Component> MakeLayout(const json& j, const TemplateContext&) {
  auto l = std::make_unique<VerticalLayout>();
  if (const auto p = j.find("padding"); p != j.end()) {
    if (!p->is_array() || p->size() != 4)
      throw std::runtime_error("\"padding\" must be [left, right, top, bottom]");
    // The order is left, right, top, bottom, so [10, 20, 30, 40] puts 10 on the left and 20 on the
    // right.
    l->padding = {(*p)[0].get<float>(), (*p)[1].get<float>(), (*p)[2].get<float>(), (*p)[3].get<float>()};
  }
  l->spacing = j.value("spacing", l->spacing);
  l->childAlignment = Enum(j, "childAlignment", l->childAlignment,
                           std::array<std::string_view, 3>{"Left", "Center", "Right"});
  l->controlChildWidth = j.value("controlChildWidth", l->controlChildWidth);
  l->fitHeight = j.value("fitHeight", l->fitHeight);
  return WithEnabled(std::move(l), j);
}

// The three factors are stored as read, with no clamping here. The three name lists must keep step
// with the enums of UIEffect.
std::unique_ptr<Component> MakeEffect(const json& j, const TemplateContext&) {
  auto e = std::make_unique<UIEffect>();
  e->effectMode = Enum(j, "effectMode", e->effectMode, std::array<std::string_view, 2>{"None", "Grayscale"});
  e->effectFactor = j.value("effectFactor", e->effectFactor);
  e->colorMode = Enum(j, "colorMode", e->colorMode,
                      std::array<std::string_view, 4>{"Multiply", "Fill", "Add", "Subtract"});
  e->color = Color(j, "color", e->color);
  e->colorFactor = j.value("colorFactor", e->colorFactor);
  e->blurMode = Enum(j, "blurMode", e->blurMode,
                     std::array<std::string_view, 4>{"None", "FastBlur", "MediumBlur", "DetailBlur"});
  e->blurFactor = j.value("blurFactor", e->blurFactor);
  return WithEnabled(std::move(e), j);
}

// Reads a component of its own, separate from the "shadow" object inside an Image entry.
std::unique_ptr<Component> MakeShadow(const json& j, const TemplateContext&) {
  auto s = std::make_unique<UIShadow>();
  s->style =
      Enum(j, "style", s->style, std::array<std::string_view, 4>{"None", "Shadow", "Outline", "Outline8"});
  s->effectDistance = Vec2(j, "effectDistance", s->effectDistance);
  s->effectColor = Color(j, "effectColor", s->effectColor);
  s->useGraphicAlpha = j.value("useGraphicAlpha", s->useGraphicAlpha);
  s->blurFactor = j.value("blurFactor", s->blurFactor);
  return WithEnabled(std::move(s), j);
}

std::unique_ptr<Component> MakeEventSystem(const json& j, const TemplateContext&) {
  auto e = std::make_unique<UIEventSystem>();
  e->dragThreshold = j.value("dragThreshold", e->dragThreshold);
  return WithEnabled(std::move(e), j);
}

} // namespace

// The strings are the type names templates use, so renaming one breaks the templates that contain
// it. A new UI type needs a factory above and a row here. The table is local, but string literals
// and functions outlive the call, so the registry may keep both pointers.
void RegisterUiComponents(ComponentRegistry& registry) {
  const std::pair<const char*, Factory> types[] = {
      {"UIRect", MakeRect},           {"Canvas", MakeCanvas},   {"CanvasScaler", MakeScaler},
      {"Image", MakeImage},           {"Text", MakeText},       {"Button", MakeButton},
      {"CanvasGroup", MakeGroup},     {"Slider", MakeSlider},   {"InputField", MakeInputField},
      {"ScrollArea", MakeScrollArea}, {"Mask", MakeMask},       {"VerticalLayout", MakeLayout},
      {"UIEffect", MakeEffect},       {"UIShadow", MakeShadow}, {"UIEventSystem", MakeEventSystem},
  };
  for (const auto& [name, make] : types)
    registry.Register(name, make);
}

} // namespace velmora::engine
