/*
 * Drives AddressableManager through whole downloads without a real server. A scripted content
 * delivery and a simulated network are installed as services of a fresh world, and the tests
 * decide when requests are answered, progress moves and transfers end. The events raised by the
 * manager are recorded in states and progress, which the assertions read back per monument. The
 * manager's work advances as the world is stepped, so the number of steps between two calls is
 * part of what is tested. Whatever must hold from the first frame is scripted on the fake before
 * StartManager.
 */
#include "support/FakeContentDelivery.h"
#include "support/WorldFixture.h"

#include "catalogue/AddressableManager.h"
#include "catalogue/ButtonQuickAdd.h"
#include "engine/SceneObject.h"
#include "platform/sim/SimNetwork.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace velmora {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using State = QuickAddState;

// Their content labels are monument07 and monument09, which the tests also write out as literals;
// the fake looks up transfers and cached bundles by these strings.
constexpr Monuments kSeven = Monuments::Monument07;
constexpr Monuments kNine = Monuments::Monument09;

// The download manager on a fresh world with a scripted content delivery system and network.
class AddressableManagerTest : public testing::WorldFixture {
protected:
  // Both services are replaced here, before a test creates the manager, so that its first request
  // already reaches the fake. The world takes ownership of them; delivery and network are plain
  // pointers taken before the move.
  AddressableManagerTest() {
    // mkdtemp demands that the pattern end in six X characters and overwrites them in place, hence
    // a writable local string. It also makes the folder unique, so tests running at the same time
    // do not share one.
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-addressable-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    auto fake = std::make_unique<testing::FakeContentDelivery>(world->Dispatcher(), folder_);
    delivery = fake.get();
    world->Services().contentDelivery = std::move(fake);
    auto simNetwork = std::make_unique<sim::SimNetwork>(true);
    network = simNetwork.get();
    world->Services().network = std::move(simNetwork);
  }
  // The world goes first because it owns the fake that was given this folder, and the manager
  // whose subscriptions write into states and progress. The error_code overload keeps a failed
  // removal from throwing out of the destructor.
  ~AddressableManagerTest() override {
    world.reset();
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }

  // Subscribing follows AddComponent, so an event raised during creation itself would not be
  // recorded. When answerInitialize is false, the step ends with the request still pending and the
  // manager uninitialised.
  AddressableManager& StartManager() {
    manager = &world->CreateObject("AddressableManager").AddComponent<AddressableManager>();
    manager->OnDownloadStateUpdate.Subscribe([this](Monuments m, State s) { states.emplace_back(m, s); });
    manager->OnDownloadProgressUpdate.Subscribe([this](Monuments m, int p) { progress.emplace_back(m, p); });
    world->Step(); // the initialisation completes
    return *manager;
  }
  // Gives the button its monument and label but asks for nothing; a test starts the cache check by
  // passing the button to UpdateDictionaries.
  ButtonQuickAdd& MakeButton(Monuments monument) {
    auto& button = world->CreateObject("Button").AddComponent<ButtonQuickAdd>();
    button.figureToSelect = monument;
    button._assetLabelReference = ContentLabelOf(monument);
    return button;
  }
  // Keeps the order of arrival, so an ElementsAre on the result checks the sequence of
  // announcements and also that there were no extra ones.
  std::vector<State> StatesOf(Monuments monument) const {
    std::vector<State> of;
    for (const auto& [m, s] : states)
      if (m == monument)
        of.push_back(s);
    return of;
  }
  std::vector<int> ProgressOf(Monuments monument) const {
    std::vector<int> of;
    for (const auto& [m, p] : progress)
      if (m == monument)
        of.push_back(p);
    return of;
  }
  // Starts and completes a download of the monument, both loads included.
  void Download(Monuments monument) {
    // Lifts a cancel left from earlier. This announces nothing itself: a download whose loads both
    // fail is expected to leave Undownloaded as its single state.
    manager->FlagStopMonumentDownload(monument, false);
    manager->GetAssetBundle(monument, ContentLabelOf(monument));
    world->Step();
    delivery->EndTransfer(ContentLabelOf(monument), true);
    // One step notices the end of the transfer and requests the template and the clip, the next
    // ends both loads, and the third is slack.
    world->StepFrames(3);
  }

  std::filesystem::path folder_;
  // Owned by the world's services, so invalid once the world is reset.
  testing::FakeContentDelivery* delivery = nullptr;
  sim::SimNetwork* network = nullptr;
  // Null until StartManager runs; Download relies on it being set.
  AddressableManager* manager = nullptr;
  std::vector<std::pair<Monuments, State>> states;
  std::vector<std::pair<Monuments, int>> progress;
};

TEST_F(AddressableManagerTest, InitialisationIsRequestedEveryFrameUntilItEndsAndNotWhileOffline) {
  // Holds the answers back in pendingInitializations, so that requests can be counted and one of
  // them answered by hand.
  delivery->answerInitialize = false;
  network->SetReachable(false);
  StartManager();
  world->StepFrames(5);
  EXPECT_EQ(delivery->initializeRequests, 1) << "offline: only the request made at creation";
  network->SetReachable(true);
  world->StepFrames(3);
  // The offline frames added none; three reachable frames add one request each to the one from
  // creation: 1 + 3 = 4.
  EXPECT_EQ(delivery->initializeRequests, 4);
  EXPECT_FALSE(manager->isAddressableInitialized);

  // Whatever the outcome, the end of a request counts as initialised.
  delivery->pendingInitializations.front()(false);
  // One answer is enough although three requests are still open, and the frames after it ask no
  // more.
  EXPECT_TRUE(manager->isAddressableInitialized);
  world->StepFrames(3);
  EXPECT_EQ(delivery->initializeRequests, 4);
  EXPECT_EQ(log->Count("Initializing content delivery"), 4u);
  EXPECT_TRUE(log->Contains("Content delivery initialization complete"));
}

TEST_F(AddressableManagerTest, DownloadReportsTruncatedProgressThenReadyOnTheFirstLoad) {
  StartManager();
  manager->GetAssetBundle(kSeven, "monument07");
  world->Step();
  EXPECT_TRUE(manager->IsMonumentDownloading(kSeven));
  // 0.999 is the case that tells truncation from rounding: 99.9 becomes 99, so 100 is not shown
  // while the transfer still runs.
  for (const float fraction : {0.25f, 0.5f, 0.999f}) {
    delivery->ReportProgress("monument07", fraction);
    world->Step();
  }
  // The two leading zeros come from the request and the step after it, before a fraction was
  // reported.
  EXPECT_THAT(ProgressOf(kSeven), ElementsAre(0, 0, 25, 50, 99));
  EXPECT_EQ(manager->LastProgress(kSeven), 99);
  EXPECT_THAT(states, IsEmpty()) << "nothing is announced while the transfer runs";

  delivery->EndTransfer("monument07", true);
  world->Step(); // completion: both loads requested
  EXPECT_TRUE(log->Contains("Asset bundle downloaded"));
  EXPECT_TRUE(log->Contains("Monument asset bundled saved"));
  EXPECT_THAT(states, IsEmpty());
  world->Step(); // both loads end
  // The template and the clip are separate loads and two announcements follow, so a listener must
  // bear ReadyToAdd twice in a row.
  EXPECT_THAT(StatesOf(kSeven), ElementsAre(State::ReadyToAdd, State::ReadyToAdd));
  EXPECT_FALSE(manager->IsMonumentDownloading(kSeven));
  EXPECT_TRUE(manager->hasMonumentBeenDownloaded(kSeven));
  ASSERT_NE(manager->FindDownloadedTemplate(kSeven), nullptr);
  EXPECT_EQ(manager->FindDownloadedTemplate(kSeven)->Name(), "monument07");
  EXPECT_EQ(manager->AudioDictionary.at(kSeven).name, "monument07_Narration");
  EXPECT_EQ(manager->MonumentAssetOperationHandlers.size(), 2u);
  EXPECT_THAT(ProgressOf(kSeven), ElementsAre(0, 0, 25, 50, 99)) << "no progress after the transfer ended";
}

TEST_F(AddressableManagerTest, CachedBundleShowsReadyWithoutProgressEvents) {
  delivery->cached.insert("monument07");
  StartManager();
  ButtonQuickAdd& button = MakeButton(kSeven);
  // The check finds the label in the cache and loads from there, with no transfer to report
  // percentages for. The loop below gives up after ten frames, so a load that does not end fails
  // the expectations instead of hanging the test.
  manager->UpdateDictionaries(button);
  // Until both loads have ended (later frames start the application's own managers, which clear the
  // cache on a first run of a version).
  for (int frame = 0; frame < 10 && !log->Contains("Audio Asset saved"); ++frame)
    world->Step();
  EXPECT_TRUE(log->Contains("Monument07 Asset Bundle is cached"));
  EXPECT_EQ(button.currentState, State::ReadyToAdd);
  EXPECT_TRUE(manager->hasMonumentBeenDownloaded(kSeven));
  EXPECT_THAT(progress, IsEmpty());
  EXPECT_THAT(StatesOf(kSeven), ElementsAre(State::ReadyToAdd, State::ReadyToAdd));
}

// Three answers for a monument that is not cached: Undownloaded when no flag is set, Downloading
// while its transfer runs, and Cancelled once the stop flag is raised, even though that same
// transfer has not ended. The stop flag therefore outranks the downloading one.
TEST_F(AddressableManagerTest, CacheCheckOfAnUncachedMonumentFollowsItsFlags) {
  StartManager();
  ButtonQuickAdd& idle = MakeButton(kSeven);
  manager->UpdateDictionaries(idle);
  world->StepFrames(3);
  EXPECT_TRUE(log->Contains("Monument07 Asset is not cached"));
  EXPECT_EQ(idle.currentState, State::Undownloaded);

  manager->GetAssetBundle(kNine, "monument09");
  world->Step();
  ButtonQuickAdd& running = MakeButton(kNine);
  manager->UpdateDictionaries(running);
  world->StepFrames(3);
  EXPECT_EQ(running.currentState, State::Downloading);
  manager->FlagStopMonumentDownload(kNine, true);
  manager->UpdateDictionaries(running);
  world->StepFrames(3);
  EXPECT_EQ(running.currentState, State::Cancelled);

  // A featured button whose monument is not on the device downloads it by itself.
  ButtonQuickAdd& featured = MakeButton(Monuments::Monument12);
  // Set before the check, because the check is what starts the transfer; GetAssetBundle is not
  // called by the test for this monument.
  featured.isEventFeaturedMonument = true;
  manager->UpdateDictionaries(featured);
  world->StepFrames(3);
  EXPECT_NE(delivery->Running("monument12"), nullptr);
  EXPECT_EQ(featured.currentState, State::Downloading);
}

// A cancel does not abort the transfer. It announces Cancelled at once and silences progress,
// while the deletion waits until the transfer has ended and there is a whole bundle to clear.
TEST_F(AddressableManagerTest, CancellingAtFortyPercentDeletesTheBundleOnceTheTransferEnds) {
  StartManager();
  manager->GetAssetBundle(kSeven, "monument07");
  world->Step();
  delivery->ReportProgress("monument07", 0.4f);
  world->Step();
  ASSERT_EQ(ProgressOf(kSeven).back(), 40);
  // Remembered so that the 0.7 report after the cancel can be shown to add no event.
  const std::size_t reported = ProgressOf(kSeven).size();

  manager->FlagStopMonumentDownload(kSeven, true);
  EXPECT_THAT(StatesOf(kSeven), ElementsAre(State::Cancelled)) << "announced at once";
  delivery->ReportProgress("monument07", 0.7f);
  world->StepFrames(5);
  EXPECT_EQ(ProgressOf(kSeven).size(), reported) << "progress stops at the cancel";
  EXPECT_NE(delivery->Running("monument07"), nullptr) << "the transfer itself goes on";

  delivery->EndTransfer("monument07", true);
  world->StepFrames(2);
  // Undownloaded arrives twice after the cancel, so listeners must accept the repeat; ReadyToAdd
  // must not appear although the transfer succeeded.
  EXPECT_THAT(StatesOf(kSeven), ElementsAre(State::Cancelled, State::Undownloaded, State::Undownloaded));
  EXPECT_THAT(delivery->clearedLabels, ElementsAre("monument07"));
  EXPECT_FALSE(delivery->cached.contains("monument07"));
  EXPECT_FALSE(manager->IsMonumentDownloading(kSeven));
  EXPECT_FALSE(manager->hasMonumentBeenDownloaded(kSeven));
  EXPECT_TRUE(log->Contains("Download was cancelled. Deleting asset bundle"));
  EXPECT_TRUE(log->Contains("Cache cleared"));
}

TEST_F(AddressableManagerTest, DeletingOneOfTwoMonumentsReleasesTheHandlesOfBoth) {
  StartManager();
  Download(kSeven);
  Download(kNine);
  // Two loads per monument, template and clip, for two monuments make four handles.
  ASSERT_EQ(delivery->ValidHandleCount(), 4u);
  states.clear();

  manager->DeleteAssetBundle(kSeven, "monument07");
  EXPECT_THAT(StatesOf(kSeven), ElementsAre(State::Undownloaded));
  // Deleting one monument releases all four handles, while the record of what is downloaded loses
  // that monument alone.
  EXPECT_EQ(delivery->ValidHandleCount(), 0u);
  EXPECT_EQ(manager->MonumentAssetOperationHandlers.size(), 4u) << "the list keeps its entries";
  EXPECT_FALSE(manager->hasMonumentBeenDownloaded(kSeven));
  EXPECT_TRUE(manager->hasMonumentBeenDownloaded(kNine)) << "the other monument stays listed";
  EXPECT_TRUE(delivery->cached.contains("monument09"));
  // Its entry owns its parsed template, so it is still whole although its load was released.
  ASSERT_NE(manager->FindDownloadedTemplate(kNine), nullptr);
  EXPECT_FALSE(manager->FindDownloadedTemplate(kNine)->Empty());

  // A later deletion skips the handles released before.
  manager->DeleteAssetBundle(kNine, "monument09");
  EXPECT_EQ(delivery->ValidHandleCount(), 0u);
}

// A refusal is announced, so the button that asked does not keep its downloading look, but the flags
// stay as they were, so a caller waiting on IsMonumentDownloading goes on at once.
TEST_F(AddressableManagerTest, OfflineOrUninitialisedRequestsAnnounceUndownloadedAndTouchNoFlag) {
  // With the answer held back, the first request is refused as uninitialised, and its announcement
  // comes inside the call, before a step.
  delivery->answerInitialize = false;
  StartManager();
  manager->GetAssetBundle(kSeven, "monument07");
  EXPECT_TRUE(log->Contains("Content delivery is not initialized"));
  EXPECT_THAT(StatesOf(kSeven), ElementsAre(State::Undownloaded));

  // Answering by hand completes the initialisation, so the second request gets past that test and
  // is refused for the missing network instead.
  delivery->pendingInitializations.front()(true);
  network->SetReachable(false);
  manager->GetAssetBundle(kSeven, "monument07");
  world->StepFrames(3);
  EXPECT_TRUE(log->Contains("Error. Check internet connection!"));
  EXPECT_THAT(StatesOf(kSeven), ElementsAre(State::Undownloaded, State::Undownloaded));
  EXPECT_THAT(progress, IsEmpty());
  EXPECT_FALSE(manager->IsMonumentDownloading(kSeven));
  EXPECT_THAT(delivery->transfers, IsEmpty());
}

TEST_F(AddressableManagerTest, FailedTransferAnnouncesUndownloadedAndClearsTheFlag) {
  StartManager();
  manager->GetAssetBundle(kSeven, "monument07");
  world->Step();
  delivery->EndTransfer("monument07", false, "HTTP 500 for monument07/manifest.json");
  // One step is enough here, where a successful transfer needs a second one for its loads.
  world->Step();
  EXPECT_THAT(StatesOf(kSeven), ElementsAre(State::Undownloaded));
  EXPECT_FALSE(manager->IsMonumentDownloading(kSeven));
  EXPECT_TRUE(log->Contains("Failed To load"));
  EXPECT_TRUE(log->Contains("HTTP 500 for monument07/manifest.json"));
  EXPECT_FALSE(manager->hasMonumentBeenDownloaded(kSeven));
}

// A template that arrives but does not read makes the bundle broken, not a clip-only monument: the
// download ends not downloaded, the error names the file and the field, and the label is cleared so that a
// later download can replace it. Nothing is kept that a placement could trip over.
TEST_F(AddressableManagerTest, UnreadableTemplateEndsTheDownloadNotDownloadedAndClearsItsLabel) {
  // The brackets balance, 100,000 arrays inside each other, so what rejects this text is the depth
  // limit of 256 and not the syntax.
  const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
  // Pairs a template text with a part of the message expected in the log. Where a field is at
  // fault the message gives its path, such as children[0].components[0] for the first component of
  // the first child. 1e999 lies beyond the range of a double, whose largest value is about
  // 1.8e308.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{ broken", "is not valid JSON: JSON syntax error at line 1"},
      {R"({"name": "m", "position": ["x", 0, 0]})", "position: expected three numbers"},
      {R"({"name": "m", "children": [{"components": [7]}]})",
       "children[0].components[0]: expected an object"},
      {R"({"name": "m", "scale": [1e999, 1, 1]})", "number overflow"},
      {R"({"name": "m", "children": )" + deep + "}", "nested deeper than 256 levels"},
  };
  StartManager();
  for (const auto& [text, error] : cases) {
    // Cut to 60 characters because the last text is more than 200,000 long.
    SCOPED_TRACE(text.substr(0, 60));
    delivery->templateTexts["monument07"] = text;
    // Emptied per case, so that one case is not judged by what an earlier one recorded. The
    // manager itself is kept: the same monument has to be downloadable again after its label was
    // cleared.
    states.clear();
    delivery->clearedLabels.clear();
    Download(kSeven);
    EXPECT_TRUE(log->Contains("monument07.template.json")) << "the log names the file";
    EXPECT_TRUE(log->Contains(error));
    EXPECT_EQ(StatesOf(kSeven).back(), State::Undownloaded);
    EXPECT_THAT(StatesOf(kSeven), Not(Contains(State::ReadyToAdd)));
    EXPECT_EQ(manager->FindDownloadedTemplate(kSeven), nullptr);
    EXPECT_FALSE(manager->AudioDictionary.contains(kSeven)) << "the clip does not make it ready";
    EXPECT_FALSE(manager->hasMonumentBeenDownloaded(kSeven));
    EXPECT_FALSE(manager->IsMonumentDownloading(kSeven));
    EXPECT_THAT(delivery->clearedLabels, ElementsAre("monument07"));
  }
}

TEST_F(AddressableManagerTest, ADownloadWhoseTemplateAndClipBothFailEndsNotDownloaded) {
  delivery->brokenTemplates.insert("monument07");
  delivery->missingClips.insert("monument07");
  StartManager();
  Download(kSeven);
  EXPECT_TRUE(log->Contains("Failed To load prefab"));
  EXPECT_TRUE(log->Contains("Failed To load audio"));
  EXPECT_FALSE(manager->IsMonumentDownloading(kSeven)) << "a caller waiting on the flag goes on";
  EXPECT_FALSE(manager->hasMonumentBeenDownloaded(kSeven));
  // Announced once, although two loads failed.
  EXPECT_THAT(StatesOf(kSeven), ElementsAre(State::Undownloaded));
  EXPECT_TRUE(log->Contains("Monument07: its bundle's template does not read; cleared"));
}

TEST_F(AddressableManagerTest, LoadsThatEndAfterTheirContentWasDeletedAreDiscarded) {
  delivery->cached.insert("monument07");
  StartManager();
  ButtonQuickAdd& button = MakeButton(kSeven);
  manager->UpdateDictionaries(button);
  world->Step();                                    // the size answer arrives; both loads are requested
  manager->DeleteAssetBundle(kSeven, "monument07"); // before they end
  world->StepFrames(3);
  // The loads still end after the deletion and are reported as failed. Had they been stored, the
  // monument would count as downloaded with its bundle gone.
  EXPECT_FALSE(manager->hasMonumentBeenDownloaded(kSeven));
  EXPECT_TRUE(log->Contains("Failed To load prefab"));
  EXPECT_TRUE(log->Contains("Failed To load audio"));
  EXPECT_FALSE(log->Contains("neither its template nor its clip loaded"))
      << "the deletion already announced its state";
}

TEST_F(AddressableManagerTest, ClearingTheDownloadCacheDropsEveryLoadedEntry) {
  StartManager();
  Download(kSeven);
  manager->ClearDownloadCache();
  EXPECT_EQ(delivery->clearAllCalls, 1);
  // The loaded entries have to go together with the cache, or the monument would still count as
  // downloaded without its bundle.
  EXPECT_FALSE(manager->hasMonumentBeenDownloaded(kSeven));
}

} // namespace
} // namespace velmora
