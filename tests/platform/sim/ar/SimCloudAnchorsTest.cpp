/*
 * Checks the simulated cloud anchor service from mapping a place, through hosting an anchor there,
 * to resolving it in a later launch. A Launch bundles the service with its own log, clock, network
 * and AR session, and launches given the same folder share the anchor store on disk, which is how
 * a hosted id carries over. Tests walk the phone round one place, ask for the map quality so that
 * mapping begins, then host or resolve and look at what the callback received. With no dispatcher
 * set, a request that has nothing to wait for is answered inside the call, so many tests assert on
 * the answer right away.
 */
#include "platform/sim/ar/SimCloudAnchors.h"

#include "platform/Random.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimNetwork.h"
#include "platform/sim/ar/SimARProvider.h"
#include "support/QueueDispatcher.h"
#include "support/RecordingLog.h"
#include "support/TempFolder.h"

#include <glm/gtc/quaternion.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace velmora::sim {
namespace {

using platform::CloudAnchorResult;
using platform::CloudAnchorState;
using platform::FeatureMapQuality;
using platform::Pose;
using ::testing::HasSubstr;
using namespace std::chrono_literals;

// The exhibit: a pedestal top 0.9 m high, 3 m in front of where the phone starts.
constexpr glm::vec3 kPlace{0.0f, 0.9f, 3.0f};
// A fixed midnight in UTC, so expiry depends on the offsets the tests add and not on the machine's
// clock.
const std::chrono::system_clock::time_point kStart = std::chrono::sys_days{std::chrono::year{2026} / 12 / 23};

// The phone at eye height (1.4 m), `distance` from the place horizontally, at `azimuth` degrees around it
// (0: on the +Z side, 90: on the +X side), looking at it.
Pose Around(float azimuth, float distance = 1.0f, float height = 1.4f) {
  // With the defaults, azimuth 90 gives sin 1 and cos 0, so the phone stands at (1, 1.4, 3).
  // `distance` is horizontal: the camera itself is then sqrt(1 + 0.25), about 1.12 m, from the
  // place.
  const float a = glm::radians(azimuth);
  const glm::vec3 position =
      kPlace + glm::vec3(distance * std::sin(a), height - kPlace.y, distance * std::cos(a));
  // The view direction must not run parallel to the up vector, so `distance` has to stay above
  // zero. The left-handed variant makes +Z the forward axis.
  return {position, glm::quatLookAtLH(glm::normalize(kPlace - position), glm::vec3(0, 1, 0))};
}

// Half a turn about Y at the origin points forward along -Z, while the place lies 3 m along +Z.
Pose LookingAway() { return {{0.0f, 1.4f, 0.0f}, glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0))}; }

// A missing file reads as an empty string, so a comparison with the expected text fails as an
// ordinary expectation.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One launch of the installation in `folder`: its AR session over a room with a floor, and its cloud
// anchors, created at `start` on the device's clock.
struct Launch {
  Launch(const std::filesystem::path& folder, std::chrono::system_clock::time_point start = kStart,
         SimCloudAnchors::Answers answers = {})
      : clock(60, start), ar(Room(), SimARSettings{}),
        anchors(folder, &log, random, clock, &network, answers) {
    // Requests need both steps: with the session disabled or no provider set, the service refuses
    // them by returning false.
    ar.SetSessionEnabled(true);
    anchors.SetProvider(&ar);
  }

  // Static, because the constructor calls it in the initializer list, before the members are
  // built.
  static SimWorld Room() {
    SimWorld world;
    SimSurface floor;
    floor.name = "Floor";
    floor.kind = "floor";
    floor.size = {10, 10};
    world.AddSurface(floor);
    return world;
  }

  // The phone at `pose` for `count` frames.
  void Frames(int count, std::optional<Pose> pose = std::nullopt) {
    // Without a pose the camera stays where the last call left it.
    if (pose)
      ar.SetCameraPose(*pose);
    // The counter runs on across calls, so timestamps keep rising from 1/60 s; 60 frames make one
    // second.
    for (int i = 0; i < count; ++i)
      ar.Update(static_cast<double>(++frame) / 60.0);
  }
  // The phone moves to each pose for a frame and asks the quality there, as the hosting view does.
  FeatureMapQuality WalkAndEstimate(std::initializer_list<Pose> poses) {
    // The answer at the last pose is the one returned, since viewpoints add up along the walk. An
    // empty list gives Insufficient.
    FeatureMapQuality quality = FeatureMapQuality::Insufficient;
    for (const Pose& pose : poses) {
      Frames(1, pose);
      quality = anchors.EstimateFeatureMapQualityForHosting(ar.CameraPose(), kPlace);
    }
    return quality;
  }
  // Maps the place well (eight sides, near and far) and hosts an anchor there; the answer.
  std::optional<CloudAnchorResult> HostMapped(int lifetimeDays = 1, Pose anchor = {kPlace, {1, 0, 0, 0}}) {
    // Five azimuths 45 degrees apart, then the last one again from 2 m. The quality test expects
    // Good for such a mix of five sides and two distances.
    WalkAndEstimate({Around(5), Around(50), Around(95), Around(140), Around(185), Around(185, 2.0f)});
    std::optional<CloudAnchorResult> result;
    // The callback writes to a local of this method, so the answer must come before the return.
    // Use this helper only while the network is reachable and no dispatcher is set.
    EXPECT_TRUE(
        anchors.HostCloudAnchor(anchor, lifetimeDays, [&](const CloudAnchorResult& r) { result = r; }));
    return result;
  }

  // The declaration order matters: `anchors` is built from the log, random, clock and network, so
  // it comes after them. Being last, it is also destroyed first, while they and `ar` still exist.
  testing::RecordingLog log;
  // Each launch starts from the same seed and so draws the same sequence, which lets a test
  // provoke a repeated id.
  platform::Random random{1};
  SimClock clock;
  SimNetwork network{true};
  SimARProvider ar;
  SimCloudAnchors anchors;
  std::int64_t frame = 0;
};

class SimCloudAnchorsTest : public ::testing::Test {
protected:
  // GoogleTest builds a new fixture for each test, so tests do not see each other's stores, while
  // the launches within one test share this folder.
  testing::TempFolder folder;
};

TEST_F(SimCloudAnchorsTest, AHostedAnchorResolvesInALaterLaunchAtTheSamePose) {
  // Shifted by 13 mm and -7 mm and turned by 0.7 rad, so returning the mapped place itself or an
  // identity rotation would not pass.
  const Pose hostedPose{kPlace + glm::vec3(0.013f, 0.0f, -0.007f), glm::angleAxis(0.7f, glm::vec3(0, 1, 0))};
  std::string id;
  {
    // The block destroys this launch before the next one starts; what is left is the id and the
    // files in the folder.
    Launch first(folder.Path());
    const auto hosted = first.HostMapped(30, hostedPose);
    ASSERT_TRUE(hosted);
    ASSERT_EQ(hosted->state, CloudAnchorState::Success) << hosted->response;
    id = hosted->cloudAnchorId;
    EXPECT_THAT(id, ::testing::MatchesRegex("ca-[0-9a-f]{16}"));
  }
  Launch second(folder.Path(), kStart + 2h);
  ASSERT_EQ(second.anchors.Store().Anchors().size(), 1u);
  std::optional<CloudAnchorResult> resolved;
  // The phone must see the place before the request, or the answer would wait for a later frame
  // and the assertion below would fail.
  second.Frames(1, Around(200, 1.5f));
  ASSERT_TRUE(second.anchors.ResolveCloudAnchor(id, [&](const CloudAnchorResult& r) { resolved = r; }));
  ASSERT_TRUE(resolved);
  EXPECT_EQ(resolved->state, CloudAnchorState::Success);
  EXPECT_EQ(resolved->cloudAnchorId, id);
  EXPECT_LT(glm::distance(resolved->pose.position, hostedPose.position), 1e-5f);
  // A quaternion and its negation are the same rotation, so the dot product is compared by its
  // absolute value.
  EXPECT_GT(std::abs(glm::dot(resolved->pose.rotation, hostedPose.rotation)), 1.0f - 1e-6f);

  // The same seed draws the same ids again: a new anchor of the later launch still gets its own.
  const auto again = second.HostMapped();
  ASSERT_TRUE(again);
  EXPECT_NE(again->cloudAnchorId, id);
  EXPECT_EQ(second.anchors.Store().Anchors().size(), 2u);
}

TEST_F(SimCloudAnchorsTest, ResolvingWaitsUntilTheCameraSeesThePlace) {
  Launch first(folder.Path());
  const std::string id = first.HostMapped()->cloudAnchorId;

  Launch second(folder.Path());
  second.Frames(1, LookingAway());
  std::optional<CloudAnchorResult> resolved;
  ASSERT_TRUE(second.anchors.ResolveCloudAnchor(id, [&](const CloudAnchorResult& r) { resolved = r; }));
  second.Frames(30);
  EXPECT_FALSE(resolved) << "looking away";
  second.Frames(30, Around(0, 6.0f));
  EXPECT_FALSE(resolved) << "in view but 6 m away";
  second.Frames(30, Around(0, 0.1f, 1.0f));
  EXPECT_FALSE(resolved) << "in view but 10 cm away";
  // The next pose is one that would resolve, at 1.5 m and facing the place, so lost tracking is
  // the one thing left that holds the answer back.
  second.ar.SetNotTracking(platform::NotTrackingReason::ExcessiveMotion);
  second.Frames(30, Around(0, 1.5f));
  EXPECT_FALSE(resolved) << "in view, but the camera does not track";
  EXPECT_EQ(second.anchors.Unanswered(), 1u);

  second.ar.SetNotTracking(platform::NotTrackingReason::None);
  // No pose is given: the camera is still at 1.5 m, and the first tracked frame is enough to
  // answer the waiting request.
  second.Frames(1);
  ASSERT_TRUE(resolved);
  EXPECT_EQ(resolved->state, CloudAnchorState::Success);
  EXPECT_EQ(second.anchors.Unanswered(), 0u);
}

TEST_F(SimCloudAnchorsTest, QualityRisesWithViewpointsFromMoreSidesAndDistances) {
  // Azimuths 10 to 40 count as one side, and adding 60, then 100, makes two, then three, which is
  // where Sufficient begins. Good needs more sides and a second distance as well; the first case
  // shows that a second distance does not make up for missing sides. The views from above are 0.2
  // m beside and 1.1 m over the place, so sqrt(0.04 + 1.21) is the same 1.12 m as a default view:
  // it is their steepness that rules them out, not their range.
  const struct {
    const char* walk;
    std::vector<Pose> poses;
    FeatureMapQuality quality;
  } cases[] = {
      {"one side, a long time",
       {Around(10), Around(20), Around(30), Around(40), Around(30, 2.0f)},
       FeatureMapQuality::Insufficient},
      {"two sides", {Around(10), Around(60)}, FeatureMapQuality::Insufficient},
      {"three sides", {Around(10), Around(60), Around(100)}, FeatureMapQuality::Sufficient},
      {"five sides, one distance",
       {Around(10), Around(60), Around(100), Around(150), Around(190)},
       FeatureMapQuality::Sufficient},
      {"five sides, two distances",
       {Around(10), Around(60), Around(100), Around(150), Around(190, 2.0f)},
       FeatureMapQuality::Good},
      {"from above only",
       {Around(10, 0.2f, 2.0f), Around(100, 0.2f, 2.0f), Around(190, 0.2f, 2.0f), Around(280, 0.2f, 2.0f)},
       FeatureMapQuality::Insufficient},
      {"all round, out of range",
       {Around(0, 7), Around(90, 7), Around(180, 7), Around(270, 7)},
       FeatureMapQuality::Insufficient},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.walk);
    // A folder for each case keeps anchors hosted by one case out of the next one's store.
    testing::TempFolder own;
    Launch launch(own.Path());
    FeatureMapQuality quality = FeatureMapQuality::Insufficient;
    // Written out because WalkAndEstimate takes an initializer_list, which a vector does not
    // convert to.
    for (const Pose& pose : c.poses) {
      launch.Frames(1, pose);
      quality = launch.anchors.EstimateFeatureMapQualityForHosting(launch.ar.CameraPose(), kPlace);
    }
    EXPECT_EQ(quality, c.quality);
    // Hosting takes what the map holds.
    std::optional<CloudAnchorResult> hosted;
    ASSERT_TRUE(launch.anchors.HostCloudAnchor({kPlace, {1, 0, 0, 0}}, 1,
                                               [&](const CloudAnchorResult& r) { hosted = r; }));
    ASSERT_TRUE(hosted);
    // A poor map does not refuse the request: HostCloudAnchor still returns true, and the failure
    // arrives through the callback.
    EXPECT_EQ(hosted->state, c.quality == FeatureMapQuality::Insufficient
                                 ? CloudAnchorState::ErrorHostingDatastoreProcessing
                                 : CloudAnchorState::Success);
  }
}

TEST_F(SimCloudAnchorsTest, TheMapFollowsEveryTrackedFrameOnceMappingBegan) {
  Launch launch(folder.Path());
  // Seen from three sides before anyone asked: nothing is mapped yet.
  launch.Frames(1, Around(10));
  launch.Frames(1, Around(60));
  launch.Frames(1, Around(100));
  // This first estimate begins the map and counts the view at 100 as its first side; the frames at
  // 10 and 60 came too early.
  EXPECT_EQ(launch.anchors.EstimateFeatureMapQualityForHosting(Around(100), kPlace),
            FeatureMapQuality::Insufficient);
  // From the first estimate on, the session's frames count without another estimate.
  launch.Frames(1, Around(150));
  launch.Frames(1, Around(200));
  // The sides at 100, 150 and 200 make three. The frame at 150 had no estimate of its own, so
  // without it counting this would stay at two and Insufficient.
  EXPECT_EQ(launch.anchors.EstimateFeatureMapQualityForHosting(Around(200), kPlace),
            FeatureMapQuality::Sufficient);
  // Another exhibit 2 m away is another place; one 10 cm away is the same one.
  EXPECT_EQ(launch.anchors.EstimateFeatureMapQualityForHosting(Around(200), kPlace + glm::vec3(0.1f, 0, 0)),
            FeatureMapQuality::Sufficient);
  EXPECT_EQ(launch.anchors.EstimateFeatureMapQualityForHosting(Around(200), kPlace + glm::vec3(2, 0, 0)),
            FeatureMapQuality::Insufficient);
  // A reset session has forgotten its map.
  launch.ar.ResetSession();
  // The view at 200 can add at most one side to the emptied map, so the quality falls back below
  // Sufficient.
  launch.Frames(1);
  EXPECT_EQ(launch.anchors.EstimateFeatureMapQualityForHosting(Around(200), kPlace),
            FeatureMapQuality::Insufficient);
}

TEST_F(SimCloudAnchorsTest, LifetimeIsOneTo365DaysOfTheDeviceClock) {
  Launch launch(folder.Path());
  // Hosting here serves to map the place, so the valid requests below succeed; its answer is not
  // used.
  launch.HostMapped();
  const Pose anchor{kPlace, {1, 0, 0, 0}};
  int answers = 0;
  auto count = [&](const CloudAnchorResult&) { ++answers; };
  // Both limits are tried from outside, 0 and 366, plus a negative value. The refusal is the
  // return value, and the callback stays unused.
  EXPECT_FALSE(launch.anchors.HostCloudAnchor(anchor, 0, count));
  EXPECT_FALSE(launch.anchors.HostCloudAnchor(anchor, 366, count));
  EXPECT_FALSE(launch.anchors.HostCloudAnchor(anchor, -1, count));
  EXPECT_EQ(answers, 0) << "a refused request is never answered";
  std::string dayOne, yearLong;
  ASSERT_TRUE(launch.anchors.HostCloudAnchor(anchor, 1,
                                             [&](const CloudAnchorResult& r) { dayOne = r.cloudAnchorId; }));
  ASSERT_TRUE(launch.anchors.HostCloudAnchor(
      anchor, 365, [&](const CloudAnchorResult& r) { yearLong = r.cloudAnchorId; }));
  ASSERT_FALSE(dayOne.empty());
  ASSERT_FALSE(yearLong.empty());

  // The offsets lie on either side of each expiry: 23 h and 25 h around one day, 364 and 366 days
  // around 365.
  const struct {
    std::chrono::system_clock::duration later;
    bool dayOneResolves;
    bool yearLongResolves;
  } cases[] = {
      {23h, true, true},
      {25h, false, true},
      {std::chrono::days(364), false, true},
      {std::chrono::days(366), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::chrono::duration_cast<std::chrono::hours>(c.later).count());
    // A new launch whose clock starts later reads the same store, as if the device had been off in
    // between.
    Launch later(folder.Path(), kStart + c.later);
    later.Frames(1, Around(0, 1.5f));
    for (const auto& [id, resolves] :
         {std::pair{dayOne, c.dayOneResolves}, std::pair{yearLong, c.yearLongResolves}}) {
      std::optional<CloudAnchorResult> resolved;
      ASSERT_TRUE(later.anchors.ResolveCloudAnchor(id, [&](const CloudAnchorResult& r) { resolved = r; }));
      ASSERT_TRUE(resolved);
      // An expired anchor gets the same answer as an id that was never hosted.
      EXPECT_EQ(resolved->state,
                resolves ? CloudAnchorState::Success : CloudAnchorState::ErrorCloudIdNotFound);
    }
  }
  // Within one launch as well: the clock of the frames counts.
  std::optional<CloudAnchorResult> resolved;
  launch.ar.SetCameraPose(Around(0, 1.5f));
  // Jumps the session to 25 h, past the 24 h of `dayOne`. This goes round Frames and its counter,
  // so a later Frames call would hand the session an earlier time.
  launch.ar.Update(25.0 * 3600.0);
  ASSERT_TRUE(launch.anchors.ResolveCloudAnchor(dayOne, [&](const CloudAnchorResult& r) { resolved = r; }));
  ASSERT_TRUE(resolved);
  EXPECT_EQ(resolved->state, CloudAnchorState::ErrorCloudIdNotFound);
}

TEST_F(SimCloudAnchorsTest, RefusedAtOnceWithoutASessionOrAnId) {
  Launch launch(folder.Path());
  launch.HostMapped();
  // Fails the test if it is ever called, so a refusal has to be both a false return and silence.
  auto never = [](const CloudAnchorResult&) { ADD_FAILURE() << "a refused request was answered"; };
  EXPECT_FALSE(launch.anchors.ResolveCloudAnchor("", never));
  launch.ar.SetSessionEnabled(false);
  EXPECT_FALSE(launch.anchors.HostCloudAnchor({kPlace, {1, 0, 0, 0}}, 1, never));
  EXPECT_FALSE(launch.anchors.ResolveCloudAnchor("ca-0000000000000001", never));
  // The session is enabled again first, so the next refusal comes from the failed session and not
  // from the disabled one.
  launch.ar.SetSessionEnabled(true);
  launch.ar.FailSession();
  EXPECT_FALSE(launch.anchors.ResolveCloudAnchor("ca-0000000000000001", never));
  launch.anchors.SetProvider(nullptr);
  EXPECT_FALSE(launch.anchors.ResolveCloudAnchor("ca-0000000000000001", never));

  Launch other(folder.Path());
  other.Frames(1, Around(0));
  std::optional<CloudAnchorResult> unknown;
  // An unknown id is not refused at once: the request is accepted, then answered with an error
  // that carries the id asked for.
  ASSERT_TRUE(
      other.anchors.ResolveCloudAnchor("ca-not-hosted", [&](const CloudAnchorResult& r) { unknown = r; }));
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->state, CloudAnchorState::ErrorCloudIdNotFound);
  EXPECT_EQ(unknown->cloudAnchorId, "ca-not-hosted");
}

TEST_F(SimCloudAnchorsTest, TheDeviceScriptsFailuresAndTimeOuts) {
  using Kind = CloudAnchorAnswer::Kind;
  std::string id;
  {
    Launch first(folder.Path());
    id = first.HostMapped()->cloudAnchorId;
  }
  const struct {
    const char* what;
    // The first member scripts hosting and the second resolving; empty braces leave that request
    // to be answered as usual.
    SimCloudAnchors::Answers answers;
    std::optional<CloudAnchorState> host;    // nullopt: no answer
    std::optional<CloudAnchorState> resolve; // nullopt: no answer
  } cases[] = {
      {"host refused",
       {{Kind::Fail, CloudAnchorState::ErrorNotAuthorized}, {}},
       CloudAnchorState::ErrorNotAuthorized,
       CloudAnchorState::Success},
      {"resolve refused",
       {{}, {Kind::Fail, CloudAnchorState::ErrorResolvingServiceUnavailable}},
       CloudAnchorState::Success,
       CloudAnchorState::ErrorResolvingServiceUnavailable},
      {"host times out", {{Kind::Timeout}, {}}, std::nullopt, CloudAnchorState::Success},
      {"resolve times out", {{}, {Kind::Timeout}}, CloudAnchorState::Success, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Launch launch(folder.Path(), kStart, c.answers);
    std::optional<CloudAnchorResult> hosted, resolved;
    // The walk ends 2 m from the place and facing it, so the map is good enough to host and the
    // resolve request already sees its anchor.
    launch.WalkAndEstimate({Around(0), Around(60), Around(100), Around(150), Around(200, 2)});
    ASSERT_TRUE(launch.anchors.HostCloudAnchor({kPlace, {1, 0, 0, 0}}, 1,
                                               [&](const CloudAnchorResult& r) { hosted = r; }));
    ASSERT_TRUE(launch.anchors.ResolveCloudAnchor(id, [&](const CloudAnchorResult& r) { resolved = r; }));
    // Two seconds of frames give a late answer the chance to show up before its absence is
    // checked.
    launch.Frames(120);
    // Asserted, not expected: the checks below dereference the expected state whenever an answer
    // came, which is valid only if both are present.
    ASSERT_EQ(hosted.has_value(), c.host.has_value());
    ASSERT_EQ(resolved.has_value(), c.resolve.has_value());
    if (hosted) {
      EXPECT_EQ(hosted->state, *c.host);
    }
    if (resolved) {
      EXPECT_EQ(resolved->state, *c.resolve);
    }
    // Holds because no case times out both requests; one that did would leave two unanswered.
    EXPECT_EQ(launch.anchors.Unanswered(), c.host && c.resolve ? 0u : 1u);
    launch.anchors.CancelAll();
    EXPECT_EQ(launch.anchors.Unanswered(), 0u);
  }
}

TEST_F(SimCloudAnchorsTest, OfflineRequestsWaitForTheNetwork) {
  Launch launch(folder.Path());
  launch.WalkAndEstimate({Around(0), Around(60), Around(100)});
  // Cut after the walk, so the map is ready and the network alone delays the answer. The request
  // is still accepted while offline.
  launch.network.SetReachable(false);
  std::optional<CloudAnchorResult> hosted;
  ASSERT_TRUE(launch.anchors.HostCloudAnchor({kPlace, {1, 0, 0, 0}}, 1,
                                             [&](const CloudAnchorResult& r) { hosted = r; }));
  launch.Frames(60);
  EXPECT_FALSE(hosted);
  launch.network.SetReachable(true);
  // Waiting requests are taken up again by a frame, so one has to run after the network returns.
  launch.Frames(1);
  ASSERT_TRUE(hosted);
  EXPECT_EQ(hosted->state, CloudAnchorState::Success);
}

TEST_F(SimCloudAnchorsTest, AnswersGoThroughTheDispatcherAndCancelAllDropsThemOnTheWay) {
  // Declared before the launches, so it outlives them; the last block relies on that.
  testing::QueueDispatcher dispatcher;
  std::string id;
  {
    Launch first(folder.Path());
    first.anchors.SetDispatcher(&dispatcher);
    std::optional<CloudAnchorResult> hosted;
    first.WalkAndEstimate({Around(0), Around(60), Around(100)});
    ASSERT_TRUE(first.anchors.HostCloudAnchor({kPlace, {1, 0, 0, 0}}, 1,
                                              [&](const CloudAnchorResult& r) { hosted = r; }));
    EXPECT_FALSE(hosted) << "not before the main thread's completion step";
    // The anchor enters the store in the completion step, so a request cancelled before that step
    // leaves nothing behind.
    EXPECT_TRUE(first.anchors.Store().Anchors().empty()) << "hosted once the answer is back";
    dispatcher.RunPending();
    ASSERT_TRUE(hosted);
    id = hosted->cloudAnchorId;
    EXPECT_EQ(first.anchors.Store().Anchors().size(), 1u);
  }
  Launch launch(folder.Path());
  launch.anchors.SetDispatcher(&dispatcher);
  int answers = 0;
  auto count = [&](const CloudAnchorResult&) { ++answers; };
  launch.Frames(1, Around(0, 1.5f));
  ASSERT_TRUE(launch.anchors.ResolveCloudAnchor(id, count)); // seen: its answer is on its way
  launch.Frames(1, LookingAway());
  ASSERT_TRUE(launch.anchors.ResolveCloudAnchor(id, count)); // waits to see the place
  // One answer is queued, for the request made in view; the other request still waits inside the
  // service. CancelAll has to reach both kinds.
  EXPECT_EQ(dispatcher.Queued(), 1u);
  launch.anchors.CancelAll();
  dispatcher.RunPending();
  // Brings the place back into view, which would answer the second request if it were still
  // waiting.
  launch.Frames(10, Around(0, 1.5f));
  dispatcher.RunPending();
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(launch.anchors.Unanswered(), 0u);

  // An answer on its way when the service goes is dropped as well.
  {
    // The launch ends with its answer still queued. Running the queue afterwards must neither call
    // the callback nor touch the destroyed service.
    Launch gone(folder.Path());
    gone.anchors.SetDispatcher(&dispatcher);
    gone.Frames(1, Around(0, 1.5f));
    ASSERT_TRUE(gone.anchors.ResolveCloudAnchor(id, count));
  }
  dispatcher.RunPending();
  EXPECT_EQ(answers, 0);
}

TEST_F(SimCloudAnchorsTest, AStoreThatIsNotJsonIsSetAsideAndTheServiceStartsEmpty) {
  // The stream below is a temporary in its own block, so the text is flushed and closed before the
  // launch reads the file.
  const std::filesystem::path store = folder.Path() / SimCloudAnchorStore::FileName;
  { std::ofstream(store) << "{\"anchors\": [ {\"id\": "; }
  Launch launch(folder.Path());
  EXPECT_TRUE(launch.anchors.Store().Anchors().empty());
  EXPECT_TRUE(
      launch.log.Has(platform::LogLevel::Error, "Cloud anchor store cloud-anchors.json is corrupted"));
  EXPECT_EQ(ReadFile(folder.Path() / "cloud-anchors.json.corrupt-1"), "{\"anchors\": [ {\"id\": ")
      << "what was there is kept";
  // The service works on: a new anchor is written to a fresh store.
  const auto hosted = launch.HostMapped();
  ASSERT_EQ(hosted->state, CloudAnchorState::Success);
  // Parses the file itself, which shows that the anchor is on disk by the time its answer arrives.
  const auto written = nlohmann::json::parse(ReadFile(store));
  ASSERT_EQ(written["anchors"].size(), 1u);
  EXPECT_EQ(written["anchors"][0]["id"], hosted->cloudAnchorId);
}

TEST_F(SimCloudAnchorsTest, BrokenEntriesAreSetAsideAndTheGoodOnesStillResolve) {
  std::string id;
  {
    Launch first(folder.Path());
    id = first.HostMapped(7)->cloudAnchorId;
  }
  const std::filesystem::path store = folder.Path() / SimCloudAnchorStore::FileName;
  auto document = nlohmann::json::parse(ReadFile(store));
  // A copy, not a reference: push_back on the same array may move its elements.
  nlohmann::json good = document["anchors"][0];
  // Appends a copy of the good entry with a single key replaced, so each added entry has exactly
  // one reason to be rejected.
  auto broken = [&](const char* key, nlohmann::json value) {
    nlohmann::json entry = good;
    entry[key] = std::move(value);
    document["anchors"].push_back(entry);
  };
  broken("position", {1, 2});
  broken("position", {1e300, 0, 0}); // no float holds it
  broken("rotation", {0, 0, 0, 0});  // no rotation
  broken("id", "../ca-1");           // not an id the service hands out
  broken("expires", "tomorrow");
  // Kept as text so that the file set aside can be compared with it character by character.
  const std::string damaged = document.dump();
  { std::ofstream(store) << damaged; }

  Launch second(folder.Path());
  ASSERT_EQ(second.anchors.Store().Anchors().size(), 1u);
  // Five calls of `broken` plus the one good entry make the six.
  EXPECT_TRUE(second.log.Has(platform::LogLevel::Error, "5 of its 6 anchors are broken"));
  EXPECT_EQ(ReadFile(folder.Path() / "cloud-anchors.json.corrupt-1"), damaged);
  second.Frames(1, Around(0, 1.5f));
  std::optional<CloudAnchorResult> resolved;
  ASSERT_TRUE(second.anchors.ResolveCloudAnchor(id, [&](const CloudAnchorResult& r) { resolved = r; }));
  ASSERT_TRUE(resolved);
  EXPECT_EQ(resolved->state, CloudAnchorState::Success);
  // ... also in the launch after: the good ones were written back.
  Launch third(folder.Path());
  EXPECT_EQ(third.anchors.Store().Anchors().size(), 1u);
  // Silence here shows that the second launch replaced the damaged store, as the broken entries
  // would otherwise be reported again.
  EXPECT_FALSE(third.log.Contains("corrupted"));
}

TEST_F(SimCloudAnchorsTest, AStoreThatCannotBeWrittenFailsTheHosting) {
  Launch launch(folder.Path());
  launch.WalkAndEstimate({Around(0), Around(60), Around(100)});
  // A directory under the temporary file's name cannot be opened as a file for writing. It is made
  // after the launch started, so loading the store is not affected.
  std::filesystem::create_directory(folder.Path() / "cloud-anchors.json.tmp"); // the write cannot begin
  std::optional<CloudAnchorResult> hosted;
  ASSERT_TRUE(launch.anchors.HostCloudAnchor({kPlace, {1, 0, 0, 0}}, 1,
                                             [&](const CloudAnchorResult& r) { hosted = r; }));
  ASSERT_TRUE(hosted);
  EXPECT_EQ(hosted->state, CloudAnchorState::ErrorInternal);
  // The anchor is not kept in memory either, so the store never lists one that a later launch
  // could not find.
  EXPECT_TRUE(launch.anchors.Store().Anchors().empty());
  EXPECT_TRUE(launch.log.Has(platform::LogLevel::Error, "could not keep the hosted anchor"));
}

} // namespace
} // namespace velmora::sim
