/*
 * Builds every JSON view of the content folder at two phone screen sizes and fails for each text
 * that the rasterizer measures as too large for its rectangle. Overflows instantiates one view in
 * the fixture's world, walks its objects and measures the label's own text together with the texts
 * that RunTimeTextsOf finds in the view's components and in the catalogue. The measuring runs on
 * pixels, so font sizes are first scaled by the rectangle's canvas factors. A second test checks
 * the measuring alone with hand-made requests.
 */
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "platform/render/TextRasterizer.h"
#include "support/WorldFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A large and a small phone; the layout depends on the screen's size only.
struct Screen {
  const char* name;
  glm::vec2 size;
};
constexpr Screen kScreens[] = {{"1080 x 2400 (420 dpi)", {1080, 2400}},
                               {"720 x 1520 (320 dpi)", {720, 1520}}};

// Texts put at run time into an element whose template text is empty: the properties of the view's
// controller (in the template) that hold them, as strings or lists of strings, and the field of every
// catalogue entry the controller shows there, at the font sizes the controller sets (none: the
// template's).
struct RunTimeTexts {
  const char* view;
  const char* element;
  std::vector<const char*> properties;
  const char* catalogueField = nullptr;
  std::vector<float> fontSizes;
};
// The browse card's phone and tablet font sets (BrowseViewController): body, title.
constexpr float kPhoneBody = 60, kTabletBody = 36, kPhoneTitle = 100, kTabletTitle = 70;
// A row applies only where both the view's name and the element's name match. An element whose
// template text is empty and that has no row here is measured with no text at all, so a new
// run-time text needs its own row.
const std::vector<RunTimeTexts> kRunTimeTexts = {
    {"PlacementView", "PromptText", {"CyclePrompts", "DetectPlanesPrompt", "SpawnPrompt"}},
    {"PlacementView", "MonumentName", {}, "_name"},
    {"EditModeView", "PromptText", {"MovePrompt", "RotatePrompt", "ScalePrompt"}},
    {"EditModeView", "MonumentName", {}, "_name"},
    {"BrowseView", "nameText", {}, "_name", {kPhoneTitle, kTabletTitle}},
    {"BrowseView", "locationText", {}, "_location", {kPhoneBody, kTabletBody}},
    {"BrowseView", "dateText", {}, "_date", {kPhoneBody, kTabletBody}},
    {"BrowseView", "descriptionText", {}, "_description", {kPhoneBody, kTabletBody}},
    {"BrowseView", "zoominText", {}, "_zoominText", {kPhoneBody, kTabletBody}},
};

// A text as shown, at a font size (0: the element's own).
struct Shown {
  std::string text;
  float fontSize = 0.0f;
};

// Reads the field from each file in the catalogue folder. An entry that lacks the field or holds
// something other than a string there is skipped without a failure.
std::vector<std::string> CatalogueTexts(const char* field) {
  std::vector<std::string> texts;
  for (const auto& entry : fs::directory_iterator(fs::path(VELMORA_CONTENT_DIR) / "catalogue")) {
    std::ifstream in(entry.path());
    // With exceptions off, input that is not JSON gives a discarded value, which the is_object
    // check below turns away.
    const json data = json::parse(in, nullptr, false);
    if (data.is_object() && data.contains(field) && data[field].is_string())
      texts.push_back(data[field]);
  }
  return texts;
}

std::vector<Shown> RunTimeTextsOf(const json& view, const std::string& element) {
  std::vector<Shown> shown;
  for (const RunTimeTexts& entry : kRunTimeTexts) {
    if (view.value("name", "") != entry.view || element != entry.element)
      continue;
    std::vector<std::string> texts;
    if (entry.catalogueField)
      texts = CatalogueTexts(entry.catalogueField);
    for (const json& component : view.at("components"))
      for (const char* property : entry.properties) {
        // The table does not say which component holds the property, so each one is tried and
        // those without it are passed over.
        const auto it = component.find(property);
        if (it == component.end())
          continue;
        if (it->is_string())
          texts.push_back(*it);
        // The conditional makes a temporary, either a copy of the list or an empty array, which
        // lives as long as the loop. A plain string therefore adds one text above and none here.
        for (const json& item : it->is_array() ? *it : json::array())
          texts.push_back(item);
      }
    // A row without sizes becomes the single size 0, so the inner loop still runs once per text.
    // With sizes 100 and 70, three names give six entries.
    const std::vector<float> sizes = entry.fontSizes.empty() ? std::vector<float>{0.0f} : entry.fontSizes;
    for (const std::string& text : texts)
      for (const float size : sizes)
        shown.push_back({text, size});
  }
  return shown;
}

void ForEachObject(engine::SceneObject& object, const std::function<void(engine::SceneObject&)>& visit) {
  visit(object);
  for (engine::SceneObject* child : object.Children())
    ForEachObject(*child, visit);
}

class ViewTextFitTest : public WorldFixture {
protected:
  // A constructor cannot use the ASSERT macros, so a missing rasterizer is only recorded here and
  // each test asserts the pointer before using it.
  ViewTextFitTest() {
    std::string error;
    text = render::TextRasterizer::Create(render::TextRasterizer::DefaultFontFolders(), error);
    if (!text)
      ADD_FAILURE() << error;
  }

  // Where every text of the view lies out of its rectangle on this screen, one line each.
  std::vector<std::string> Overflows(const fs::path& file, const Screen& screen) {
    std::vector<std::string> found;
    std::ifstream in(file);
    const json data = json::parse(in);
    // Set before the view is built, so the rectangles and scale factors read below belong to this
    // screen.
    world->GetInput().SetScreenSize(screen.size);
    engine::SceneObject* root = world->Instantiate(engine::Template::FromJson(data, file.parent_path()));
    // Returned as a finding, so a view that cannot be built fails the test instead of passing with
    // nothing measured.
    if (!root)
      return {"the template does not build"};
    ForEachObject(*root, [&](engine::SceneObject& object) {
      const auto* label = object.GetComponent<engine::Text>();
      const auto* rect = object.GetComponent<engine::UIRect>();
      if (!label || !rect)
        return;
      std::vector<Shown> texts = RunTimeTextsOf(data, object.Name());
      if (!label->text.empty())
        texts.push_back({label->text});
      // Turns font units into pixels: with a scale factor of 1.5 and a canvas scale of 1, size 60
      // becomes 90 pixels.
      const float pixelsPerUnit = rect->ScaleFactor() * rect->CanvasScale().y;
      for (const Shown& shown : texts) {
        render::TextRequest request =
            render::TextRequestFor(*label, rect->ScreenRect().Size(), pixelsPerUnit, glm::vec3(1.0f));
        request.text = shown.text;
        // Replaces only the font size; the box, wrapping and minimum size stay as TextRequestFor
        // derived them from the label.
        if (shown.fontSize > 0.0f)
          request.pixelSize = shown.fontSize * pixelsPerUnit;
        const render::TextExtent extent = text->Measure(request);
        if (!extent.fits)
          found.push_back(
              object.Name() + ": \"" + shown.text + "\"" +
              (shown.fontSize > 0.0f ? " at " + std::to_string(std::lround(shown.fontSize)) : "") +
              " needs " + std::to_string(std::lround(extent.size.x)) + " x " +
              std::to_string(std::lround(extent.size.y)) + " px in " + std::to_string(request.box.x) + " x " +
              std::to_string(request.box.y));
      }
    });
    // One world serves all views and screens of the test, so each view is removed before the next
    // is built.
    world->DestroyImmediate(*root);
    return found;
  }

  std::unique_ptr<render::TextRasterizer> text;
};

TEST_F(ViewTextFitTest, EveryTextOfEveryViewFitsItsRectangleOnLargeAndSmallPhones) {
  ASSERT_TRUE(text);
  std::vector<fs::path> views;
  for (const auto& entry : fs::directory_iterator(fs::path(VELMORA_CONTENT_DIR) / "views"))
    if (entry.path().extension() == ".json")
      views.push_back(entry.path());
  // Directory order is unspecified; sorting gives failures a stable order.
  std::sort(views.begin(), views.end());
  ASSERT_FALSE(views.empty());
  for (const Screen& screen : kScreens)
    for (const fs::path& view : views)
      for (const std::string& overflow : Overflows(view, screen))
        ADD_FAILURE() << view.stem().string() << "/" << overflow << " on " << screen.name;
}

// The check itself: a sentence in a narrow single-line label overflows, and fits once it may shrink or
// wrap.
TEST_F(ViewTextFitTest, ALongLabelOverflowsUntilItMayShrinkOrWrap) {
  ASSERT_TRUE(text);
  render::TextRequest request;
  request.text = "Tap the button to place the figure";
  request.pixelSize = 40;
  request.box = {300, 60};
  request.wrapping = false;
  EXPECT_FALSE(text->Measure(request).fits);
  request.minPixelSize = 10;
  const render::TextExtent shrunk = text->Measure(request);
  EXPECT_TRUE(shrunk.fits);
  EXPECT_LT(shrunk.pixelSize, 40.0f);
  EXPECT_GT(shrunk.pixelSize, 10.0f) << "the largest size that fits, not the smallest";
  EXPECT_LE(shrunk.size.x, 300.5f);
  // Shrinking is switched off again, so wrapping alone has to make the text fit: the size must
  // stay 40, and a height above 80 rules out a single line.
  request.minPixelSize = 0;
  request.wrapping = true;
  request.box = {300, 200};
  const render::TextExtent wrapped = text->Measure(request);
  EXPECT_TRUE(wrapped.fits);
  EXPECT_EQ(wrapped.pixelSize, 40.0f);
  EXPECT_GT(wrapped.size.y, 80.0f) << "on several lines";
}

} // namespace
} // namespace velmora::testing
