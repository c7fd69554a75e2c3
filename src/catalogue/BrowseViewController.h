#pragma once

#include "catalogue/Monuments.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "ui/ViewController.h"

#include <nlohmann/json_fwd.hpp>

#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <vector>

namespace velmora::engine {
class Image;
class Mask;
class ScrollArea;
class Text;
class UIRect;
class World;
struct TemplateContext;
} // namespace velmora::engine

namespace velmora {

class AudioPlayer;
class GetInvolvedModuleController;
class MiniAudioPlayer;
class MonumentData;
class NarrationTranscript;
class SideSwipe;

// The learn screen of a monument: a card that slides up over the AR view with a carousel of up to seven
// sub-cards about the selected monument (biography, two artifacts, zoom-in, playlist, extend learning,
// get involved) and the narration player on top. Sub-cards the record leaves empty are taken out of the
// carousel. The card closes itself when the selection is cleared and slides down and back up when the
// selection changes to another monument.
//
// Sub-card order as authored (the children of the carousel's "contentParent"): 0 biography, 1 first
// artifact, 2 second artifact, 3 zoom-in, 4 playlist, 5 extend learning, 6 get involved. A card refilled
// for another monument shows exactly the sub-cards the new record fills.
class BrowseViewController : public ViewController {
public:
  enum SubCard { Biography, Artifact1, Artifact2, Zoomin, Playlist, ExtendLearning, GetInvolved, kSubCards };

  // Above this screen measure the tablet font sizes are used.
  static constexpr float kTabletDiagonal = 11.2f;
  // The text that marks a link as the product's web portal.
  static constexpr const char* kWebPortal = "vevevivorurodu";

  engine::Ref<SideSwipe> sideSwipecontroller;
  engine::Ref<AudioPlayer> audioPlayerController;
  engine::Ref<MiniAudioPlayer> miniAudioPlayerController;
  float phoneBodyFontSize = 60.0f, phoneTitleFontSize = 100.0f, phoneSubtitleFontSize = 80.0f;
  float tabletBodyFontSize = 36.0f, tabletTitleFontSize = 70.0f, tabletSubtitleFontSize = 50.0f;
  float bodyFontSize = 60.0f, titleFontSize = 100.0f, subTitleFontSize = 80.0f;
  engine::Ref<engine::UIRect> TweenCanvas;
  engine::Ref<engine::UIRect> masterCanvas;
  std::vector<engine::Ref<engine::ScrollArea>> IntialScrollRect;
  engine::Ref<engine::Mask> CardMask;
  engine::Ref<engine::Text> cardHeaderText;
  std::vector<engine::Ref<engine::Image>> darkBackgrounds;
  engine::Ref<engine::SceneObject> swipeUpForMore;
  engine::Ref<engine::SceneObject> audioPlayerContainer;
  float downAnimationSpeed = 0.25f;
  float upAnimationSpeed = 0.25f;
  std::vector<engine::Ref<GetInvolvedModuleController>> GetInvolvedModuleList;
  std::vector<engine::Ref<engine::Image>> BackgroundImages;
  engine::Ref<engine::SceneObject> progressContainer;
  engine::Ref<engine::SceneObject> Notch;
  glm::vec4 yellow{1.0f, 0.82f, 0.25f, 1.0f};
  glm::vec4 black{0.0f, 0.0f, 0.0f, 1.0f};
  glm::vec4 brown{0.45f, 0.3f, 0.18f, 1.0f};
  glm::vec4 pink{0.96f, 0.62f, 0.72f, 1.0f};
  int currentScreenID2 = 0;
  bool isTweening = false;
  // Width of one carousel step in layout units (the card's reference width).
  float subCardWidth = 1280.0f;

  // Template properties: "subCardWidth", "darkBackgrounds" (background element names), the colours
  // "yellow", "black", "brown", "pink", and the inline templates "playlistEntryPrefab",
  // "readingEntryPrefab", "listeningEntryPrefab", "watchingEntryPrefab" and "getInvolvedModulePrefab".
  static std::unique_ptr<BrowseViewController> FromJson(const nlohmann::json& properties,
                                                        const engine::TemplateContext& context);

  void LoadBrowseView();
  void LoadSelectedFigureBiography();
  void TweenToHalf();
  void TweenToBottom();
  void TweenToBottomAndSwitch();
  void FinishBrowseSwitch();
  void SaveAudioTime();
  void LoadAudioTime();
  void TweenBackgroundOpactity(int currentScreenID);
  void SetAllScrollRectToStart(int exclude);
  void SetTopOfCardElementsAlpha(float alpha);
  void ResizeRectTransform();
  void TemporaryResizeRectTransform();
  void Openlink(const std::string& link);
  void ToggleAudioPlayerUI(bool on);
  void DeleteUnusedCards();
  void TurnOffcard(const std::vector<int>& ids);

  // The card's screen measure: the diagonal of the main camera's orthographic view, √((2s)² + (2s·a)²).
  static float GetScreenDiagonalCentimeters(engine::World& world);
  static float ScreenDiagonalOf(float orthographicSize, float aspect);
  static bool UsesTabletFonts(float diagonal) { return diagonal > kTabletDiagonal; }

  // The monument the card shows (by its header), None before it is filled.
  Monuments ShownMonument() const { return shown_; }
  // The authored sub-card the carousel shows at that position, or -1.
  int SubCardAt(int position) const;
  // Names of the sub-cards in the carousel, in order.
  std::vector<std::string> SubCardNames() const;

protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;

private:
  struct SubCardParts {
    engine::Ref<engine::SceneObject> card;
    engine::Ref<engine::Image> background;
  };

  void BindElements();
  const MonumentData* SelectedRecord() const;
  void RestoreAllCards();
  void ChooseFontSet();
  void FillCard(const MonumentData& record);
  void FillNarration(const MonumentData& record);
  void FillBiography(const MonumentData& record);
  void FillArtifact(int which, const MonumentData& record);
  void FillPlaylist(const MonumentData& record);
  void FillExtendLearning(const MonumentData& record);
  void FillGetInvolved(const MonumentData& record);
  // The button on the named element opens the link (replacing what an earlier filling set).
  void LinkButton(engine::SceneObject* element, const std::string& link);
  void ClearLinks();
  bool IsExhibitionDevice() const;
  std::string ResolveImage(const std::string& contentPath) const;
  void SlideTo(float offset, float seconds, std::function<void()> done);
  float CardHeight() const;
  void CloseCard();
  void TintDots(const glm::vec4& target);
  void ApplyDotColour(const glm::vec4& colour);

  std::vector<SubCardParts> authored_;
  engine::Template playlistEntryPrefab_, readingEntryPrefab_, listeningEntryPrefab_, watchingEntryPrefab_,
      getInvolvedModulePrefab_;
  std::vector<std::string> darkBackgroundNames_;
  std::vector<engine::Subscription> linkClicks_;
  glm::vec4 dotColour_{1.0f};
  Monuments shown_ = Monuments::None;
  Monuments prunedFor_ = Monuments::None; // the record the carousel's sub-cards were chosen for
};

} // namespace velmora
