/*
 * Covers how long a subscription lives and what an event does when its list of callbacks changes
 * while it is being invoked. A subscription can belong to a scene object, to a component or to
 * nobody; it ends with its owner, through its handle or by unsubscribing the owner. The later
 * tests change the event from inside its own callbacks, where the order of the recorded calls
 * shows which changes take effect at once.
 */
#include "engine/Event.h"
#include "engine/SceneObject.h"
#include "support/WorldFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace velmora::engine {
namespace {

using EventTest = testing::WorldFixture;

struct Listener : Component {};

TEST_F(EventTest, CallbacksRunInSubscriptionOrderWithTheArguments) {
  Event<int, const std::string&> changed;
  std::vector<std::string> calls;
  SceneObject& object = world->CreateObject("view");
  changed.Subscribe(object,
                    [&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
  changed.Subscribe([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
  changed.Invoke(7, "x");
  changed(8, "y");
  EXPECT_EQ(calls, (std::vector<std::string>{"a7x", "b7x", "a8y", "b8y"}));
  EXPECT_EQ(changed.Count(), 2u);
}

TEST_F(EventTest, SubscriptionEndsWhenTheSubscriberIsDestroyed) {
  Event<> announced;
  SceneObject& view = world->CreateObject("view");
  Listener& listener = view.AddComponent<Listener>();
  SceneObject& survivor = world->CreateObject("survivor");
  int viewCalls = 0, componentCalls = 0, survivorCalls = 0;
  announced.Subscribe(view, [&] { ++viewCalls; });
  // The component is owned by the view object, so destroying the view has to end this subscription
  // too, although it was made for the component.
  Subscription handle = announced.Subscribe(&listener, [&] { ++componentCalls; });
  announced.Subscribe(survivor, [&] { ++survivorCalls; });

  world->Destroy(view);
  announced.Invoke(); // destruction waits for the end of the frame: still subscribed
  world->Step();
  announced.Invoke();
  EXPECT_EQ(viewCalls, 1);
  EXPECT_EQ(componentCalls, 1);
  EXPECT_EQ(survivorCalls, 2);
  EXPECT_FALSE(handle.Active());
  EXPECT_EQ(announced.Count(), 1u);
}

TEST_F(EventTest, ResetOrUnsubscribeEndsASubscriptionButDroppingTheHandleDoesNot) {
  Event<> announced;
  SceneObject& a = world->CreateObject("a");
  SceneObject& b = world->CreateObject("b");
  int calls = 0, kept = 0, bCalls = 0;
  Subscription handle = announced.Subscribe(a, [&] { ++calls; });
  {
    announced.Subscribe([&] { ++kept; });
  } // handle dropped at once
  announced.Subscribe(b, [&] { ++bCalls; });
  announced.Subscribe(b, [&] { ++bCalls; });
  // Copies of a handle refer to the same subscription, so resetting the copy also makes the
  // original inactive.
  Subscription copy = handle;
  copy.Reset();
  EXPECT_FALSE(handle.Active());
  // Ends both subscriptions of b in one call. The ownerless one stays, which leaves a count of 1.
  announced.Unsubscribe(b);
  announced.Invoke();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(bCalls, 0);
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(announced.Count(), 1u);
}

TEST_F(EventTest, UnsubscribingDuringInvokeStopsLaterCallsAndNewSubscribersWaitForTheNextInvoke) {
  Event<> announced;
  std::vector<std::string> calls;
  Subscription second;
  Subscription self;
  // The handle is captured by reference because it is assigned only after Subscribe returns; a
  // copy taken by the lambda would still be empty.
  self = announced.Subscribe([&] {
    calls.push_back("self");
    self.Reset(); // unsubscribes itself while running
  });
  announced.Subscribe([&] {
    calls.push_back("first");
    second.Reset();
    announced.Subscribe([&] { calls.push_back("late"); });
  });
  second = announced.Subscribe([&] { calls.push_back("second"); });
  announced.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "first"}));
  calls.clear();
  // This run adds another "late" callback, which again waits for the next invoke, so just the one
  // from the first run is heard.
  announced.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST_F(EventTest, NestedInvokeAndDestroyingTheEventInsideACallbackAreSafe) {
  auto announced = std::make_unique<Event<int>>();
  std::vector<int> calls;
  // Depth 0 records 0 and starts the nested call, which records 1, 11 and 21. Back in the outer
  // call the second callback records 10 and destroys the event, so 20 is not recorded.
  announced->Subscribe([&](int depth) {
    calls.push_back(depth);
    if (depth == 0)
      announced->Invoke(1);
  });
  announced->Subscribe([&](int depth) {
    calls.push_back(10 + depth);
    if (depth == 0)
      announced.reset();
  });
  announced->Subscribe([&](int depth) { calls.push_back(20 + depth); });
  announced->Invoke(0);
  // The nested call reached everyone; the outer one stopped once the event was gone.
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 11, 21, 10}));
}

TEST_F(EventTest, MissingSubscriberOrCallbackSubscribesNothing) {
  Event<> announced;
  const Listener* none = nullptr;
  int calls = 0;
  EXPECT_FALSE(announced.Subscribe(none, [&] { ++calls; }).Active());
  EXPECT_FALSE(announced.Subscribe(std::function<void()>{}).Active());
  announced.Invoke();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(announced.Count(), 0u);
}

} // namespace
} // namespace velmora::engine
