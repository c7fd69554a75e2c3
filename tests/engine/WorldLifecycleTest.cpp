/*
 * Steps a World frame by frame and checks when components hear of their creation, enabling, frames
 * and destruction, and how lookups, active state and poses follow changes of the scene. Many tests
 * attach Recorder components that append to one journal in the fixture and then compare the whole
 * journal, which checks the order of the calls as well as the calls. Creation, enabling and
 * SetActive take effect inside the call itself, while first frames, frame calls and deferred
 * destruction wait for World::Step. Tests that care only about later calls clear the journal after
 * the setup.
 */
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "support/WorldFixture.h"

#include <string>
#include <vector>

namespace velmora::engine {
namespace {

using testing::WorldFixture;

// Writes every lifecycle call to a shared journal as "<name>.<step>".
class Recorder : public Component {
public:
  Recorder(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

protected:
  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnFirstFrame() override { Note("first"); }
  void OnFrame() override { Note("frame"); }
  void OnDisabled() override { Note("disabled"); }
  void OnDestroyed() override { Note("destroyed"); }
  // The flag becomes two different step names, so a journal comparison also catches a wrong value,
  // not just a missing call.
  void OnFocusChanged(bool focus) override { Note(focus ? "focus" : "blur"); }
  void OnQuit() override { Note("quit"); }

private:
  void Note(const char* step) { journal_.push_back(name_ + "." + step); }
  std::vector<std::string>& journal_;
  std::string name_;
};

// The journal is a member of the derived class and would be destroyed before the world held by the
// base. Ending the world in this destructor lets the last OnDisabled and OnDestroyed calls write
// to a vector that still exists.
class LifecycleTest : public WorldFixture {
protected:
  // The recorders write to this journal until the world ends them.
  ~LifecycleTest() override { world.reset(); }
  std::vector<std::string> journal;
};

TEST_F(LifecycleTest, CreationStepsAllRunBeforeAnyFirstFrameThenFramesInCreationOrder) {
  // AddComponent runs created and enabled before it returns, so both entries of "a" precede those
  // of "b". The first Step then makes a full pass of first-frame calls before its pass of frame
  // calls; the second Step adds frame calls alone.
  world->CreateObject("a").AddComponent<Recorder>(journal, "a");
  world->CreateObject("b").AddComponent<Recorder>(journal, "b");
  world->Step();
  world->Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.created", "a.enabled", "b.created", "b.enabled", "a.first",
                                               "b.first", "a.frame", "b.frame", "a.frame", "b.frame"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringFrameStartsNextFrame) {
  struct Spawner : Component {
    std::vector<std::string>* journal = nullptr;
    bool done = false;
    void OnFrame() override {
      // Without this guard each later frame would create another "late" object and the second
      // comparison would fail.
      if (done)
        return;
      done = true;
      GetWorld().CreateObject("late").AddComponent<Recorder>(*journal, "late");
    }
  };
  // The pointer can be set after AddComponent because OnFrame, its one reader, does not run before
  // the next Step.
  world->CreateObject("spawner").AddComponent<Spawner>().journal = &journal;
  world->Step();
  // The new component was created and enabled inside the running frame, but that frame gives it
  // neither a first-frame nor a frame call.
  EXPECT_EQ(journal, (std::vector<std::string>{"late.created", "late.enabled"}));
  world->Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"late.created", "late.enabled", "late.first", "late.frame"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndLookupsFindTheObjectUntilThen) {
  SceneObject& parent = world->CreateObject("parent");
  SceneObject& child = world->CreateObject("child", &parent);
  child.AddComponent<Recorder>(journal, "child");
  Ref<SceneObject> childRef(&child);
  world->Step();
  journal.clear();

  // Only the parent is named, yet the child goes with it. Until the Step, both remain reachable by
  // name and by path, and no callback has run.
  world->Destroy(parent);
  EXPECT_EQ(world->FindByName("child"), &child);
  EXPECT_NE(parent.FindChild("child"), nullptr);
  EXPECT_TRUE(childRef);
  EXPECT_TRUE(journal.empty());

  world->Step();
  // The doomed child still gets the frame call of this Step; disabling and destruction follow at
  // its end, in that order.
  EXPECT_EQ(journal, (std::vector<std::string>{"child.frame", "child.disabled", "child.destroyed"}));
  EXPECT_EQ(world->FindByName("child"), nullptr);
  EXPECT_EQ(world->FindByName("parent"), nullptr);
  EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, DestroyImmediateEndsAtOnceAndIsNoLongerFound) {
  SceneObject& object = world->CreateObject("dup");
  object.AddComponent<Recorder>(journal, "dup");
  world->DestroyImmediate(object);
  // All four entries are there without a Step: a component that was enabled is disabled before it
  // is destroyed, even on the immediate path.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"dup.created", "dup.enabled", "dup.disabled", "dup.destroyed"}));
  EXPECT_EQ(world->FindByName("dup"), nullptr);
  world->Step(); // frees it; no further calls
  EXPECT_EQ(journal.size(), 4u);
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndAnInactiveComponentStartsOnceActive) {
  SceneObject& root = world->CreateObject("root");
  SceneObject& leaf = world->CreateObject("leaf", &root);
  root.SetActive(false);
  // Added under an inactive root, the component is created but not enabled, and the Step below
  // gives it no frame.
  leaf.AddComponent<Recorder>(journal, "leaf");
  world->Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"leaf.created"}));
  // Lookups by name skip objects that are inactive in the hierarchy unless the second argument is
  // true. The leaf's own flag was never cleared; the root alone hides it.
  EXPECT_EQ(world->FindByName("leaf"), nullptr);
  EXPECT_EQ(world->FindByName("leaf", true), &leaf);

  root.SetActive(true);
  world->Step();
  // Disabling happens within SetActive, so "leaf.disabled" is in the journal with no further Step.
  root.SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"leaf.created", "leaf.enabled", "leaf.first", "leaf.frame",
                                               "leaf.disabled"}));
}

// The active state is cached per object; every change of an ancestor or of the parent chain must reach it.
TEST_F(LifecycleTest, ActiveInHierarchyFollowsAncestorsReparentingAndDestruction) {
  SceneObject& a = world->CreateObject("a");
  SceneObject& b = world->CreateObject("b", &a);
  SceneObject& c = world->CreateObject("c", &b);
  SceneObject& other = world->CreateObject("other");
  other.SetActive(false);
  EXPECT_TRUE(c.ActiveInHierarchy());

  a.SetActive(false);
  EXPECT_FALSE(b.ActiveInHierarchy());
  EXPECT_FALSE(c.ActiveInHierarchy());
  c.SetParent(nullptr); // out from under the inactive ancestor
  EXPECT_TRUE(c.ActiveInHierarchy());
  c.SetParent(&other);
  EXPECT_FALSE(c.ActiveInHierarchy());
  other.SetActive(true);
  EXPECT_TRUE(c.ActiveInHierarchy());
  b.SetParent(&c); // out of the inactive a, under c
  EXPECT_TRUE(b.ActiveInHierarchy());
  // Now b is off by its own flag while its ancestors other and c are on. Setting c active again
  // must not switch b back on.
  b.SetActive(false);
  c.SetActive(true);
  EXPECT_FALSE(b.ActiveInHierarchy());
  b.SetActive(true);

  // Made under an inactive parent, an object starts inactive in the hierarchy.
  SceneObject& late = world->CreateObject("late", &a);
  EXPECT_FALSE(late.ActiveInHierarchy());

  // The chain is other, c, b, so destroying the top makes all three inactive at once. The
  // references can still be read here because no Step has run since to free the objects.
  world->DestroyImmediate(other);
  EXPECT_FALSE(other.ActiveInHierarchy());
  EXPECT_FALSE(c.ActiveInHierarchy());
  EXPECT_FALSE(b.ActiveInHierarchy());
}

// A component enabled by an ancestor's SetActive already sees its whole subtree active.
TEST_F(LifecycleTest, EnablingCallbacksReadTheNewStateOfTheWholeSubtree) {
  struct Probe : Component {
    SceneObject* watched = nullptr;
    std::vector<bool> seen;
    void OnEnabled() override { seen.push_back(watched->ActiveInHierarchy()); }
  };
  SceneObject& root = world->CreateObject("root");
  SceneObject& deep = world->CreateObject("deep", &world->CreateObject("mid", &root));
  root.SetActive(false);
  // The root is inactive at this point, so OnEnabled does not run yet. That leaves time to set
  // watched, which the callback dereferences without a null check.
  Probe& probe = root.AddComponent<Probe>();
  probe.watched = &deep;
  root.SetActive(true);
  // A single true means one enabling call, made after the new state had reached "deep", two levels
  // below.
  EXPECT_EQ(probe.seen, std::vector<bool>{true});
}

TEST_F(LifecycleTest, FocusAndQuitReachEveryLiveComponent) {
  world->CreateObject("a").AddComponent<Recorder>(journal, "a");
  // Drops "a.created" and "a.enabled". No Step runs in this test, so the notifications reach a
  // component that has not had its first frame.
  journal.clear();
  world->NotifyFocus(false);
  world->NotifyFocus(true);
  world->Quit();
  world->Quit();
  // The second Quit adds no entry: components are told once.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.blur", "a.focus", "a.quit"}));
}

TEST_F(LifecycleTest, LookupsByTypeNameAndTagInChildrenAndParents) {
  struct Marker : Component {};
  SceneObject& root = world->CreateObject("root");
  SceneObject& mid = world->CreateObject("mid", &root);
  SceneObject& leaf = world->CreateObject("leaf", &mid);
  leaf.SetTag("Monument");
  Marker& marker = leaf.AddComponent<Marker>();
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), &marker);
  // The search upwards begins at the object itself, so the leaf finds its own marker.
  EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &marker);
  // FindChild follows a path from the direct children, so a bare "leaf" two levels down gives
  // null, while FindDescendant searches deeper levels.
  EXPECT_EQ(root.FindChild("mid/leaf"), &leaf);
  EXPECT_EQ(root.FindChild("leaf"), nullptr);
  EXPECT_EQ(root.FindDescendant("leaf"), &leaf);
  EXPECT_EQ(world->FindWithTag("Monument"), &leaf);
  EXPECT_EQ(world->FindObjectOfType<Marker>(), &marker);

  // The leaf stays active by its own flag but is hidden through mid, which is enough to drop its
  // marker from searches that leave out inactive objects.
  mid.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &marker);
  EXPECT_EQ(world->FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(world->FindObjectOfType<Marker>(true), &marker);
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPose) {
  SceneObject& parent = world->CreateObject("parent");
  parent.GetTransform().SetPosition({1, 2, 3});
  parent.GetTransform().SetEulerAngles({0, 90, 0});
  SceneObject& child = world->CreateObject("child");
  child.GetTransform().SetPosition({1, 2, 4});
  child.SetParent(&parent);
  const glm::vec3 p = child.GetTransform().Position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.z, 4, 1e-5);
  // One metre ahead of the parent, whose forward (+Z) turned to +X.
  EXPECT_NEAR(child.GetTransform().LocalPosition().x, -1, 1e-5);
}

TEST(TransformEuler, YawTurnsRightAndPositivePitchLooksDown) {
  platform::Services services;
  World world(std::move(services));
  Transform& t = world.CreateObject("camera").GetTransform();
  t.SetEulerAngles({0, 90, 0});
  EXPECT_NEAR(t.Forward().x, 1, 1e-5);
  t.SetEulerAngles({30, 0, 0});
  // A pitch of 30 degrees gives forward.y = -sin(30) = -0.5, just under the bound.
  EXPECT_LT(t.Forward().y, -0.49f);
  t.SetEulerAngles({10, 200, 5});
  const glm::vec3 e = t.EulerAngles();
  EXPECT_NEAR(e.x, 10, 1e-3);
  // The yaw comes back as 200, not as the equal angle -160.
  EXPECT_NEAR(e.y, 200, 1e-3);
  EXPECT_NEAR(e.z, 5, 1e-3);
}

// Searches by type are kept between frames: every change of the scene must show in the next search.
TEST_F(LifecycleTest, SearchesByTypeFollowEveryChangeOfTheScene) {
  struct Marker : Component {};
  // Searches anew at each call and returns names in the order found, so the comparisons below also
  // fix the order.
  const auto names = [this](bool includeInactive) {
    std::vector<std::string> found;
    for (const Marker* marker : world->FindObjectsOfType<Marker>(includeInactive))
      found.push_back(marker->Object().Name());
    return found;
  };
  SceneObject& a = world->CreateObject("a");
  a.AddComponent<Marker>();
  EXPECT_EQ(names(false), std::vector<std::string>{"a"});

  SceneObject& parent = world->CreateObject("parent");
  SceneObject& b = world->CreateObject("b", &parent);
  b.AddComponent<Marker>();
  EXPECT_EQ(names(false), (std::vector<std::string>{"a", "b"}));

  parent.SetActive(false); // b goes inactive through its parent
  EXPECT_EQ(names(false), std::vector<std::string>{"a"});
  EXPECT_EQ(names(true), (std::vector<std::string>{"a", "b"}));
  b.SetParent(nullptr, false); // and comes back without it
  EXPECT_EQ(names(false), (std::vector<std::string>{"a", "b"}));

  world->Destroy(a); // found until the end of the frame, gone after it
  EXPECT_EQ(names(false), (std::vector<std::string>{"a", "b"}));
  world->Step();
  EXPECT_EQ(names(false), std::vector<std::string>{"b"});
  // Destroys the component and leaves object b alive. The search that includes inactive objects
  // must be empty too, which shows the marker is gone and not merely hidden.
  world->Destroy(*b.GetComponent<Marker>());
  world->Step();
  EXPECT_TRUE(names(true).empty());
}

} // namespace
} // namespace velmora::engine
