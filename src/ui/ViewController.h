#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora::engine {
class Button;
class Image;
} // namespace velmora::engine

namespace velmora {

// Base of every view's controller. A controller lives on the root of a view created from its template
// and binds its fields to the template's elements by name in its creation step (a missing element is an
// absent optional reference, and the steps that use it are skipped).
class ViewController : public engine::Component {
public:
  // Buttons that get the touch-press effect: those set here before creation, and every button of the
  // view whose element carries one of the authored names (the template's "VisualFeedbackButtons").
  std::vector<engine::Ref<engine::Button>> VisualFeedbackButtons;
  std::vector<std::string> visualFeedbackButtonNames;

  // Lets the tutorial highlight the view's next step; most views have none.
  virtual void SetOnboardingState() {}

  void HighlightButton(engine::Button* button);
  void UnhighlightButton(engine::Button* button);
  void DisableButton(engine::Button* button);
  void DisableHitbox(engine::Image* image);
  void DestroyThisView();
  void SetButtonOnClickSFX(engine::Button* button);

protected:
  void OnCreated() override;

  // The first element of the view with that name (inactive ones included), or nullptr.
  engine::SceneObject* Element(std::string_view name) const;
  // A component of T on the named element, or nullptr.
  template <class T> T* Bind(std::string_view name) const {
    engine::SceneObject* element = Element(name);
    return element ? element->GetComponent<T>() : nullptr;
  }
  // Binds the named button and calls `action` on its clicks for as long as this view lives.
  engine::Button* BindButton(std::string_view name, std::function<void()> action);
};

} // namespace velmora
