#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIRect.h"
#include "support/AppFixture.h"
#include "ui/ViewManager.h"
#include "ui/Views.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace velmora {
namespace {

// A finger needs 48 dp (px x 160 / dpi) each way. Every view is laid out by its canvas scaler on a
// large and a small phone; each element a touch can press (a control, or anything else that takes
// downs, ups or clicks) must be at least that big on both. Runtime rows and dots come from templates
// held in controller properties: they are laid out under the view's canvas as well.
constexpr float kMinimumDp = 48.0f;

struct Phone {
  int width;
  int height;
  float dpi;
};

std::string PathFrom(const engine::SceneObject& root, const engine::SceneObject& element) {
  std::string path = element.Name();
  for (const engine::SceneObject* o = element.Parent(); o && o != &root; o = o->Parent())
    path = o->Name() + "/" + path;
  return path;
}

bool TakesPresses(const engine::SceneObject& element) {
  for (const auto& component : element.Components()) {
    const auto* handler = dynamic_cast<const engine::IPointerHandler*>(component.get());
    if (handler && (handler->HandlesPointer(engine::PointerEventKind::Click) ||
                    handler->HandlesPointer(engine::PointerEventKind::Down) ||
                    handler->HandlesPointer(engine::PointerEventKind::Up)))
      return true;
  }
  return false;
}

// The nearest rectangle: an element without its own passes its parent's through.
const engine::UIRect* RectOf(const engine::SceneObject& element) {
  for (const engine::SceneObject* o = &element; o; o = o->Parent())
    if (const auto* rect = o->GetComponent<engine::UIRect>())
      return rect;
  return nullptr;
}

// Every element under root (inactive ones too: they are shown later) that a touch presses and that is
// smaller than the minimum, as "path: w x h dp"; `measured` counts the pressable elements seen.
std::vector<std::string> TooSmall(const engine::SceneObject& root, float dpi, std::size_t& measured) {
  std::vector<std::string> found;
  std::vector<const engine::SceneObject*> pending(root.Children().begin(), root.Children().end());
  while (!pending.empty()) {
    const engine::SceneObject* element = pending.back();
    pending.pop_back();
    pending.insert(pending.end(), element->Children().begin(), element->Children().end());
    if (!TakesPresses(*element))
      continue;
    ++measured;
    const engine::UIRect* rect = RectOf(*element);
    const glm::vec2 px = rect ? rect->ScreenRect().Size() : glm::vec2(0.0f);
    const glm::vec2 dp = px * 160.0f / dpi;
    if (dp.x < kMinimumDp || dp.y < kMinimumDp) {
      std::ostringstream line;
      line << PathFrom(root, *element) << ": " << std::fixed << std::setprecision(1) << dp.x << " x " << dp.y
           << " dp";
      found.push_back(line.str());
    }
  }
  return found;
}

// The templates a view's components carry as properties (list rows, progress dots), in file order.
void CollectPrefabs(const nlohmann::json& node,
                    std::vector<std::pair<std::string, nlohmann::json>>& prefabs) {
  for (const auto& component : node.value("components", nlohmann::json::array()))
    for (const auto& [key, value] : component.items())
      if (value.is_object() && value.contains("components") && value.contains("name"))
        prefabs.emplace_back(key, value);
  for (const auto& child : node.value("children", nlohmann::json::array()))
    CollectPrefabs(child, prefabs);
}

// A root with the view's canvas and scaler (and nothing else) around one prefab.
nlohmann::json BareCanvas(const nlohmann::json& view, const nlohmann::json& prefab) {
  nlohmann::json components = nlohmann::json::array();
  for (const auto& component : view.at("components")) {
    const std::string type = component.value("type", std::string());
    if (type == "Canvas" || type == "CanvasScaler" || type == "UIRect")
      components.push_back(component);
  }
  return {{"name", view.value("name", std::string()) + "Canvas"},
          {"components", components},
          {"children", nlohmann::json::array({prefab})}};
}

class TouchTargetTest : public testing::AppFixture, public ::testing::WithParamInterface<Phone> {
protected:
  void SetUp() override {
    sim::DeviceConfig config;
    config.screenWidth = GetParam().width;
    config.screenHeight = GetParam().height;
    config.dpi = GetParam().dpi;
    Launch(config);
    world->Step();
  }

  // Lays the template out and reports each element too small, prefixed with `label`. The first frame
  // builds what is built at run time (progress dots); a second later the tweens that size controls (a
  // chosen tool shrinks) have ended, unless the view has closed itself by then (a card with no monument).
  void Check(const engine::Template& source, const std::string& label) {
    engine::Ref<engine::SceneObject> root = world->Instantiate(source);
    ASSERT_TRUE(root) << label << ": the template builds nothing";
    world->StepFrames(2);
    ASSERT_TRUE(root) << label << ": closed itself on its first frame";
    std::size_t seen = 0;
    std::vector<std::string> small = TooSmall(*root, GetParam().dpi, seen);
    world->StepFrames(60);
    if (root) {
      seen = 0;
      small = TooSmall(*root, GetParam().dpi, seen);
    }
    measured += seen;
    for (const std::string& element : small)
      ADD_FAILURE() << label << "/" << element << " on " << GetParam().width << " x " << GetParam().height
                    << " at " << GetParam().dpi << " dpi; a touch needs " << kMinimumDp << " dp each way";
    if (!root)
      return;
    world->Destroy(*root);
    world->Step();
  }

  std::size_t measured = 0; // pressable elements laid out (a check that finds none proves nothing)
};

TEST_P(TouchTargetTest, EveryPressableElementOfEveryViewIsAFingerWide) {
  const Views& views = ViewManager::instance().ViewPrefabs;
  for (Views::Id id : Views::All()) {
    const std::string name(Views::PropertyName(id));
    SCOPED_TRACE(name);
    Check(views.Get(id), name);

    std::ifstream file(std::string(VELMORA_CONTENT_DIR) + "/views/" + name + ".json");
    ASSERT_TRUE(file) << name;
    const nlohmann::json data = nlohmann::json::parse(file);
    std::vector<std::pair<std::string, nlohmann::json>> prefabs;
    CollectPrefabs(data, prefabs);
    for (const auto& [key, prefab] : prefabs) {
      // Under a bare canvas of the view's own scaler: the view's controller would run again otherwise.
      Check(engine::Template::FromJson(BareCanvas(data, prefab)), name + " (template " + key + ")");
    }
  }
  // The cloud-anchor set-up's screens are no view of the view manager: the scene builds them below the
  // mode's own root.
  std::string why;
  const engine::Template setUp =
      engine::Template::FromFile(std::string(VELMORA_CONTENT_DIR) + "/views/CloudAnchorSetup.json", &why);
  ASSERT_FALSE(setUp.Empty()) << why;
  Check(setUp, "CloudAnchorSetup");
  EXPECT_GT(measured, 100u);
}

INSTANTIATE_TEST_SUITE_P(Phones, TouchTargetTest,
                         ::testing::Values(Phone{1080, 2400, 420.0f}, Phone{720, 1520, 320.0f}),
                         [](const ::testing::TestParamInfo<Phone>& phone) {
                           return std::to_string(phone.param.width) + "x" +
                                  std::to_string(phone.param.height) + "at" +
                                  std::to_string(static_cast<int>(phone.param.dpi)) + "dpi";
                         });

} // namespace
} // namespace velmora
