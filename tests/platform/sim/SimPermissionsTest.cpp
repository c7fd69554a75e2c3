/*
 * Plays the part of a device's permission dialogs: requests go in, a script answers them, and
 * callbacks receive the result. A permission that is already decided is answered without a dialog,
 * while an undecided one becomes the pending request until AnswerPendingRequest is called. Showing
 * a dialog queues a loss of focus in SimFocus and closing the last one queues its return, which
 * the tests read frame by frame. Results arrive directly, or through a dispatcher once one is set.
 */
#include "platform/sim/SimPermissions.h"

#include "platform/sim/SimFocus.h"
#include "support/QueueDispatcher.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora::sim {
namespace {

using platform::CameraPermission;
using platform::MicrophonePermission;
using platform::PermissionState;

class SimPermissionsTest : public ::testing::Test {
protected:
  // One permission in each state, so a test can pick the starting point it needs by name.
  SimPermissions::PermissionMap Initial() const {
    return {{std::string(CameraPermission), PermissionState::Granted},
            {std::string(MicrophonePermission), PermissionState::ShouldAsk},
            {"android.permission.WRITE_EXTERNAL_STORAGE", PermissionState::Denied}};
  }

  // Every focus change the application would read, frame by frame.
  std::vector<bool> DrainFocus() {
    std::vector<bool> changes;
    // The loop tests whether a change was there, not its value, so a loss of focus (false) is
    // collected and does not end the loop.
    while (auto change = focus_.ReadFrame()) {
      changes.push_back(*change);
    }
    return changes;
  }

  // Must stay above permissions_, which is given its address and is destroyed before it.
  SimFocus focus_;
  SimPermissions permissions_{Initial(), &focus_};
  std::vector<PermissionState> results_;
  // The callback appends to results_, so the order of the results shows the order in which
  // requests were completed.
  SimPermissions::RequestCallback Record() {
    return [this](PermissionState result) { results_.push_back(result); };
  }
};

TEST_F(SimPermissionsTest, DecidedPermissionsAnswerAtOnceWithoutADialog) {
  permissions_.RequestPermission(CameraPermission, Record());
  permissions_.RequestPermission("android.permission.WRITE_EXTERNAL_STORAGE", Record());
  EXPECT_EQ(results_, (std::vector{PermissionState::Granted, PermissionState::Denied}));
  EXPECT_FALSE(permissions_.PendingRequest());
  EXPECT_TRUE(DrainFocus().empty());
  EXPECT_TRUE(permissions_.HasPermission(CameraPermission));
  EXPECT_FALSE(permissions_.HasPermission("android.permission.WRITE_EXTERNAL_STORAGE"));
}

TEST_F(SimPermissionsTest, DialogWaitsForTheScriptsAnswer) {
  struct Case {
    PermissionState answer;
    bool granted;
    bool rationale;
  };
  for (const Case& c :
       {Case{PermissionState::Granted, true, false}, Case{PermissionState::Denied, false, false},
        Case{PermissionState::ShouldAsk, false, true}}) {
    SCOPED_TRACE(platform::ToString(c.answer));
    // Local objects instead of the fixture's give each case an undecided microphone and an empty
    // focus queue.
    SimFocus focus;
    SimPermissions permissions(Initial(), &focus);
    std::vector<PermissionState> results;
    permissions.RequestPermission(MicrophonePermission, [&](PermissionState r) { results.push_back(r); });

    EXPECT_EQ(permissions.PendingRequest(), std::string(MicrophonePermission));
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(focus.ReadFrame(), false) << "the dialog covers the application";

    ASSERT_TRUE(permissions.AnswerPendingRequest(c.answer));
    // The callback has run by the time AnswerPendingRequest returns, because no dispatcher is set
    // here.
    EXPECT_EQ(results, std::vector{c.answer});
    EXPECT_FALSE(permissions.PendingRequest());
    EXPECT_EQ(focus.ReadFrame(), true);
    EXPECT_EQ(permissions.HasPermission(MicrophonePermission), c.granted);
    // A rationale is due only after a refusal that may be asked again; a final refusal and a grant
    // both give false.
    EXPECT_EQ(permissions.ShouldShowRationale(MicrophonePermission), c.rationale);
    EXPECT_EQ(permissions.State(MicrophonePermission), c.answer);
  }
}

TEST_F(SimPermissionsTest, RequestsWaitBehindTheDialogShown) {
  std::vector<std::string> order;
  // Copies the label into each callback but shares the order list by reference.
  auto note = [&order](std::string what) {
    return [&order, what](PermissionState r) {
      order.push_back(what + "=" + std::string(platform::ToString(r)));
    };
  };
  permissions_.RequestPermission(MicrophonePermission, note("mic1"));
  permissions_.RequestPermission("android.permission.ACCESS_FINE_LOCATION", note("location"));
  permissions_.RequestPermission(MicrophonePermission, note("mic2"));

  EXPECT_EQ(permissions_.PendingRequest(), std::string(MicrophonePermission));
  ASSERT_TRUE(permissions_.AnswerPendingRequest(PermissionState::Granted));
  // mic2 was requested after the location, but the first answer decides its permission too, so it
  // completes at once without a dialog of its own and ahead of the location.
  EXPECT_EQ(order, (std::vector<std::string>{"mic1=granted", "mic2=granted"}));
  EXPECT_EQ(permissions_.PendingRequest(), "android.permission.ACCESS_FINE_LOCATION");
  ASSERT_TRUE(permissions_.AnswerPendingRequest(PermissionState::Denied));
  EXPECT_EQ(order.back(), "location=denied");
  EXPECT_FALSE(permissions_.AnswerPendingRequest(PermissionState::Granted)) << "no dialog is up";
  // Focus goes once, while dialogs are up, and comes back after the last one.
  EXPECT_EQ(DrainFocus(), (std::vector<bool>{false, true}));
}

TEST_F(SimPermissionsTest, SystemSettingsChangeTheStateAndForgetARefusal) {
  permissions_.RequestPermission(MicrophonePermission, Record());
  // Answering ShouldAsk means refused for now: the state stays undecided, but the refusal is
  // remembered and a rationale becomes due.
  permissions_.AnswerPendingRequest(PermissionState::ShouldAsk);
  ASSERT_TRUE(permissions_.ShouldShowRationale(MicrophonePermission));

  permissions_.Set(MicrophonePermission, PermissionState::Granted);
  EXPECT_TRUE(permissions_.HasPermission(MicrophonePermission));
  // The state is again the one the refusal left, yet no rationale is due: a change made through
  // Set clears the memory of that refusal.
  permissions_.Set(MicrophonePermission, PermissionState::ShouldAsk);
  EXPECT_FALSE(permissions_.ShouldShowRationale(MicrophonePermission));
  permissions_.Set(CameraPermission, PermissionState::Denied);
  EXPECT_FALSE(permissions_.HasPermission(CameraPermission));
  // A permission the device never heard of is undecided.
  EXPECT_EQ(permissions_.State("android.permission.BLUETOOTH"), PermissionState::ShouldAsk);
}

TEST_F(SimPermissionsTest, ResultsGoThroughTheDispatcherOnceSet) {
  testing::QueueDispatcher dispatcher;
  permissions_.SetDispatcher(&dispatcher);
  permissions_.RequestPermission(CameraPermission, Record());
  permissions_.RequestPermission(MicrophonePermission, Record());
  permissions_.AnswerPendingRequest(PermissionState::Granted);
  EXPECT_TRUE(results_.empty()) << "nothing runs before the completion step";
  // The camera was already granted and showed no dialog, yet its result is queued as well. Both
  // kinds of result take the same path, in the order they were completed.
  EXPECT_EQ(dispatcher.Queued(), 2u);
  dispatcher.RunPending();
  EXPECT_EQ(results_, (std::vector{PermissionState::Granted, PermissionState::Granted}));
}

TEST_F(SimPermissionsTest, DialogsCanBeAnsweredWithoutTakingFocus) {
  permissions_.SetDialogsTakeFocus(false);
  permissions_.RequestPermission(MicrophonePermission, Record());
  permissions_.AnswerPendingRequest(PermissionState::Granted);
  // The request still had to be answered; the setting removes the two focus changes and nothing
  // else.
  EXPECT_TRUE(DrainFocus().empty());
  EXPECT_EQ(results_, std::vector{PermissionState::Granted});
}

TEST(PermissionStateNames, RoundTrip) {
  for (auto state : {PermissionState::Granted, PermissionState::Denied, PermissionState::ShouldAsk}) {
    EXPECT_EQ(platform::ParsePermissionState(platform::ToString(state)), state);
  }
  EXPECT_EQ(platform::ToString(PermissionState::ShouldAsk), "should-ask");
  // Parsing is case-sensitive: the name of this state is written in lower case.
  EXPECT_FALSE(platform::ParsePermissionState("Granted"));
}

} // namespace
} // namespace velmora::sim
