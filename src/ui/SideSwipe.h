#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/input/SwipeGesture.h"

#include <nlohmann/json_fwd.hpp>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::engine {
class Button;
struct TemplateContext;
} // namespace velmora::engine

namespace velmora {

class BrowseViewController;

// A horizontally swiped deck of cards with progress dots. Left swipes (and the forward arrow) go to the
// next card, right swipes to the previous one. An onboarding deck accepts one step past its last card,
// which starts the application; a browse card's deck stops at its last card.
class SideSwipe : public engine::Component {
public:
  // How a progress dot looks: a picture and, when given, a colour.
  struct DotPicture {
    std::string sprite;
    std::optional<glm::vec4> color;
  };

  int currentScreenID = 0;
  float animationTime = 0.2f;
  float canvasReferenceResolutionX = 0.0f;
  bool isUIConstantPixelSize = false;
  std::vector<DotPicture> DotStates; // [0] other cards, [1] the current card
  engine::Template progressDotPrefab;
  engine::Ref<engine::SceneObject> PrefabCanvas;
  engine::Ref<engine::SceneObject> contentParent;
  std::vector<engine::Ref<engine::SceneObject>> contentChildren;
  engine::Ref<engine::SceneObject> progressDotContainer;
  std::vector<engine::Ref<engine::SceneObject>> progressDots;
  engine::Ref<engine::SceneObject> SkipButton;
  engine::Ref<engine::Button> forwardButton;
  engine::Ref<engine::Button> previousButton;
  bool allowProgress = true;
  engine::Ref<BrowseViewController> browseViewController;
  bool IsBrowse = false;
  glm::vec4 isBrowseColor{1.0f};

  // Template properties: element names "contentParent" (its children are the cards), "progressDotContainer",
  // "SkipButton", "forwardButton", "previousButton", "PrefabCanvas" (default: the canvas above the deck);
  // "progressDotPrefab" (an inline template), "DotStates" ([{"sprite", "color"}, ...]), "animationTime",
  // "allowProgress", "IsBrowse", "isBrowseColor".
  static std::unique_ptr<SideSwipe> FromJson(const nlohmann::json& properties,
                                             const engine::TemplateContext& context);

  void SwipeLeftInput();
  void SwipeRightInput();
  void QuickSkipTo(int index);
  void SetSkipVisable();
  void DotStateUpdate();
  void CheckOnboardingStateAndStartARApp();
  // After the card list changed: new dots for the cards now listed, back on the first card at once.
  void RebuildProgressDots();

protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;

private:
  struct ElementNames {
    std::string contentParent = "contentParent";
    std::string progressDotContainer = "progressDotContainer";
    std::string SkipButton = "SkipButton";
    std::string forwardButton = "forwardButton";
    std::string previousButton = "previousButton";
    std::string PrefabCanvas;
  };

  void BindElements();
  void LayOutCards();
  void CreateProgressDots();
  void LayOutDots();
  void SwipeAnimation();
  // For a browse deck: resets its scroll areas; true when the scrub guard blocks the swipe.
  bool BrowseGuardBlocks();

  ElementNames names_;
  engine::SwipeGesture swipe_;
  std::optional<glm::vec2> swipeStart_;
};

} // namespace velmora
