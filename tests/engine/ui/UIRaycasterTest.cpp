/*
 * Builds small canvas trees on the 1080 x 2400 screen and checks which elements a raycast at one
 * point reports, and in what order. Order is compared through the names of the hits, front to
 * back, while the table of cases only asks whether anything was hit. The raycasts follow directly
 * on the edits with no world step between, so they must see the tree as it stands.
 */
#include "engine/ui/UIRaycaster.h"
#include "UIFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace velmora::engine {
namespace {

using testing::Get;
using testing::UIFixture;

// Moves the panel off the centre while its element stays there, sticking out of the panel.
void ShiftPanelOnly(SceneObject& panel, SceneObject& element) {
  // The panel goes from x 440..640 to 290..490, and the element's offset from the panel's corner
  // grows from 100 to 250, so it stays centred at 540. The point tested there is then outside the
  // panel.
  Get<UIRect>(panel).anchoredPosition.x -= 150;
  Get<UIRect>(element).anchoredPosition.x += 150;
}

class UIRaycasterTest : public UIFixture {
protected:
  // Keeps the raycaster's order, topmost first; elements need distinct names for the result to
  // tell them apart.
  std::vector<std::string> HitNames(glm::vec2 point) {
    std::vector<std::string> names;
    for (const UIHit& hit : UIRaycaster::Raycast(*world, point))
      names.push_back(hit.object->Name());
    return names;
  }
  const glm::vec2 centre{540, 1200};
};

TEST_F(UIRaycasterTest, HigherSortOrderIsOnTopWhateverTheCreationOrder) {
  SceneObject& top = MakeCanvas("Top", 5);
  MakeImage("TopImage", top, centre, {100, 100});
  SceneObject& lower = MakeCanvas("Lower", 0);
  MakeImage("LowerImage", lower, centre, {100, 100});
  SceneObject& lowerStill = MakeCanvas("LowerStill", 0); // same order, created later: above "Lower"
  MakeImage("LaterImage", lowerStill, centre, {100, 100});

  EXPECT_EQ(HitNames(centre), (std::vector<std::string>{"TopImage", "LaterImage", "LowerImage"}));
  const auto hits = UIRaycaster::Raycast(*world, centre);
  EXPECT_EQ(hits.front().sortOrder, 5);
}

TEST_F(UIRaycasterTest, LaterSiblingsAndDeeperChildrenAreOnTop) {
  SceneObject& canvas = MakeCanvas("Canvas");
  SceneObject& back = MakeImage("Back", canvas, centre, {400, 400});
  MakeImage("BackChild", back, {200, 200}, {100, 100}); // centred in Back (its bottom-left anchor)
  MakeImage("Front", canvas, centre, {200, 200});
  // The tree is drawn depth first: Back, then its child, then Front. A later sibling therefore
  // covers the children of an earlier one, although they sit deeper.
  EXPECT_EQ(HitNames(centre), (std::vector<std::string>{"Front", "BackChild", "Back"}));
  EXPECT_EQ(HitNames({540 + 150, 1200}), (std::vector<std::string>{"Back"})); // outside the smaller two
  EXPECT_TRUE(HitNames({10, 10}).empty());
}

TEST_F(UIRaycasterTest, OnlyVisibleUnmaskedRaycastTargetsCount) {
  struct Case {
    const char* name;
    // Runs after both objects are built and before the raycast. The parent has no graphic, so a
    // hit can only come from the element.
    std::function<void(SceneObject& parent, SceneObject& element)> setUp;
    bool hit;
  };
  const Case cases[] = {
      {"plain image", [](SceneObject&, SceneObject&) {}, true},
      {"inactive element", [](SceneObject&, SceneObject& e) { e.SetActive(false); }, false},
      {"inactive parent", [](SceneObject& p, SceneObject&) { p.SetActive(false); }, false},
      {"not a raycast target", [](SceneObject&, SceneObject& e) { Get<Image>(e).raycastTarget = false; },
       false},
      {"image disabled", [](SceneObject&, SceneObject& e) { Get<Image>(e).SetEnabled(false); }, false},
      {"fully transparent still hits", [](SceneObject&, SceneObject& e) { Get<Image>(e).color.a = 0; }, true},
      {"group blocks raycasts",
       [](SceneObject& p, SceneObject&) { p.AddComponent<CanvasGroup>().blocksRaycasts = false; }, false},
      {"disabled group counts for nothing",
       [](SceneObject& p, SceneObject&) {
         auto& g = p.AddComponent<CanvasGroup>();
         g.blocksRaycasts = false;
         g.SetEnabled(false);
       },
       true},
      {"group with alpha zero still hits",
       [](SceneObject& p, SceneObject&) { p.AddComponent<CanvasGroup>().alpha = 0; }, true},
      {"inner group ignores the blocking parent",
       [](SceneObject& p, SceneObject& e) {
         // The parent's setting alone would stop the hit; the element's own group, left at its
         // default for raycasts, cuts the inheritance.
         p.AddComponent<CanvasGroup>().blocksRaycasts = false;
         e.AddComponent<CanvasGroup>().ignoreParentGroups = true;
       },
       true},
      {"mask around the point", [](SceneObject& p, SceneObject&) { p.AddComponent<Mask>(); }, true},
      {"mask beside the point",
       [](SceneObject& p, SceneObject& e) {
         p.AddComponent<Mask>();
         ShiftPanelOnly(p, e);
       },
       false},
      {"disabled mask clips nothing",
       [](SceneObject& p, SceneObject& e) {
         // A mask that still worked would cut the element off here, as in the case before.
         p.AddComponent<Mask>().SetEnabled(false);
         ShiftPanelOnly(p, e);
       },
       true},
      {"text is a target too",
       [](SceneObject&, SceneObject& e) {
         // With the image switched off as a target, only the text can give the hit.
         Get<Image>(e).raycastTarget = false;
         e.AddComponent<Text>();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& canvas = MakeCanvas("Canvas");
    // Panel without a graphic of its own; the element sits in its middle.
    SceneObject& panel = MakeElement("Panel", canvas, centre, {200, 200});
    SceneObject& element = MakeImage("Element", panel, {100, 100}, {100, 100});
    c.setUp(panel, element);
    EXPECT_EQ(!UIRaycaster::Raycast(*world, centre).empty(), c.hit);
    // The yes-or-no query has to agree with the full list in each case.
    EXPECT_EQ(UIRaycaster::IsPointerOverUI(*world, centre), c.hit);
    world->DestroyImmediate(canvas); // the next case starts from an empty screen
  }
}

TEST_F(UIRaycasterTest, InactiveCanvasIsNotHitAndNestedCanvasIsAnElement) {
  SceneObject& outer = MakeCanvas("Outer", 0);
  SceneObject& nested = MakeCanvas("Nested", 99);
  // Once nested, 99 no longer competes with the root canvases: Inside ranks with Outer's 0, below
  // Other's 1.
  nested.SetParent(&outer, false);
  MakeImage("Inside", nested, centre, {100, 100});
  SceneObject& other = MakeCanvas("Other", 1);
  MakeImage("OtherImage", other, centre, {100, 100});
  // The nested canvas's sort order does not lift it above a root canvas of higher order.
  EXPECT_EQ(HitNames(centre), (std::vector<std::string>{"OtherImage", "Inside"}));
  Get<Canvas>(other).SetEnabled(false);
  EXPECT_EQ(HitNames(centre), (std::vector<std::string>{"Inside"}));
  // Switching off the outer object also takes out the nested canvas, whose own flags are
  // untouched.
  outer.SetActive(false);
  EXPECT_TRUE(HitNames(centre).empty());
}

} // namespace
} // namespace velmora::engine
