/*
 * Runs the sliding card that shows the selected monument: its biography, artifacts, playlist,
 * resources and narration, spread over a side-swiped row of sub-cards. Creation binds the authored
 * elements and drops the sub-cards the record has no content for; the first frame then fills the
 * card and slides it up to half height. From then on the frame update compares the card with the
 * selection held by ARContentManager, and either slides it down and closes it or slides it down,
 * refills it and raises it again. The isTweening flag keeps a second downward slide from starting
 * during the first. Sub-cards are addressed in two ways, by authored index and by position in the
 * pruned carousel, and the two differ once a sub-card is removed.
 */
#include "catalogue/BrowseViewController.h"

#include "ar/ARContentManager.h"
#include "audio/AudioManager.h"
#include "audio/AudioPlayer.h"
#include "audio/MiniAudioPlayer.h"
#include "audio/NarrationTranscript.h"
#include "catalogue/AddressableManager.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueState.h"
#include "catalogue/ExtendResourceController.h"
#include "catalogue/GetInvolvedModuleController.h"
#include "catalogue/MonumentContentRules.h"
#include "catalogue/MonumentData.h"
#include "catalogue/WebLink.h"
#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/Ease.h"
#include "engine/TweenSystem.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "onboarding/TutorialStates.h"
#include "onboarding/TutorialViewController.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "records/AnalyticsManager.h"
#include "ui/SideSwipe.h"
#include "ui/ViewManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>

namespace velmora {

namespace {

using AppMode = ApplicationManager::AppMode;

// The partner docuseries' playlist sub-card.
constexpr const char* kCorvanePlaylistHeader = "Corvane Playlist";
constexpr const char* kCorvanePlaylistText =
    "Every episode of <i>The Long Road to Corvane</i> carries the songs its people sang. The series' "
    "streaming partner has gathered them into the official playlist of the docuseries: open it and "
    "listen along.";
constexpr const char* kCorvanePlaylistLink = "https://music.example.org/playlist/long-road-to-corvane";

// The alpha below which the top-of-card elements count as hidden, and above which the carousel arrows
// take touches.
constexpr float kHiddenAlpha = 0.08f;
constexpr float kArrowsUsableAlpha = 0.9f;

// The sub-card names as authored, in carousel order.
constexpr std::array<const char*, BrowseViewController::kSubCards> kSubCardNames = {
    "Biography", "Artifact1", "Artifact2", "Zoomin", "Playlist", "ExtendLearning", "GetInvolved"};

// Needs an array of at least three numbers; a fourth is the alpha, which is 1 when left out, so
// [1, 0, 0] gives opaque red. A missing key or a shorter array yields nullopt and the caller keeps
// its default, but an element that is not a number makes the JSON library throw.
std::optional<glm::vec4> ColourIn(const nlohmann::json& properties, const char* key) {
  const auto it = properties.find(key);
  if (it == properties.end() || !it->is_array() || it->size() < 3)
    return std::nullopt;
  return glm::vec4((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                   it->size() > 3 ? (*it)[3].get<float>() : 1.0f);
}

// A missing or non-object value yields an empty template, which the filling methods test for with
// Empty() before they instantiate anything.
engine::Template InlineTemplate(const nlohmann::json& properties, const char* key,
                                const engine::TemplateContext& context) {
  const auto it = properties.find(key);
  if (it == properties.end() || !it->is_object())
    return {};
  return engine::Template::FromJson(*it, context.folder);
}

template <class T> T* Under(const engine::SceneObject* object, std::string_view name) {
  engine::SceneObject* element = object ? object->FindDescendant(name) : nullptr;
  return element ? element->GetComponent<T>() : nullptr;
}

// This helper and the two text helpers below accept null, so the filling code can pass the result
// of a lookup straight in when a layout lacks that element.
void SetActive(engine::SceneObject* object, bool active) {
  if (object)
    object->SetActive(active);
}

void SetText(engine::Text* text, const std::string& value, float size) {
  if (!text)
    return;
  text->text = value;
  text->fontSize = size;
}

void SetFontSize(engine::Text* text, float size) {
  if (text)
    text->fontSize = size;
}

// Removes the entries an earlier filling made: hidden at once (so the list's layout skips them) and
// destroyed at the end of the frame.
void ClearChildren(engine::World& world, engine::SceneObject* list) {
  if (!list)
    return;
  // Iterates over a copy, so nothing that hiding or destroying a child does to the list's own
  // children can disturb the loop.
  const std::vector<engine::SceneObject*> children = list->Children();
  for (engine::SceneObject* child : children) {
    child->SetActive(false);
    world.Destroy(*child);
  }
}

} // namespace

// Each setting falls back to the member's own default when its key is missing. A key that is
// present with the wrong type makes the JSON library throw instead of falling back.
std::unique_ptr<BrowseViewController> BrowseViewController::FromJson(const nlohmann::json& properties,
                                                                     const engine::TemplateContext& context) {
  auto card = std::make_unique<BrowseViewController>();
  card->subCardWidth = properties.value("subCardWidth", card->subCardWidth);
  card->downAnimationSpeed = properties.value("downAnimationSpeed", card->downAnimationSpeed);
  card->upAnimationSpeed = properties.value("upAnimationSpeed", card->upAnimationSpeed);
  for (auto [key, colour] : {std::pair{"yellow", &card->yellow},
                             {"black", &card->black},
                             {"brown", &card->brown},
                             {"pink", &card->pink}})
    if (auto authored = ColourIn(properties, key))
      *colour = *authored;
  // Only the names are kept here; BindElements turns them into images once the card's elements can
  // be looked up. Entries that are not strings are skipped.
  if (const auto it = properties.find("darkBackgrounds"); it != properties.end() && it->is_array())
    for (const auto& name : *it)
      if (name.is_string())
        card->darkBackgroundNames_.push_back(name.get<std::string>());
  card->playlistEntryPrefab_ = InlineTemplate(properties, "playlistEntryPrefab", context);
  card->readingEntryPrefab_ = InlineTemplate(properties, "readingEntryPrefab", context);
  card->listeningEntryPrefab_ = InlineTemplate(properties, "listeningEntryPrefab", context);
  card->watchingEntryPrefab_ = InlineTemplate(properties, "watchingEntryPrefab", context);
  card->getInvolvedModulePrefab_ = InlineTemplate(properties, "getInvolvedModulePrefab", context);
  return card;
}

// --- creation

void BrowseViewController::BindElements() {
  // One element supplies both the rect that every slide moves and the mask that OnCreated switches
  // on.
  if (engine::SceneObject* tween = Element("TweenCanvas")) {
    TweenCanvas = tween->GetComponent<engine::UIRect>();
    CardMask = tween->GetComponent<engine::Mask>();
  }
  masterCanvas = Bind<engine::UIRect>("masterCanvas");
  cardHeaderText = Bind<engine::Text>("cardHeaderText");
  swipeUpForMore = Element("swipeUpForMore");
  audioPlayerContainer = Element("audioPlayerContainer");
  progressContainer = Element("progressContainer");
  Notch = Element("Notch");
  audioPlayerController = Object().GetComponentInChildren<AudioPlayer>(true);
  miniAudioPlayerController = Object().GetComponentInChildren<MiniAudioPlayer>(true);
  sideSwipecontroller = Object().GetComponentInChildren<SideSwipe>(true);

  // An entry is added for each sub-card even when its element is missing, so authored_ and
  // IntialScrollRect keep the indices of kSubCardNames: index 0 pairs "Biography" with
  // "Background0". The method appends without clearing, so it must run once per card.
  engine::SceneObject* cards = Element("contentParent");
  for (int i = 0; i < kSubCards; ++i) {
    engine::SceneObject* card = cards ? cards->FindChild(kSubCardNames[i]) : nullptr;
    engine::SceneObject* background = Element("Background" + std::to_string(i));
    authored_.push_back({card, background ? background->GetComponent<engine::Image>() : nullptr});
    IntialScrollRect.emplace_back(card ? card->GetComponentInChildren<engine::ScrollArea>(true) : nullptr);
  }
  for (const std::string& name : darkBackgroundNames_)
    if (auto* image = Bind<engine::Image>(name))
      darkBackgrounds.emplace_back(image);
}

// The order matters: binding fills authored_, restoring builds the carousel's list from it, and
// pruning then removes entries from that list.
void BrowseViewController::OnCreated() {
  ViewController::OnCreated();
  BindElements();
  if (CardMask)
    CardMask->SetEnabled(true);
  RestoreAllCards();
  DeleteUnusedCards();
}

// Prefers the record the AR manager already holds and otherwise looks one up by the selected
// monument. Null means there is no manager or no record, and callers then leave the card as it is.
const MonumentData* BrowseViewController::SelectedRecord() const {
  const ARContentManager* ar = ARContentManager::FindInstance();
  if (!ar)
    return nullptr;
  if (const MonumentData* record = ar->GetSelectedMonumentData())
    return record;
  return FindMonumentRecord(GetWorld(), ar->GetSelectedMonument());
}

// Every authored sub-card back in the carousel, in authored order and place.
void BrowseViewController::RestoreAllCards() {
  BackgroundImages.clear();
  std::vector<engine::Ref<engine::SceneObject>> listed;
  for (std::size_t i = 0; i < authored_.size(); ++i) {
    SubCardParts& parts = authored_[i];
    if (!parts.card)
      continue;
    parts.card->SetActive(true);
    // The place follows from the number of cards listed so far, not from the authored index, so a
    // missing sub-card leaves no gap. With a width of 1000 the third card listed sits at 2000.
    if (auto* rect = parts.card->GetComponent<engine::UIRect>())
      rect->anchoredPosition.x = subCardWidth * static_cast<float>(listed.size());
    listed.push_back(parts.card);
    // Backgrounds are collected in the same pass as the cards, because TurnOffcard and
    // TweenBackgroundOpactity use a carousel position as the index into BackgroundImages.
    if (parts.background) {
      parts.background->Object().SetActive(true);
      BackgroundImages.push_back(parts.background);
    }
  }
  if (sideSwipecontroller)
    sideSwipecontroller->contentChildren = std::move(listed);
}

void BrowseViewController::DeleteUnusedCards() {
  const MonumentData* record = SelectedRecord();
  if (!record)
    return;
  // Set only once a record is found. If there was none, LoadSelectedFigureBiography still sees a
  // mismatch for the selected monument and prunes again when it has a record.
  prunedFor_ = ARContentManager::instance().GetSelectedMonument();
  const bool noReading = record->BookKnowledge().empty();
  const bool noListening = record->PodcastKnowledge().empty();
  const bool noWatching = record->WatchKnowledge().empty();
  // The titles are switched one by one, while the sub-card goes only if all three kinds are empty.
  // A record with books alone keeps the sub-card with just the reading title showing.
  SetActive(Element("readingTitle"), !noReading);
  SetActive(Element("listeningTitle"), !noListening);
  SetActive(Element("watchingTitle"), !noWatching);
  // Collected from the end of the carousel towards its start, the order TurnOffcard depends on.
  // Biography is not tested, so it stays for every record.
  std::vector<int> remove;
  if (record->GetInvolved().empty())
    remove.push_back(GetInvolved);
  if (noReading && noListening && noWatching)
    remove.push_back(ExtendLearning);
  // A Corvane record keeps this sub-card even without songs, since FillPlaylist gives it a fixed
  // text and link.
  if (record->Playlist().empty() && !record->IsCorvane())
    remove.push_back(Playlist);
  if (record->ZoominText().empty())
    remove.push_back(Zoomin);
  if (record->ArtifactText2().empty())
    remove.push_back(Artifact2);
  if (record->ArtifactText1().empty())
    remove.push_back(Artifact1);
  TurnOffcard(remove);
}

// Indices are positions in the carousel's list as it stands; given in descending order, each still
// names the authored sub-card of that index.
void BrowseViewController::TurnOffcard(const std::vector<int>& ids) {
  if (!sideSwipecontroller)
    return;
  auto& cards = sideSwipecontroller->contentChildren;
  for (int id : ids) {
    if (id < 0 || static_cast<std::size_t>(id) >= cards.size())
      continue;
    if (cards[id])
      cards[id]->SetActive(false);
    cards.erase(cards.begin() + id);
    // The background leaves together with its card, so that the later entries of both lists move
    // down by the same one place.
    if (static_cast<std::size_t>(id) < BackgroundImages.size()) {
      if (BackgroundImages[id])
        BackgroundImages[id]->Object().SetActive(false);
      BackgroundImages.erase(BackgroundImages.begin() + id);
    }
    // Closes the gap. With seven cards of width 1000, removing index 4 moves the cards at 5000 and
    // 6000 to 4000 and 5000.
    for (std::size_t later = id; later < cards.size(); ++later)
      if (auto* rect = cards[later] ? cards[later]->GetComponent<engine::UIRect>() : nullptr)
        rect->anchoredPosition.x -= subCardWidth;
  }
}

// --- opening

void BrowseViewController::OnFirstFrame() { LoadBrowseView(); }

float BrowseViewController::ScreenDiagonalOf(float orthographicSize, float aspect) {
  const float height = 2.0f * orthographicSize;
  const float width = height * aspect;
  return std::sqrt(height * height + width * width);
}

float BrowseViewController::GetScreenDiagonalCentimeters(engine::World& world) {
  const engine::Camera* camera = engine::Camera::Main(world);
  if (!camera)
    camera = world.FindObjectOfType<engine::Camera>(true);
  // Without a camera the height is taken as 10 and the aspect comes from the screen's pixels. If
  // there is no usable screen either, the aspect stays 0 and the diagonal equals the height, 10.
  const float size = camera ? camera->OrthographicSize() : 5.0f;
  float aspect = camera ? camera->Aspect() : 0.0f;
  if (!camera)
    if (const platform::Screen* screen = world.Services().screen.get(); screen && screen->Height() > 0)
      aspect = static_cast<float>(screen->Width()) / static_cast<float>(screen->Height());
  const float diagonal = ScreenDiagonalOf(size, aspect);
  world.Log().Info("Getting device Centimeters: " + std::to_string(diagonal));
  return diagonal;
}

// Only picks the sizes; they reach the texts when FillCard writes them. It therefore has to run
// before the filling, as it does in LoadBrowseView.
void BrowseViewController::ChooseFontSet() {
  const bool tablet = UsesTabletFonts(GetScreenDiagonalCentimeters(GetWorld()));
  bodyFontSize = tablet ? tabletBodyFontSize : phoneBodyFontSize;
  titleFontSize = tablet ? tabletTitleFontSize : phoneTitleFontSize;
  subTitleFontSize = tablet ? tabletSubtitleFontSize : phoneSubtitleFontSize;
}

// The slides' end points are multiples of this height, so it is read afresh for each slide.
// Without a master canvas the screen's height stands in.
float BrowseViewController::CardHeight() const {
  return masterCanvas ? masterCanvas->Size().y : engine::Canvas::ScreenSizeOf(GetWorld()).y;
}

// Used both for the first opening and at the bottom of a switch, so it must work on a card that
// already shows another monument.
void BrowseViewController::LoadBrowseView() {
  ARContentManager& ar = ARContentManager::instance();
  const Monuments selected = ar.GetSelectedMonument();
  AnalyticsManager::instance().LogEventOpenBio(selected);
  ChooseFontSet();
  const float h = CardHeight();
  if (TweenCanvas) {
    // A slide still running would go on writing the position and undo the placement below it. With
    // a height of 800 the card is put at -1600, and TweenToHalf then raises it to -400.
    GetWorld().Tweens().KillByOwner(&TweenCanvas->Object());
    TweenCanvas->anchoredPosition.y = -2.0f * h;
  }
  LoadSelectedFigureBiography();
  TweenToHalf();
  if (miniAudioPlayerController)
    miniAudioPlayerController->Object().SetActive(true);
  // Must follow the filling, because FillNarration is what gives the player its clip. The
  // narration continues from the place stored for this monument; -1 is passed when none is stored.
  if (audioPlayerController && audioPlayerController->HasSource()) {
    const auto stored = ar.MonumentAudioPlaceInBio.find(selected);
    audioPlayerController->SetTime(stored != ar.MonumentAudioPlaceInBio.end() ? stored->second : -1.0f);
    audioPlayerController->PlayAudio();
  }
  // Only the background of the current carousel position starts opaque. The others wait at alpha 0
  // until TweenBackgroundOpactity fades them in.
  const int current = sideSwipecontroller ? sideSwipecontroller->currentScreenID : 0;
  for (std::size_t i = 0; i < BackgroundImages.size(); ++i)
    if (BackgroundImages[i])
      BackgroundImages[i]->color.a = static_cast<int>(i) == current ? 1.0f : 0.0f;
}

// --- filling

void BrowseViewController::LoadSelectedFigureBiography() {
  const ARContentManager* ar = ARContentManager::FindInstance();
  const Monuments selected = ar ? ar->GetSelectedMonument() : Monuments::None;
  const MonumentData* record = SelectedRecord();
  if (!record)
    return;
  // A card pruned for another monument shows the sub-cards of the new one, and only those.
  if (prunedFor_ != selected) {
    // Pruning can only remove, so the full set has to come back first; otherwise a sub-card
    // dropped for the last monument would stay missing for this one. The dots are rebuilt
    // afterwards because the number of cards may have changed.
    RestoreAllCards();
    DeleteUnusedCards();
    if (sideSwipecontroller)
      sideSwipecontroller->RebuildProgressDots();
  }
  FillCard(*record);
  shown_ = selected;
}

// Both modes must match. When they do, artifact and resource links appear as QR codes instead of
// buttons that open them on the device.
bool BrowseViewController::IsExhibitionDevice() const {
  const ApplicationManager* app = ApplicationManager::FindInstance();
  return app && app->CurrentAppMode == AppMode::GoogleCloudAnchor &&
         app->CurrentBuildMode == ApplicationManager::BuildMode::QUON;
}

// An empty path stays empty, so a record without an image clears the sprite the previous monument
// left. Without a catalogue the path is passed on unchanged.
std::string BrowseViewController::ResolveImage(const std::string& contentPath) const {
  if (contentPath.empty())
    return {};
  const Catalogue* catalogue = WorldCatalogue(GetWorld());
  return catalogue ? catalogue->Resolve(contentPath).generic_string() : contentPath;
}

// Runs at the start of each filling. Without it a button would keep its earlier subscriptions, and
// one press would open the previous monument's link along with the new one.
void BrowseViewController::ClearLinks() {
  for (engine::Subscription& click : linkClicks_)
    click.Reset();
  linkClicks_.clear();
}

// Also makes the button interactable, so callers that want it disabled must not call this, or must
// disable it afterwards. The link is captured by value and does not depend on the record staying
// alive.
void BrowseViewController::LinkButton(engine::SceneObject* element, const std::string& link) {
  auto* button = element ? element->GetComponent<engine::Button>() : nullptr;
  if (!button)
    return;
  button->SetInteractable(true);
  linkClicks_.push_back(button->onClick.Subscribe(this, [this, link] { Openlink(link); }));
}

// Links are cleared first because several of the steps below add new ones to the same list. The
// selection is expected to match the record, since FillNarration reads the selected monument
// itself.
void BrowseViewController::FillCard(const MonumentData& record) {
  ClearLinks();
  FillNarration(record);
  FillBiography(record);
  SetFontSize(Bind<engine::Text>("zoominTitle"), titleFontSize);
  SetText(Bind<engine::Text>("zoominText"), record.ZoominText(), bodyFontSize);
  FillArtifact(1, record);
  FillArtifact(2, record);
  FillPlaylist(record);
  FillExtendLearning(record);
  FillGetInvolved(record);
}

void BrowseViewController::FillNarration(const MonumentData& record) {
  const ARContentManager* ar = ARContentManager::FindInstance();
  const Monuments monument = ar ? ar->GetSelectedMonument() : Monuments::None;
  const ApplicationManager* app = ApplicationManager::FindInstance();
  const ClipRef placeholder = app ? app->DefaultPlaceholderAudio : ClipRef{};
  const AddressableManager* downloads = AddressableManager::FindInstance();
  // Without a download manager this empty map is passed, so the choice rests on the record and the
  // placeholder.
  const std::map<Monuments, ClipRef> none;
  const NarrationChoice choice = NarrationClipOf(
      monument, record, downloads ? downloads->AudioDictionary : none, placeholder, GetWorld().Log());
  // The placeholder clip means the monument has no narration: the player stays hidden, whichever way
  // the clip was chosen.
  const bool hasNarration =
      choice.showPlayer && !(choice.clip.name == placeholder.name && !placeholder.Empty());
  ToggleAudioPlayerUI(hasNarration);
  if (audioPlayerController && !choice.clip.Empty()) {
    // An absolute path is handed over as it stands; a relative one is content-relative and goes
    // through the catalogue like an image path.
    const std::filesystem::path file(choice.clip.path);
    audioPlayerController->SetAudioClip(file.is_absolute() ? choice.clip.path
                                                           : ResolveImage(choice.clip.path));
  }
  // The transcript is emptied when there is no narration, and it is closed on each filling so that
  // a new monument does not open with it showing.
  if (auto* transcript = Object().GetComponentInChildren<NarrationTranscript>(true)) {
    transcript->SetTranscript(hasNarration ? record.Description() : std::string());
    transcript->SetShown(false);
  }
}

void BrowseViewController::ToggleAudioPlayerUI(bool on) { SetActive(audioPlayerContainer.Get(), on); }

void BrowseViewController::FillBiography(const MonumentData& record) {
  if (cardHeaderText)
    cardHeaderText->text = record.Name();
  SetText(Bind<engine::Text>("nameText"), record.Name(), titleFontSize);
  SetText(Bind<engine::Text>("locationText"), record.Location(), bodyFontSize);
  SetText(Bind<engine::Text>("dateText"), record.Date(), bodyFontSize);
  SetText(Bind<engine::Text>("descriptionText"), record.Description(), bodyFontSize);
  engine::SceneObject* portrait = Element("bioPortrait");
  if (auto* image = portrait ? portrait->GetComponent<engine::Image>() : nullptr)
    image->sprite = ResolveImage(record.Image().path);
  SetActive(Element("partnerLogo"), record.IsCorvane());
  if (auto* button = portrait ? portrait->GetComponent<engine::Button>() : nullptr) {
    // The portrait is disabled explicitly when there is no link, because an earlier monument with
    // a link may have left it pressable.
    button->SetInteractable(!record.BioLink().empty());
    if (!record.BioLink().empty())
      LinkButton(portrait, record.BioLink());
  }
}

// The parameter picks both the record's fields and the elements: 2 reads the second artifact and
// fills "artifact2Title", "artifact2Description" and so on. Any value other than 1 reads the
// second artifact's fields.
void BrowseViewController::FillArtifact(int which, const MonumentData& record) {
  const std::string prefix = "artifact" + std::to_string(which);
  const bool first = which == 1;
  const std::string& text = first ? record.ArtifactText1() : record.ArtifactText2();
  const std::string& prompt = first ? record.PromptText1() : record.PromptText2();
  const ImageRef& sprite = first ? record.ArtifactSprite1() : record.ArtifactSprite2();
  const ImageRef& qr = first ? record.ArtifactQRCode1() : record.ArtifactQRCode2();
  const std::string& link = first ? record.ArtifactLink1() : record.ArtifactLink2();

  SetFontSize(Bind<engine::Text>(prefix + "Title"), titleFontSize);
  SetText(Bind<engine::Text>(prefix + "Description"), text, bodyFontSize);
  SetFontSize(Bind<engine::Text>(prefix + "Overflow"), bodyFontSize);
  SetText(Bind<engine::Text>(prefix + "Prompt"), prompt, bodyFontSize);
  engine::SceneObject* picture = Element(prefix + "Picture");
  if (auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr)
    image->sprite = ResolveImage(sprite.path);
  engine::SceneObject* linkButton = Element(prefix + "LinkButton");
  engine::SceneObject* magnifier = Element(prefix + "Magnifier");
  engine::SceneObject* qrImage = Element(prefix + "QR");
  auto* pictureButton = picture ? picture->GetComponent<engine::Button>() : nullptr;
  // Off by default, since the element is reused between monuments. Only the last branch, with a
  // link and outside the exhibition, turns it on again through LinkButton.
  if (pictureButton)
    pictureButton->SetInteractable(false);
  // Without a link the QR image is hidden too, even if the record has a code for it.
  if (link.empty()) {
    SetActive(linkButton, false);
    SetActive(magnifier, false);
    SetActive(qrImage, false);
    return;
  }
  LinkButton(linkButton, link);
  LinkButton(magnifier, link);
  if (auto* image = qrImage ? qrImage->GetComponent<engine::Image>() : nullptr; image && !qr.Empty())
    image->sprite = ResolveImage(qr.path);
  // The exhibition shows the code and hides both buttons, and shows nothing if the record has no
  // code. Elsewhere the picture, the button and the magnifier all open the same link.
  if (IsExhibitionDevice()) {
    SetActive(linkButton, false);
    SetActive(magnifier, false);
    SetActive(qrImage, !qr.Empty());
  } else {
    LinkButton(picture, link);
    SetActive(linkButton, true);
    SetActive(magnifier, true);
    SetActive(qrImage, false);
  }
}

void BrowseViewController::FillPlaylist(const MonumentData& record) {
  engine::SceneObject* list = Element("playlistList");
  ClearChildren(GetWorld(), list);
  engine::Text* header = Bind<engine::Text>("playlistTitle");
  // Does nothing without a list or an entry template, so the header and the button are still
  // filled on a layout that lacks them.
  const auto addEntry = [&](const std::string& text) {
    if (!list || playlistEntryPrefab_.Empty())
      return;
    engine::SceneObject* entry = GetWorld().Instantiate(playlistEntryPrefab_, list);
    if (auto* label = entry ? entry->GetComponentInChildren<engine::Text>(true) : nullptr)
      SetText(label, text, bodyFontSize);
  };
  std::string link;
  if (record.IsCorvane()) {
    SetText(header, kCorvanePlaylistHeader, titleFontSize);
    addEntry(kCorvanePlaylistText);
    link = kCorvanePlaylistLink;
  } else {
    SetText(header, record.FirstName() + "'s Playlist", titleFontSize);
    for (const PlaylistData& song : record.Playlist())
      addEntry("<b>" + song.ArtistName + ":</b> " + song.SongTitle);
    link = record.SpotifyLink();
  }
  // The button is hidden when the link is empty. It is subscribed all the same, which does no harm
  // because Openlink ignores an empty link.
  if (engine::SceneObject* button = Element("playlistButton")) {
    button->SetActive(!link.empty());
    LinkButton(button, link);
  }
}

void BrowseViewController::FillExtendLearning(const MonumentData& record) {
  SetFontSize(Bind<engine::Text>("extendTitle"), titleFontSize);
  const bool exhibition = IsExhibitionDevice();
  // One row per kind of resource, so that all kinds share the loop below; a further kind needs a
  // row here and a matching title in DeleteUnusedCards.
  const struct {
    const char* list;
    const char* log;
    const std::vector<ExtendKnowlegeData>& entries;
    const engine::Template& prefab;
  } lists[] = {{"readingList", "card 5 a", record.BookKnowledge(), readingEntryPrefab_},
               {"listeningList", "card 5 b", record.PodcastKnowledge(), listeningEntryPrefab_},
               {"watchingList", "card 5 c", record.WatchKnowledge(), watchingEntryPrefab_}};
  for (const auto& kind : lists)
    ClearChildren(GetWorld(), Element(kind.list));
  for (const auto& kind : lists) {
    engine::SceneObject* list = Element(kind.list);
    for (const ExtendKnowlegeData& data : kind.entries) {
      GetWorld().Log().Info(kind.log);
      if (!list || kind.prefab.Empty())
        continue;
      // An instance without an ExtendResourceController is left in the list unfilled, and the loop
      // goes on to the next entry.
      engine::SceneObject* entryObject = GetWorld().Instantiate(kind.prefab, list);
      auto* entry = entryObject ? entryObject->GetComponent<ExtendResourceController>() : nullptr;
      if (!entry)
        continue;
      SetText(entry->Title.Get(), data.title, subTitleFontSize);
      SetText(entry->Description.Get(), data.description, bodyFontSize);
      if (entry->image)
        entry->image->sprite = ResolveImage(data.cover.path);
      if (entry->QR_Code)
        entry->QR_Code->sprite = ResolveImage(data.qrCode.path);
      engine::SceneObject* button = entry->button ? &entry->button->Object() : nullptr;
      engine::SceneObject* qr = entry->QR_Code ? &entry->QR_Code->Object() : nullptr;
      // Each entry shows either a button or a code, not both: the exhibition shows the code if
      // there is one, and other devices show the button if there is a link.
      if (exhibition) {
        SetActive(button, false);
        SetActive(qr, !data.qrCode.Empty());
      } else {
        SetActive(button, !data.link.empty());
        if (!data.link.empty())
          LinkButton(button, data.link);
        SetActive(qr, false);
      }
    }
  }
}

void BrowseViewController::FillGetInvolved(const MonumentData& record) {
  if (auto* tagLine = Bind<engine::Text>("GetInvolvedTagLine"))
    tagLine->text = record.GetInvolvedTagLine;
  engine::SceneObject* list = Element("getInvolvedList");
  ClearChildren(GetWorld(), list);
  // The listed modules belong to the children just marked for destruction, so the list is emptied
  // before the new ones are added.
  GetInvolvedModuleList.clear();
  for (const GetInvolvedData& item : record.GetInvolved()) {
    // A missing list or template would fail for each item alike, so the loop ends; a single
    // instance without its controller is merely skipped below.
    if (!list || getInvolvedModulePrefab_.Empty())
      break;
    engine::SceneObject* moduleObject = GetWorld().Instantiate(getInvolvedModulePrefab_, list);
    auto* module = moduleObject ? moduleObject->GetComponent<GetInvolvedModuleController>() : nullptr;
    if (!module)
      continue;
    module->SetHeaderText(item.Header);
    module->SetBodyImage(ResolveImage(item.LogoImage.path));
    module->SetBodyText(item.BodyText);
    module->SetButtonLink(item.Link);
    GetInvolvedModuleList.emplace_back(module);
  }
}

void BrowseViewController::Openlink(const std::string& link) {
  if (link.empty())
    return;
  // The visit is logged only after the link was opened, and only if its text contains the portal's
  // address.
  if (!OpenWebLink(GetWorld(), link))
    return;
  if (link.find(kWebPortal) != std::string::npos)
    AnalyticsManager::instance().LogEventVisitVevevivOrurodu(
        ARContentManager::instance().GetSelectedMonument());
}

// --- every frame

void BrowseViewController::SaveAudioTime() {
  if (!audioPlayerController || !audioPlayerController->HasSource())
    return;
  ARContentManager& ar = ARContentManager::instance();
  // Nothing is stored while no monument is selected, so the map gets no entry for None.
  if (const Monuments selected = ar.GetSelectedMonument(); selected != Monuments::None)
    ar.MonumentAudioPlaceInBio[selected] = audioPlayerController->GetTime();
}

void BrowseViewController::LoadAudioTime() {
  if (!audioPlayerController || !audioPlayerController->HasSource())
    return;
  ARContentManager& ar = ARContentManager::instance();
  const auto stored = ar.MonumentAudioPlaceInBio.find(ar.GetSelectedMonument());
  audioPlayerController->SetTime(stored != ar.MonumentAudioPlaceInBio.end() ? stored->second : -1.0f);
}

void BrowseViewController::OnFrame() {
  // A card closed earlier in this frame (the idle reset) must not write its narration time back.
  if (Object().IsPendingDestroy())
    return;
  // Keeps the stored place current frame by frame, so that LoadBrowseView can resume there when
  // the monument is opened again.
  SaveAudioTime();
  const ARContentManager& ar = ARContentManager::instance();
  const Monuments selected = ar.GetSelectedMonument();
  if (selected == Monuments::None) {
    // The upward slide does not set the flag, so a deselection while the card is still rising
    // closes it at once: SlideTo ends the rise and starts down from wherever the card is.
    if (!isTweening)
      TweenToBottom();
    return;
  }
  const MonumentData* record = SelectedRecord();
  // The header holds the name FillBiography wrote last, so it tells which monument the card shows.
  // A different name in the selected record means the selection has moved on, and the switch
  // starts.
  const std::string header = cardHeaderText ? cardHeaderText->text : std::string();
  if (record && header != record->Name() && !isTweening) {
    TweenToBottomAndSwitch();
    if (audioPlayerController && audioPlayerController->HasSource())
      audioPlayerController->PauseAudio();
  }
}

// --- slides

void BrowseViewController::SlideTo(float offset, float seconds, std::function<void()> done) {
  // Without a canvas to move, the completion runs at once inside this call, so callers must have
  // set their state before calling.
  if (!TweenCanvas) {
    if (done)
      done();
    return;
  }
  engine::TweenSystem& tweens = GetWorld().Tweens();
  // Leaves one slide at a time on the canvas, so an earlier one can neither fight over the
  // position nor run its completion later.
  tweens.KillByOwner(&TweenCanvas->Object());
  engine::Ref<engine::UIRect> target(TweenCanvas.Get());
  // The callers' completions capture a bare this, so this reference is tested before done is run.
  // The canvas has a reference of its own for the same reason.
  engine::Ref<BrowseViewController> self(this);
  tweens
      .Value<float>(TweenCanvas->Object(), TweenCanvas->anchoredPosition.y, offset, seconds,
                    [target](const float& y) {
                      if (target)
                        target->anchoredPosition.y = y;
                    })
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([self, done = std::move(done)] {
        if (self && done)
          done();
      });
}

void BrowseViewController::TweenToHalf() {
  // The scroll areas are resized only when the card has arrived, because ResizeRectTransform works
  // from the canvas's offset at that moment.
  SlideTo(-0.5f * CardHeight(), upAnimationSpeed, [this] { ResizeRectTransform(); });
}

void BrowseViewController::TweenToBottom() {
  // CloseCard does not clear the flag, so OnFrame starts no further slide before the card is
  // destroyed.
  isTweening = true;
  SlideTo(-CardHeight(), downAnimationSpeed, [this] { CloseCard(); });
}

void BrowseViewController::CloseCard() {
  AudioManager::instance().ToggleLowpassFilterOnSpatialAudio(false);
  ApplicationManager& app = ApplicationManager::instance();
  // The exhibition's cloud-anchor view has no tooltip to show again here; it keeps its own screen.
  if (app.CurrentAppMode != AppMode::GoogleCloudAnchor) {
    app.OpenHome();
    // The mode is read again after OpenHome, and only the gallery goes back to the tutorial's
    // post-placement state.
    if (app.CurrentAppMode == AppMode::Gallery)
      if (TutorialViewController* tutorial = ViewManager::instance().LoadTutorialView())
        tutorial->SetCurrentTutorialState(TutorialStates::PostPlacement);
  }
  DestroyThisView();
}

void BrowseViewController::TweenToBottomAndSwitch() {
  // Set before SlideTo on purpose: without a canvas the completion runs inside that call and
  // clears the flag, and setting it afterwards would leave it true for good.
  isTweening = true;
  GetWorld().Log().Info("Tweening to bottom and switching");
  // The end of the switch also finishes it: the card shows the new monument and closes on deselection
  // again.
  SlideTo(-CardHeight(), downAnimationSpeed, [this] {
    // Starts with the card at the bottom: it is put at twice its height below, refilled out of
    // sight and raised to half height.
    LoadBrowseView();
    isTweening = false;
  });
}

// Clears the flag after the browse view is opened, so that OnFrame may react to the selection
// again.
void BrowseViewController::FinishBrowseSwitch() {
  ApplicationManager::instance().OpenBrowseOnSwitch();
  isTweening = false;
}

// --- scroll areas

void BrowseViewController::ResizeRectTransform() {
  GetWorld().Log().Info("resize the rect ");
  if (!TweenCanvas)
    return;
  for (const auto& scroll : IntialScrollRect) {
    auto* rect = scroll ? scroll->Object().GetComponent<engine::UIRect>() : nullptr;
    if (!rect)
      continue;
    // The part of the card below the screen's edge becomes the bottom inset, so the end of the
    // text can still be scrolled into view. A canvas offset of -400 gives 400, and a visible hint
    // whose upper offset is 120 raises it to 520.
    float inset = -TweenCanvas->OffsetMin().y;
    if (swipeUpForMore && swipeUpForMore->ActiveInHierarchy())
      if (const auto* hint = swipeUpForMore->GetComponent<engine::UIRect>()) {
        inset += hint->OffsetMax().y;
        GetWorld().Log().Info(std::to_string(inset));
      }
    // Only the bottom edge is changed; the left offset is written back as it was.
    rect->SetOffsetMin({rect->OffsetMin().x, inset});
  }
}

void BrowseViewController::TemporaryResizeRectTransform() {
  if (!TweenCanvas)
    return;
  for (const auto& scroll : IntialScrollRect) {
    auto* rect = scroll ? scroll->Object().GetComponent<engine::UIRect>() : nullptr;
    if (!rect)
      continue;
    // The same sum as in ResizeRectTransform less 2000, which puts the bottom edge far lower: an
    // offset of -400 gives -1600, or -1480 with a hint of 120. Calling ResizeRectTransform again
    // restores the normal inset.
    float inset = -TweenCanvas->OffsetMin().y - 2000.0f;
    if (swipeUpForMore && swipeUpForMore->ActiveInHierarchy())
      if (const auto* hint = swipeUpForMore->GetComponent<engine::UIRect>())
        inset += hint->OffsetMax().y;
    rect->SetOffsetMin({rect->OffsetMin().x, inset});
  }
}

// The excluded index counts in authored order, because this list is not pruned along with the
// carousel; SubCardAt turns a position into such an index. An index outside the list, such as -1,
// resets every area.
void BrowseViewController::SetAllScrollRectToStart(int exclude) {
  for (int i = 0; i < static_cast<int>(IntialScrollRect.size()); ++i)
    if (i != exclude && IntialScrollRect[i])
      IntialScrollRect[i]->SetVerticalNormalizedPosition(1.0f);
}

// --- colours and transparency

void BrowseViewController::ApplyDotColour(const glm::vec4& colour) {
  // Remembered at each step, so a tint that starts while another is under way begins from the
  // colour now on screen.
  dotColour_ = colour;
  if (Notch)
    if (auto* image = Notch->GetComponent<engine::Image>())
      image->color = colour;
  // The dots take only the red, green and blue and keep their own alpha, which
  // SetTopOfCardElementsAlpha controls. The notch above takes the whole colour.
  if (sideSwipecontroller)
    for (const auto& dot : sideSwipecontroller->progressDots)
      if (auto* image = dot ? dot->GetComponentInChildren<engine::Image>(true) : nullptr)
        image->color = glm::vec4(glm::vec3(colour), image->color.a);
}

void BrowseViewController::TintDots(const glm::vec4& target) {
  engine::TweenSystem& tweens = GetWorld().Tweens();
  engine::Ref<BrowseViewController> self(this);
  tweens
      .Value<glm::vec4>(Object(), dotColour_, target, 0.2f,
                        [self](const glm::vec4& colour) {
                          if (self)
                            self->ApplyDotColour(colour);
                        })
      .SetEase(engine::Ease::InOutSine);
}

void BrowseViewController::TweenBackgroundOpactity(int currentScreenID) {
  // Recorded before the range check, so it holds the requested position even when there is no
  // background for it.
  currentScreenID2 = currentScreenID;
  if (currentScreenID < 0 || static_cast<std::size_t>(currentScreenID) >= BackgroundImages.size())
    return;
  engine::Image* shown = BackgroundImages[currentScreenID].Get();
  const bool dark = std::any_of(darkBackgrounds.begin(), darkBackgrounds.end(),
                                [shown](const auto& image) { return image.Get() == shown; });
  // The dots follow the background: pink over those listed as dark, brown over the rest.
  TintDots(dark ? pink : brown);
  if (!shown)
    return;
  // Being last among its siblings, the new background fades in on top of the old one. The old one
  // keeps its alpha until the fade has ended, so no gap shows between them.
  shown->Object().SetAsLastSibling();
  engine::Ref<engine::Image> target(shown);
  engine::Ref<BrowseViewController> self(this);
  GetWorld()
      .Tweens()
      .Value<float>(shown->Object(), shown->color.a, 1.0f, 0.2f,
                    [target](const float& alpha) {
                      if (target)
                        target->color.a = alpha;
                    })
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([self, target] {
        if (!self)
          return;
        // Clears every other background, not just the previous one, so those passed in a quick run
        // of swipes do not stay visible underneath.
        for (const auto& image : self->BackgroundImages)
          if (image && image.Get() != target.Get())
            image->color.a = 0.0f;
      });
}

// Values below 0.08 are rounded down to 0, so 0.05 hides the elements completely while 0.08 is
// used as it is.
void BrowseViewController::SetTopOfCardElementsAlpha(float alpha) {
  if (alpha < kHiddenAlpha)
    alpha = 0.0f;
  const auto fade = [alpha](engine::Graphic* graphic) {
    if (graphic)
      graphic->color.a = alpha;
  };
  for (const char* name :
       {"nameText", "zoominTitle", "artifact1Title", "artifact2Title", "playlistTitle", "extendTitle"})
    fade(Bind<engine::Text>(name));
  if (sideSwipecontroller) {
    for (engine::Button* arrow :
         {sideSwipecontroller->forwardButton.Get(), sideSwipecontroller->previousButton.Get()})
      if (arrow) {
        fade(arrow->Object().GetComponent<engine::Image>());
        // Strictly greater: at 0.9 the arrows still ignore touches, at 0.95 they respond, so
        // arrows that are mostly faded cannot be pressed by accident.
        arrow->SetInteractable(alpha > kArrowsUsableAlpha);
      }
    for (const auto& dot : sideSwipecontroller->progressDots)
      fade(dot ? dot->GetComponentInChildren<engine::Image>(true) : nullptr);
  }
}

// --- what the card shows

int BrowseViewController::SubCardAt(int position) const {
  // Translates a position in the pruned carousel to the authored index. If Artifact1 was removed,
  // position 1 holds Artifact2 and the result is 2. A position outside the list, or a card that is
  // not among the authored ones, gives -1.
  if (!sideSwipecontroller || position < 0 ||
      static_cast<std::size_t>(position) >= sideSwipecontroller->contentChildren.size())
    return -1;
  const engine::SceneObject* card = sideSwipecontroller->contentChildren[position].Get();
  for (std::size_t i = 0; i < authored_.size(); ++i)
    if (card && authored_[i].card.Get() == card)
      return static_cast<int>(i);
  return -1;
}

std::vector<std::string> BrowseViewController::SubCardNames() const {
  // Lists what is left after pruning, in carousel order; without a carousel the result is empty.
  std::vector<std::string> names;
  if (sideSwipecontroller)
    for (const auto& card : sideSwipecontroller->contentChildren)
      if (card)
        names.push_back(card->Name());
  return names;
}

} // namespace velmora
