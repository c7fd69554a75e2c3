/*
 * Checks how the single manager of a type is found, created and initialised, both for managers
 * that register when their component is created and for ones that wait until the accessor is first
 * used. The accessor takes no world, so an instance left from one world could leak into the next;
 * quitting and opening a second world are tested for that reason. SingletonObject types come last,
 * with the parent object they share.
 */
#include "core/MonoSingleton.h"
#include "core/SingletonObject.h"
#include "support/WorldFixture.h"

namespace velmora {
namespace {

// A manager with the base registration, and one that registers lazily (its own creation step).
struct SelfRegistering : MonoSingleton<SelfRegistering> {
  int inits = 0;
  void Init() override { ++inits; }
};
struct Lazy : MonoSingleton<Lazy> {
  int inits = 0;
  void Init() override { ++inits; }

protected:
  // The empty override drops the registration the base does at creation, so adding the component
  // leaves Init waiting until instance() is first called.
  void OnCreated() override {}
};
struct Pooled : SingletonObject<Pooled> {};
struct OtherPooled : SingletonObject<OtherPooled> {};

using MonoSingletonTest = testing::WorldFixture;

TEST_F(MonoSingletonTest, MissingInstanceIsCreatedAsATemporaryOneAndInitialisedOnce) {
  Lazy& first = Lazy::instance();
  Lazy& second = Lazy::instance();
  EXPECT_EQ(&first, &second);
  EXPECT_TRUE(Lazy::isTemporaryInstance());
  EXPECT_EQ(first.inits, 1);
  EXPECT_EQ(first.Object().Name(), "Temp Instance of velmora::(anonymous namespace)::Lazy");
  EXPECT_TRUE(
      log->Contains("No instance of velmora::(anonymous namespace)::Lazy, a temporary one is created."));
}

TEST_F(MonoSingletonTest, LazyManagerIsFoundInTheSceneOnFirstUse) {
  Lazy& placed = world->CreateObject("Lazy").AddComponent<Lazy>();
  EXPECT_EQ(&Lazy::instance(), &placed);
  EXPECT_FALSE(Lazy::isTemporaryInstance());
  EXPECT_EQ(placed.inits, 1);
}

TEST_F(MonoSingletonTest, SecondSelfRegisteringInstanceDestroysItselfAtCreation) {
  SelfRegistering& first = world->CreateObject("first").AddComponent<SelfRegistering>();
  EXPECT_EQ(first.inits, 1); // registered and initialised at creation
  world->CreateObject("second").AddComponent<SelfRegistering>();
  EXPECT_TRUE(log->Contains("Another instance of velmora::(anonymous namespace)::SelfRegistering is already "
                            "exist! Destroying self..."));
  EXPECT_EQ(world->FindByName("second"), nullptr);
  EXPECT_EQ(&SelfRegistering::instance(), &first);
  // A rejected duplicate leaves the registered instance as it was, without a second Init.
  EXPECT_EQ(first.inits, 1);
}

// The quit step forgets the instance although it still exists: a new one then registers instead of
// destroying itself, and the accessor hands it out.
TEST_F(MonoSingletonTest, AfterQuitTheAccessorSearchesTheSceneAgain) {
  world->CreateObject("first").AddComponent<SelfRegistering>();
  world->Quit();
  SelfRegistering& replacement = world->CreateObject("replacement").AddComponent<SelfRegistering>();
  EXPECT_NE(world->FindByName("replacement"), nullptr);
  EXPECT_FALSE(log->Contains("Another instance"));
  EXPECT_EQ(&SelfRegistering::instance(), &replacement);
  EXPECT_NE(world->FindByName("first"), nullptr) << "the first instance was not destroyed: only forgotten";
}

TEST_F(MonoSingletonTest, EachWorldStartsWithFreshManagers) {
  Lazy& inFirstWorld = Lazy::instance();
  (void)inFirstWorld;
  // The fixture's world still exists here, yet the accessor now follows the newer one. It makes
  // another temporary manager there, whose count is 1 because it is a new object.
  engine::World second(platform::Services{});
  EXPECT_EQ(Lazy::instance().inits, 1);
  EXPECT_EQ(&Lazy::instance().GetWorld(), &second);
}

TEST_F(MonoSingletonTest, SingletonObjectsShareOneContainerWithAChildPerType) {
  Pooled& pooled = Pooled::instance();
  // The accessor has already created the Pooled object, so this call adds nothing and the
  // container ends with two children, not three.
  Pooled::EnsureExists();
  OtherPooled::EnsureExists();
  EXPECT_EQ(&Pooled::instance(), &pooled);
  engine::SceneObject* container = world->FindByName("SingletonContainer");
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->Children().size(), 2u);
  EXPECT_EQ(pooled.Object().Parent(), container);
  EXPECT_EQ(world->FindAllWithTag("Untagged").size(), 3u); // the container and its two children only
}

} // namespace
} // namespace velmora
