/*
 * Checks that the AuthManager signs in by itself on the first frame, logs the outcome, and signs
 * out when the app quits. The simulated device decides the answer through its configuration and
 * counts the calls, while the captured log shows what was reported. An answer takes one more frame
 * to arrive, so the tests step twice before they look at the result.
 */
#include "core/AuthManager.h"
#include "platform/sim/SimCloudAuth.h"
#include "support/AppFixture.h"

namespace velmora {
namespace {

using platform::LogLevel;

class AuthManagerTest : public testing::AppFixture {
protected:
  AuthManager* Manager() { return world->FindObjectOfType<AuthManager>(true); }
  // Keeps the lines that begin with "Sign" plus the refusal description, which lacks that prefix.
  // Other start-up lines drop out, so the caller can compare the whole list, order included.
  std::vector<sim::LogLine> LinesAfterSignIn() const {
    std::vector<sim::LogLine> lines;
    for (const sim::LogLine& line : device->LogCapture().Lines())
      if (line.message.rfind("Sign", 0) == 0 || line.message == sim::SimCloudAuth::kRefusedDescription)
        lines.push_back(line);
    return lines;
  }
};

TEST_F(AuthManagerTest, EachSignInOutcomeIsLoggedAtItsLevel) {
  struct Case {
    sim::SignInAnswer answer;
    std::vector<std::pair<LogLevel, std::string>> lines;
    bool signedIn;
  };
  const std::vector<Case> cases = {
      {sim::SignInAnswer::Ok, {{LogLevel::Info, "Signed in as an anonymous user."}}, true},
      {sim::SignInAnswer::Cancelled, {{LogLevel::Error, "Sign-in canceled."}}, false},
      {sim::SignInAnswer::Error,
       {{LogLevel::Error, "Sign-in encountered an error."},
        {LogLevel::Error, sim::SimCloudAuth::kRefusedDescription}},
       false},
  };
  for (const Case& c : cases) {
    // The trace shows the numeric value of the answer, which tells the cases apart when one fails.
    SCOPED_TRACE(static_cast<int>(c.answer));
    sim::DeviceConfig config;
    config.signIn = c.answer;
    Launch(config);
    world->Step();
    EXPECT_EQ(device->Auth().SignInCount(), 1) << "asked on the first frame";
    EXPECT_TRUE(LinesAfterSignIn().empty()) << "the answer comes through the dispatcher";
    world->Step();
    std::vector<std::pair<LogLevel, std::string>> found;
    for (const sim::LogLine& line : LinesAfterSignIn())
      found.emplace_back(line.level, line.message);
    // Comparing whole lists also catches a line too many, such as an error logged after a success.
    EXPECT_EQ(found, c.lines);
    EXPECT_EQ(device->Auth().SignedIn(), c.signedIn);
    world->StepFrames(5);
    EXPECT_EQ(device->Auth().SignInCount(), 1) << "nothing tries again";
  }
}

TEST_F(AuthManagerTest, QuittingSignsOutOnceAndLetsGoOfTheAuthentication) {
  // The first frame asks and the second delivers the answer; with only one, there would be no
  // signed-in user to sign out.
  world->StepFrames(2);
  ASSERT_TRUE(device->Auth().SignedIn());
  // Fetched before quitting because the same object is read again afterwards to see that it
  // dropped its auth pointer.
  AuthManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(manager->auth, nullptr);
  world->Quit();
  EXPECT_FALSE(device->Auth().SignedIn());
  EXPECT_EQ(device->Auth().SignOutCount(), 1);
  EXPECT_EQ(CountLogged("Signing out."), 1u);
  EXPECT_EQ(manager->auth, nullptr);
}

} // namespace
} // namespace velmora
