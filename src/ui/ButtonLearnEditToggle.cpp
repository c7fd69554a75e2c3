/*
 * Builds a two-position switch from template properties and changes the picture on its knob with
 * the side it reaches. The base class slides the knob and raises ToggledToLeft or ToggledToRight
 * when a move ends; handlers subscribed in the first frame answer by putting the matching sprite
 * on the knob.
 */
#include "ui/ButtonLearnEditToggle.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

namespace velmora {

std::unique_ptr<ButtonLearnEditToggle>
ButtonLearnEditToggle::FromJson(const nlohmann::json& properties, const engine::TemplateContext& context) {
  auto toggle = std::make_unique<ButtonLearnEditToggle>();
  toggle->ApplyProperties(properties);
  // Picture paths are relative to the template's folder and stay inside it, as the images' own do.
  const auto resolve = [&](const char* key) -> std::string {
    const std::filesystem::path path(properties.value(key, std::string()));
    // An empty result means "no picture": ShowOnDot then leaves the knob's sprite as it is. One
    // ".." part is enough to drop the path, even in "a/../b.png".
    if (path.empty() || path.is_absolute())
      return {};
    for (const auto& part : path)
      if (part == "..")
        return {};
    // With folder "ui/bar", "img/learn.png" becomes "ui/bar/img/learn.png".
    return context.folder.empty() ? path.generic_string() : (context.folder / path).generic_string();
  };
  toggle->learnSprite = resolve("learnSprite");
  toggle->editSprite = resolve("editSprite");
  return toggle;
}

void ButtonLearnEditToggle::OnFirstFrame() {
  // Subscribed before ChangeToggle, so the opening move already reaches these handlers. Toggle
  // starts false, so that move goes left and ends in OnLeftToggle.
  ToggledToLeft.Subscribe(this, [this] { OnLeftToggle(); });
  ToggledToRight.Subscribe(this, [this] { OnRightToggle(); });
  ShowOnDot(learnSprite);
  ChangeToggle();
}

void ButtonLearnEditToggle::OnLeftToggle() { ShowOnDot(learnSprite); }
void ButtonLearnEditToggle::OnRightToggle() { ShowOnDot(editSprite); }

void ButtonLearnEditToggle::ShowOnDot(const std::string& sprite) {
  if (dot && !sprite.empty())
    dot->sprite = sprite;
}

} // namespace velmora
