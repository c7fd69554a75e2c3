/*
 * Feeds touches to the event system one frame at a time and checks which elements receive presses,
 * clicks, drags, hovers and focus. Buttons append their name to clicks and PointerRecorder writes
 * the kind of each call to a journal, so the tests can compare order as well as number. Positions
 * given directly on the canvas are screen pixels, since it has no scaler and its children are
 * anchored at the bottom left.
 */
#include "UIFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollArea.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::engine {
namespace {

using testing::UIFixture;
using Phase = TouchPhase;

// Writes every pointer event it gets as "<name>.<kind>".
class PointerRecorder : public Component, public IPointerHandler {
public:
  // The mask in kinds decides which events the recorder claims to handle. The journal is held by
  // reference and must outlive the last event the component gets.
  PointerRecorder(std::vector<std::string>& journal, unsigned kinds) : journal_(journal), kinds_(kinds) {}
  unsigned HandledPointerEvents() const override { return kinds_; }
  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnPointerClick(const PointerEvent&) override { Note("click"); }
  void OnBeginDrag(const PointerEvent&) override { Note("begindrag"); }
  // Only the vertical movement of the frame is kept, cut to an integer, so tests should drag by
  // whole pixels along y.
  void OnDrag(const PointerEvent& e) override { Note("drag" + std::to_string(static_cast<int>(e.delta.y))); }
  void OnEndDrag(const PointerEvent&) override { Note("enddrag"); }
  void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
  void OnPointerExit(const PointerEvent&) override { Note("exit"); }

private:
  void Note(const std::string& what) { journal_.push_back(Object().Name() + "." + what); }
  std::vector<std::string>& journal_;
  unsigned kinds_;
};

class UIEventSystemTest : public UIFixture {
protected:
  UIEventSystemTest() { MakeEventSystem(); }

  Button& MakeButton(const std::string& name, glm::vec2 centre, glm::vec2 size = {200, 100}) {
    SceneObject& object = MakeImage(name, canvas, centre, size);
    Button& button = object.AddComponent<Button>();
    // The name is captured by value because the callback outlives this call.
    button.onClick.Subscribe([this, name] { clicks.push_back(name); });
    return button;
  }

  SceneObject& canvas = MakeCanvas("Canvas");
  std::vector<std::string> clicks;
};

TEST_F(UIEventSystemTest, ClickNeedsTheUpOverTheElementThatTookTheDown) {
  MakeButton("A", {300, 1200});
  MakeButton("B", {800, 1200});

  Tap({300, 1200});
  EXPECT_EQ(clicks, std::vector<std::string>{"A"});

  clicks.clear();
  Frame({At({300, 1200}, Phase::Began)});
  Frame({At({800, 1200}, Phase::Moved, {500, 0})});
  Frame({At({800, 1200}, Phase::Ended)});
  EXPECT_TRUE(clicks.empty()) << "released over another button";

  // Leaving and coming back before the release still clicks.
  Frame({At({300, 1200}, Phase::Began)});
  // y = 600 is well below A, which spans 1150 to 1250, so the finger really leaves it.
  Frame({At({300, 600}, Phase::Moved, {0, -600})});
  Frame({At({300, 1200}, Phase::Moved, {0, 600})});
  Frame({At({300, 1200}, Phase::Ended)});
  EXPECT_EQ(clicks, std::vector<std::string>{"A"});

  clicks.clear();
  Frame({At({300, 1200}, Phase::Began)});
  Frame({At({300, 1200}, Phase::Canceled)});
  EXPECT_TRUE(clicks.empty()) << "a cancelled touch never clicks";
}

TEST_F(UIEventSystemTest, NonInteractableButtonConsumesTheTouchWithoutClicking) {
  // The background is itself a button and fills the whole screen, so a touch that fell through
  // Front would show up as a click.
  MakeButton("Background", {540, 1200}, {1080, 2400});
  Button& front = MakeButton("Front", {540, 1200});
  front.SetInteractable(false);
  Tap({540, 1200});
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(front.TargetGraphic()->Tint(), front.colors.disabledColor);

  front.SetInteractable(true);
  Tap({540, 1200});
  EXPECT_EQ(clicks, std::vector<std::string>{"Front"});

  // A canvas group that forbids interaction has the same effect.
  clicks.clear();
  // The button's own flag is on again here, so the group alone is what blocks the click.
  front.Object().AddComponent<CanvasGroup>().interactable = false;
  Tap({540, 1200});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UIEventSystemTest, EventsBubbleToTheFirstHandlerUpTheChain) {
  Button& button = MakeButton("Button", {540, 1200});
  // The icon handles no pointer events, so the touch that hits it has to climb to its parent;
  // (100, 50) is the middle of the 200 x 100 button.
  MakeImage("Icon", button.Object(), {100, 50}, {40, 40}); // a child graphic on top of the button
  Tap({540, 1200});
  EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
}

TEST_F(UIEventSystemTest, CoveredButtonReceivesNothing) {
  MakeButton("Button", {540, 1200});
  // The blocker is a sibling of the button, so climbing from it leads to the canvas and never
  // reaches the button.
  MakeImage("Blocker", canvas, {540, 1200}, {1080, 400}); // drawn later: on top, handles nothing
  Tap({540, 1200});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UIEventSystemTest, PressTintsWhileHeld) {
  Button& button = MakeButton("Button", {540, 1200});
  Frame({At({540, 1200}, Phase::Began)});
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(button.TargetGraphic()->Tint(), button.colors.pressedColor);
  Frame({At({540, 1200}, Phase::Ended)});
  EXPECT_FALSE(button.IsPressed());
  EXPECT_EQ(button.TargetGraphic()->Tint(), button.colors.normalColor);
}

TEST_F(UIEventSystemTest, HandlerSeesDownDragUpClickAndHover) {
  std::vector<std::string> journal;
  SceneObject& pad = MakeImage("Pad", canvas, {540, 1200}, {400, 400});
  pad.AddComponent<PointerRecorder>(journal, kAllPointerEvents);
  Frame({At({540, 1200}, Phase::Began)});
  Frame({At({540, 1205}, Phase::Moved, {0, 5})});  // under the threshold: no drag yet
  Frame({At({540, 1230}, Phase::Moved, {0, 25})}); // past it
  Frame({At({540, 1230}, Phase::Stationary)});     // no movement, no drag call
  Frame({At({540, 1250}, Phase::Ended, {0, 20})}); // the last movement still drags
  // The 5 pixels before the threshold are not added to the first drag, which reports 25. A drag on
  // the element that also holds the press does not cost it the click, and the click comes before
  // the end of the drag.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"Pad.enter", "Pad.down", "Pad.begindrag", "Pad.drag25", "Pad.drag20",
                                      "Pad.up", "Pad.click", "Pad.enddrag", "Pad.exit"}));
}

TEST_F(UIEventSystemTest, DraggingAScrollAreaCancelsTheButtonPress) {
  std::vector<std::string> journal;
  SceneObject& list = MakeImage("List", canvas, {540, 1200}, {600, 800});
  // Without the down, up and click kinds the list can take the drag but leaves the press to the
  // button.
  list.AddComponent<PointerRecorder>(journal, PointerEventKind::BeginDrag | PointerEventKind::Drag |
                                                  PointerEventKind::EndDrag);
  Button& item = MakeButton("Item", {300, 400});
  item.Object().SetParent(&list, false);
  // Read only after the new parent is set, since the anchor then refers to the list.
  const glm::vec2 itemCentre = item.Object().GetComponent<UIRect>()->ScreenRect().Centre();

  Frame({At(itemCentre, Phase::Began)});
  EXPECT_TRUE(item.IsPressed());
  Frame({At(itemCentre + glm::vec2(0, 40), Phase::Moved, {0, 40})});
  EXPECT_FALSE(item.IsPressed()) << "the drag took the press away";
  // The finger is back over the item at release, yet no click follows because the press was
  // already cancelled.
  Frame({At(itemCentre, Phase::Ended, {0, -40})});
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(journal,
            (std::vector<std::string>{"List.begindrag", "List.drag40", "List.drag-40", "List.enddrag"}));
}

TEST_F(UIEventSystemTest, EachFingerIsItsOwnPointer) {
  MakeButton("A", {300, 1200});
  MakeButton("B", {800, 1200});
  Frame({At({300, 1200}, Phase::Began, {}, 0), At({800, 1200}, Phase::Began, {}, 1)});
  // Finger 0 has to be listed while it rests; a finger missing from a frame counts as cancelled.
  Frame({At({300, 1200}, Phase::Stationary, {}, 0), At({800, 1200}, Phase::Ended, {}, 1)});
  EXPECT_EQ(clicks, std::vector<std::string>{"B"});
  Frame({At({300, 1200}, Phase::Ended, {}, 0)});
  EXPECT_EQ(clicks, (std::vector<std::string>{"B", "A"}));
}

TEST_F(UIEventSystemTest, FingerThatVanishesIsCancelled) {
  Button& button = MakeButton("Button", {540, 1200});
  Frame({At({540, 1200}, Phase::Began)});
  Frame({});
  EXPECT_FALSE(button.IsPressed());
  Frame({At({540, 1200}, Phase::Ended)}); // a late end for a finger already forgotten does nothing
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UIEventSystemTest, InputFieldFocusesOnClickAndEndsEditingOnATouchElsewhere) {
  SceneObject& object = MakeImage("Field", canvas, {540, 1600}, {600, 120});
  InputField& field = object.AddComponent<InputField>();
  std::vector<std::string> ended;
  field.onEndEdit.Subscribe([&](std::string text) { ended.push_back(text); });

  Tap({540, 1600});
  EXPECT_TRUE(field.IsFocused());
  field.SetText("Hello");
  Tap({540, 1600}); // touching the field again keeps it focused
  EXPECT_TRUE(ended.empty());
  Tap({100, 100});
  EXPECT_FALSE(field.IsFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"Hello"});
}

TEST_F(UIEventSystemTest, IsPointerOverUiAnswersForTheApplication) {
  // The fixture's constructor dropped the returned reference, so the event system is looked up in
  // the world.
  UIEventSystem* events = world->FindObjectOfType<UIEventSystem>();
  MakeButton("Button", {540, 1200});
  EXPECT_TRUE(events->IsPointerOverUI({540, 1200}));
  EXPECT_FALSE(events->IsPointerOverUI({540, 300}));
}

} // namespace
} // namespace velmora::engine
