/*
 * Drives the ApplicationManager singleton inside a simulated app and checks its mode, state and
 * edit tool, what it logs and stores in the preferences, and which address it opens in the
 * browser. Each test steps at least one frame before it calls the manager, so that start-up has
 * run. A test that needs another device or other settings launches the app again, which also gives
 * it an empty log to count in.
 */
#include "core/ApplicationManager.h"
#include "ar/ARContentManager.h"
#include "ar/PlaceableModel.h"
#include "core/PreferenceKeys.h"
#include "platform/Settings.h"
#include "platform/sim/SimBrowser.h"
#include "platform/sim/SimPreferences.h"
#include "support/AppFixture.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using AppMode = ApplicationManager::AppMode;
using AppState = ApplicationManager::AppState;

class ApplicationManagerTest : public testing::AppFixture {
protected:
  ApplicationManager& app() { return ApplicationManager::instance(); }
};

TEST_F(ApplicationManagerTest, StartUpLoadsTheSplashAfterEveryCreationStep) {
  world->Step();
  EXPECT_NE(ViewManager::instance().GetUI_SplashScreen(), nullptr);
  EXPECT_EQ(app().CurrentAppState, AppState::Start);
  EXPECT_TRUE(Logged("Velmora // Version number: 1.0.0"));
}

TEST_F(ApplicationManagerTest, SettingTheCurrentModeChangesNothingAndANewModeIsLogged) {
  world->Step();
  world->CreateObject("Monument07").AddComponent<PlaceableModel>().Monument = Monuments::Monument07;
  // Stops here if the model was not registered, because the final check for an empty list would
  // then pass without anything having been cleared.
  ASSERT_EQ(ARContentManager::instance().GetAllPlacedMonuments(), std::vector{Monuments::Monument07});
  app().SetCurrentAppMode(AppMode::Gallery);
  world->Step();
  // The prefix alone is searched for, so a line naming any mode would fail this.
  EXPECT_FALSE(Logged("Current App Mode set to: "));
  EXPECT_EQ(ARContentManager::instance().GetAllPlacedMonuments(), std::vector{Monuments::Monument07})
      << "the same mode keeps what is placed";

  app().SetCurrentAppMode(AppMode::ImageRecognition);
  world->Step();
  EXPECT_EQ(app().CurrentAppMode, AppMode::ImageRecognition);
  EXPECT_TRUE(Logged("Current App Mode set to: ImageRecognition"));
  EXPECT_TRUE(ARContentManager::instance().GetAllPlacedMonuments().empty()) << "a new mode clears the space";
}

TEST_F(ApplicationManagerTest, OpenHomeDoesNothingInTheCloudAnchorMode) {
  world->Step();
  // This call changes the mode but leaves the state at Start, so a state still at Start after
  // OpenHome shows that the request was ignored.
  app().OpenCloudAnchorSetup();
  app().OpenHome();
  EXPECT_EQ(app().CurrentAppState, AppState::Start);
  EXPECT_EQ(app().CurrentAppMode, AppMode::GoogleCloudAnchor);
}

TEST_F(ApplicationManagerTest, TheTenthDebugTapOpensTheCloudAnchorModeAgain) {
  world->Step();
  for (int tap = 0; tap < 10; ++tap)
    app().HandleGCADebugMode();
  // Ten taps give the line twice, and the counter ends at 0 instead of 10.
  EXPECT_EQ(CountLogged("GCA MODE ACTIVATED"), 2u);
  EXPECT_EQ(app()._debugTapCount, 0);
}

TEST_F(ApplicationManagerTest, VersionReadsAsNewExactlyOncePerVersionString) {
  world->Step(); // the first frame asked once
  // Asking has a side effect: the first question stores the version, so this second one in the
  // same run already gets true.
  EXPECT_TRUE(app().HasUserRunVersionBefore());
  EXPECT_EQ(CountLogged("Player has not run version before"), 1u);

  sim::DeviceConfig later;
  // The second launch shares the folder of the first, so it finds the preferences stored there and
  // only the version string differs.
  later.folder = device->Folder();
  later.version = "1.1.0";
  const auto keep = device->Folder();
  Launch(later);
  world->Step();
  EXPECT_EQ(CountLogged("Player has not run version before"), 1u);
  // The version string serves as both key and value, so versions do not overwrite each other.
  EXPECT_EQ(device->Preferences().GetString("1.1.0"), "1.1.0");
  (void)keep;
}

TEST_F(ApplicationManagerTest, OpenModelForEditingOnTheFirstSelectionResetsTheToolToMove) {
  world->Step();
  // Starts from a tool other than Move, otherwise the reset could not be seen.
  app().GlobalEditState = EditState::Scale;
  app().OpenModelForEditing(Monuments::Monument07);
  EXPECT_EQ(app().GlobalEditState, EditState::Move);
  EXPECT_EQ(app().CurrentAppState, AppState::ModelEdit);
}

TEST_F(ApplicationManagerTest, OpenVidoraOpensTheDocuseriesAddressAndNothingWithoutOne) {
  for (const std::string address : {"https://docuseries.example/watch", ""}) {
    Launch(sim::DeviceConfig{}, [&](engine::World& launching) {
      std::string error;
      auto settings = std::make_unique<platform::Settings>();
      // A failed ASSERT leaves only this lambda, not the test; the launch would then go on without
      // the replaced settings.
      ASSERT_TRUE(settings->Set(platform::setting::DocuseriesUrl, address, error)) << error;
      launching.Services().settings = std::move(settings);
    });
    world->Step();

    app().OpenVidora();
    if (address.empty()) {
      EXPECT_TRUE(device->Browser().Opened().empty());
      EXPECT_TRUE(Logged("No address configured for docuseries_url"));
    } else {
      EXPECT_EQ(device->Browser().Opened(), std::vector<std::string>{address});
    }
  }
}

} // namespace
} // namespace velmora
