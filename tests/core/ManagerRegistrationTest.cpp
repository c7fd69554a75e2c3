#include "ar/ARContentManager.h"
#include "records/AnalyticsManager.h"
#include "support/RecordingLog.h"
#include "support/WorldFixture.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using ManagerRegistrationTest = testing::WorldFixture;

// Only the view manager registers itself at creation, so only a second view manager removes itself;
// the others are found by their accessor on first use, and a second object of theirs is left alone.
template <class Manager>
void ExpectRegistration(engine::World& world, const testing::RecordingLog& log, bool registersAtCreation) {
  const std::string name = engine::TypeNameOf<Manager>();
  Manager& first = world.CreateObject("first " + name).AddComponent<Manager>();
  world.CreateObject("second " + name).AddComponent<Manager>();
  EXPECT_EQ(log.Contains("Another instance of " + name), registersAtCreation) << name;
  EXPECT_EQ(world.FindByName("second " + name) == nullptr, registersAtCreation) << name;
  EXPECT_EQ(&Manager::instance(), &first) << name;
  EXPECT_FALSE(Manager::isTemporaryInstance()) << name;
}

TEST_F(ManagerRegistrationTest, OnlyTheViewManagerRegistersAtCreation) {
  ExpectRegistration<ViewManager>(*world, *log, true);
  ExpectRegistration<ARContentManager>(*world, *log, false);
  ExpectRegistration<AnalyticsManager>(*world, *log, false);
}

} // namespace
} // namespace velmora
