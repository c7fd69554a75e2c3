#include "records/Publisher.h"

#include "FakePreferences.h"
#include "StatementText.h"
#include "core/PreferenceKeys.h"
#include "platform/http/CurlHttpClient.h"
#include "records/LocationCache.h"
#include "records/StatementJson.h"
#include "support/LoopbackServer.h"
#include "support/QueueDispatcher.h"
#include "support/RecordingLog.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace velmora {
namespace {

using namespace std::chrono_literals;
using nlohmann::ordered_json;
using testing::FakePreferences;
using testing::LoopbackServer;
using testing::QueueDispatcher;
using testing::RecordedRequest;
using testing::RecordingLog;
using testing::WithoutTimestamp;

constexpr const char* StorePath = "/lrs/xapi/statements";
constexpr const char* EchoPath = "/ip";
constexpr const char* GeoPath = "/geo/json/203.0.113.7";
constexpr const char* Key = "lrs-key";
constexpr const char* Secret = "s3cr:et";
constexpr const char* BasicCredentials = "Basic bHJzLWtleTpzM2NyOmV0"; // lrs-key:s3cr:et
constexpr const char* GeoAnswer =
    R"({"status":"success","country":"Germany","countryCode":"DE","region":"BE","regionName":"Berlin",)"
    R"("city":"Berlin","zip":"10115","lat":52.52,"lon":13.405,"timezone":"Europe/Berlin","isp":"Example ISP",)"
    R"("org":"Example Org","as":"AS64500 Example","query":"203.0.113.7"})";
constexpr const char* LocationJson =
    R"({"query":"203.0.113.7","status":"success","country":"Germany","countryCode":"DE","region":"BE",)"
    R"("regionName":"Berlin","city":"Berlin","zip":"10115","lat":52.52,"lon":13.405,"timezone":"Europe/Berlin",)"
    R"("isp":"Example ISP","org":"Example Org"})";

const std::string SubsystemIri(Extension::VrSubsystemIri);
const std::string SettingsIri(Extension::VrSettingsIri);
const std::string PlatformIri(Extension::PlatformSettingsIri);
const std::string LocationIri(Extension::LocationIri);

// What the loopback services answer; set before StartServer().
struct Answers {
  int storeStatus = 200;
  std::string storeBody = R"(["5e1f3b3c-0000-4000-8000-000000000001"])";
  int echoStatus = 200;
  std::string echoBody = "203.0.113.7\n";
  int geoStatus = 200;
  std::string geoBody = GeoAnswer;
  bool holdEcho = false; // the echo answers only once the server releases its waiting handlers
};

class PublisherTest : public ::testing::Test {
protected:
  void SetUp() override { LocationCache::Shared().Clear(); }
  void TearDown() override { LocationCache::Shared().Clear(); }

  void StartServer() {
    server.Post("/lrs/xapi/statements", [this](const httplib::Request&, httplib::Response& response) {
      response.status = answers.storeStatus;
      response.set_content(answers.storeBody, "application/json");
    });
    server.Get(EchoPath, [this](const httplib::Request&, httplib::Response& response) {
      if (answers.holdEcho) {
        server.WaitForRelease(20s);
      }
      response.status = answers.echoStatus;
      response.set_content(answers.echoBody, "text/plain");
    });
    server.Get("/geo/json/(.*)", [this](const httplib::Request&, httplib::Response& response) {
      response.status = answers.geoStatus;
      response.set_content(answers.geoBody, "application/json");
    });
    ASSERT_TRUE(server.Start());
    settings.lrsUrl = server.BaseUrl() + "/lrs/";
    settings.lrsKey = Key;
    settings.lrsSecret = Secret;
    settings.homePage = "https://home.example";
    settings.ipEchoUrl = server.BaseUrl() + EchoPath;
    settings.geolocationUrl = server.BaseUrl() + "/geo";
  }

  std::unique_ptr<Publisher> MakePublisher() {
    return std::make_unique<Publisher>(settings,
                                       PublisherServices{*http, dispatcher, log, preferences, device});
  }

  void SetAccountIdentity() {
    preferences.SetString(prefs::LRSAccountId, "001");
    preferences.SetString(prefs::LRSHomepage, "https://home.example");
    preferences.SetString(prefs::LRSUsernameDisplay, "Ada");
    preferences.SetString(prefs::LRSGameId, "https://home.example/velmora");
    preferences.SetString(prefs::LRSGameDisplay, "Velmora");
    preferences.SetString(prefs::LRSSessionIdentifier, "0f8fad5b-d9cb-469f-a165-70867728950e");
  }

  bool RunUntilLogLines(std::size_t count) {
    return dispatcher.RunUntil([&] { return log.Count() >= count; });
  }

  std::vector<RecordedRequest> StoreRequests() const {
    std::vector<RecordedRequest> posted;
    for (auto& request : server.Requests()) {
      if (request.path == StorePath) {
        posted.push_back(request);
      }
    }
    return posted;
  }

  // The statement of the one request the store got, parsed.
  ordered_json OnlyStatement() const {
    const auto posted = StoreRequests();
    EXPECT_EQ(posted.size(), 1u);
    return posted.empty() ? ordered_json() : ordered_json::parse(posted.back().body);
  }

  // Lets every lookup the test started end, so no request is still to come.
  void SettleLookups(std::size_t publishers) {
    ASSERT_TRUE(dispatcher.RunUntil([&] { return server.CountOf(EchoPath) >= publishers; }));
  }

  QueueDispatcher dispatcher;
  RecordingLog log;
  FakePreferences preferences;
  Answers answers; // before the server: its handlers read it
  LoopbackServer server;
  std::optional<http::CurlHttpClient> http{std::in_place, dispatcher};
  LearningRecordSettings settings;
  DeviceMetadata device{"LinuxPlayer", "MockHMD", true};
};

TEST_F(PublisherTest, StartedStatementIsPostedWithAuthenticationVersionAndExactJson) {
  StartServer();
  SetAccountIdentity();
  MakePublisher()->SendStartedStatement();
  ASSERT_TRUE(RunUntilLogLines(3));

  const auto posted = StoreRequests();
  ASSERT_EQ(posted.size(), 1u);
  const RecordedRequest& request = posted[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.Header("Accept"), "application/json");
  EXPECT_EQ(request.Header("Content-Type"), "application/json");
  EXPECT_EQ(request.Header("X-Experience-API-Version"), "1.0.1");
  EXPECT_EQ(request.Header("Authorization"), BasicCredentials);
  EXPECT_EQ(
      WithoutTimestamp(request.body),
      R"({"actor":{"objectType":"Agent","name":"Ada","account":{"homePage":"https://home.example","name":"001"}},)"
      R"("verb":{"id":"http://adlnet.gov/expapi/verbs/initialized","display":{"en-US":"Initialized"}},)"
      R"("object":{"objectType":"Activity","id":"https://home.example/velmora","definition":{"name":{"en-US":"Velmora"},)"
      R"("extensions":{")" +
          SubsystemIri + R"(":{"running":true},")" + SettingsIri +
          R"(":{"loadedDeviceName":"MockHMD"}}}},)"
          R"("context":{"registration":"0f8fad5b-d9cb-469f-a165-70867728950e","platform":"https://home.example/velmora",)"
          R"("extensions":{")" +
          PlatformIri + R"(":{"platform":"LinuxPlayer"}}}})");

  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, request.body);
  EXPECT_EQ(lines[1].text, answers.storeBody);
  EXPECT_EQ(lines[2].text, "Completed");
  for (const auto& line : lines) {
    EXPECT_EQ(line.text.find(Secret), std::string::npos);
    EXPECT_EQ(line.text.find(Key), std::string::npos);
    EXPECT_EQ(line.text.find("bHJzLWtleTpzM2NyOmV0"), std::string::npos);
  }
}

TEST_F(PublisherTest, VerbsAndExplicitActivitiesReplaceTheRightMembers) {
  StartServer();
  SetAccountIdentity();
  const struct {
    const char* what;
    std::function<void(Publisher&)> send;
    const char* verbId;
    const char* verbDisplay;
    const char* objectId;
    const char* objectName;
  } cases[] = {
      {"completed", [](Publisher& p) { p.SendCompletedStatement(); },
       "http://adlnet.gov/expapi/verbs/completed", "Completed", "https://home.example/velmora", "Velmora"},
      {"started with activity", [](Publisher& p) { p.SendStartedStatement("urn:tour:1", "Tour one"); },
       "http://adlnet.gov/expapi/verbs/initialized", "Initialized", "urn:tour:1", "Tour one"},
      {"completed with activity", [](Publisher& p) { p.SendCompletedStatement("urn:tour:2", "Tour two"); },
       "http://adlnet.gov/expapi/verbs/completed", "Completed", "urn:tour:2", "Tour two"},
  };
  std::size_t sent = 0;
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.what);
    auto publisher = MakePublisher();
    entry.send(*publisher);
    ++sent;
    ASSERT_TRUE(dispatcher.RunUntil([&] { return StoreRequests().size() == sent; }));
    const auto json = ordered_json::parse(StoreRequests().back().body);
    EXPECT_EQ(json["verb"]["id"], entry.verbId);
    EXPECT_EQ(json["verb"]["display"]["en-US"], entry.verbDisplay);
    EXPECT_EQ(json["object"]["id"], entry.objectId);
    EXPECT_EQ(json["object"]["definition"]["name"]["en-US"], entry.objectName);
    // The context keeps the game whatever the object is.
    EXPECT_EQ(json["context"]["platform"], "https://home.example/velmora");
    EXPECT_TRUE(json["object"]["definition"]["extensions"].contains(SettingsIri));
  }
  EXPECT_EQ(Publisher::formVerbId("answered"), "http://adlnet.gov/expapi/verbs/answered");
}

TEST_F(PublisherTest, EmailIdentityWinsOverTheAccount) {
  StartServer();
  SetAccountIdentity();
  preferences.SetString(prefs::LRSEmail, "ada@example.org");
  auto publisher = MakePublisher();
  EXPECT_EQ(ToJson(publisher->user()).dump(),
            R"({"objectType":"Agent","name":"Ada","mbox":"mailto:ada@example.org"})");

  publisher->SendStartedStatement();
  ASSERT_TRUE(RunUntilLogLines(3));
  EXPECT_EQ(OnlyStatement()["actor"].dump(),
            R"({"objectType":"Agent","name":"Ada","mbox":"mailto:ada@example.org"})");
}

TEST_F(PublisherTest, AnEmailThatIsNoAddressIsLoggedAndTheAccountIdentifies) {
  StartServer();
  SetAccountIdentity();
  const std::string account =
      R"({"objectType":"Agent","name":"Ada","account":{"homePage":"https://home.example","name":"001"}})";
  for (const char* email : {"", "ada", "ada@", "@example.org", "ada@example", "ada @example.org",
                            "mailto:ada@example.org", "a@b@example.org"}) {
    FakePreferences withEmail = preferences;
    withEmail.SetString(prefs::LRSEmail, email);
    RecordingLog own;
    Publisher publisher(settings, PublisherServices{*http, dispatcher, own, withEmail, device});
    EXPECT_EQ(ToJson(publisher.user()).dump(), account) << '"' << email << '"';
    ASSERT_EQ(own.Count(), 1u) << email;
    EXPECT_EQ(own.Lines()[0].level, platform::LogLevel::Error);
    EXPECT_NE(own.Lines()[0].text.find("LRSEmail"), std::string::npos);
  }
}

TEST_F(PublisherTest, WithoutACompleteIdentityNothingIsSent) {
  StartServer();
  const std::vector<std::map<std::string_view, std::string>> identities = {
      {{prefs::LRSAccountId, "001"}},
      {{prefs::LRSHomepage, "https://home.example"}},
      {{prefs::LRSUsernameDisplay, "Ada"}, {prefs::LRSGameId, "https://home.example/velmora"}},
  };
  std::size_t publishers = 0;
  for (const auto& identity : identities) {
    FakePreferences only;
    for (const auto& [key, value] : identity) {
      only.SetString(key, value);
    }
    Publisher publisher(settings, PublisherServices{*http, dispatcher, log, only, device});
    ++publishers;
    EXPECT_THROW(publisher.formAgent(), std::invalid_argument);
    EXPECT_NO_THROW(publisher.SendStartedStatement());
    EXPECT_NO_THROW(publisher.SendCompletedStatement("urn:a", "A"));
    SettleLookups(publishers);
  }
  dispatcher.RunPending();
  EXPECT_TRUE(StoreRequests().empty());
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 2 * identities.size());
  for (const auto& line : lines) {
    EXPECT_EQ(line.level, platform::LogLevel::Error);
    EXPECT_NE(line.text.find("LRSAccountId together with LRSHomepage, or LRSEmail, must be supplied"),
              std::string::npos)
        << line.text;
  }
}

TEST_F(PublisherTest, CustomActivityOnlyWhenBothKeysArePresent) {
  StartServer();
  SetAccountIdentity();
  const struct {
    std::optional<std::string> id;
    std::optional<std::string> definition;
    const char* expectedId;
    const char* expectedName;
  } cases[] = {
      {"urn:custom", std::nullopt, "https://home.example/velmora", "Velmora"},
      {std::nullopt, "Custom", "https://home.example/velmora", "Velmora"},
      {"urn:custom", "Custom", "urn:custom", "Custom"},
      {"https://home.example/evening", "Evening", "https://home.example/evening", "Evening"},
      // Not absolute IRIs: logged, and the default activity is sent.
      {"", "Custom", "https://home.example/velmora", "Velmora"},
      {"evening", "Custom", "https://home.example/velmora", "Velmora"},
      {"/velmora", "Custom", "https://home.example/velmora", "Velmora"},
      {"1x:custom", "Custom", "https://home.example/velmora", "Velmora"},
      {"urn:a b", "Custom", "https://home.example/velmora", "Velmora"},
  };
  std::size_t sent = 0;
  std::ptrdiff_t refusals = 0;
  for (const auto& entry : cases) {
    FakePreferences withActivity = preferences;
    if (entry.id) {
      withActivity.SetString(prefs::LRSActivityId, *entry.id);
    }
    if (entry.definition) {
      withActivity.SetString(prefs::LRSActivityDefinition, *entry.definition);
    }
    Publisher(settings, PublisherServices{*http, dispatcher, log, withActivity, device})
        .SendStartedStatement();
    ++sent;
    ASSERT_TRUE(dispatcher.RunUntil([&] { return StoreRequests().size() == sent; }));
    const auto json = ordered_json::parse(StoreRequests().back().body);
    EXPECT_EQ(json["object"]["id"], entry.expectedId);
    EXPECT_EQ(json["object"]["definition"]["name"]["en-US"], entry.expectedName);
    EXPECT_EQ(json["context"]["platform"], "https://home.example/velmora");
    const bool refused = entry.id && entry.definition && std::string(entry.expectedId) != *entry.id;
    refusals += refused ? 1 : 0;
    const auto lines = log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const auto& line) {
                              return line.text.find("is not an absolute IRI") != std::string::npos;
                            }),
              refusals)
        << entry.id.value_or("-");
  }
}

TEST_F(PublisherTest, ADroppedPublisherEndsItsLookupThoughTheStoresAnswerIsStillToCome) {
  answers.holdEcho = true;
  StartServer();
  SetAccountIdentity();
  MakePublisher()->SendStartedStatement();  // no location wanted: nobody waits for the lookup
  ASSERT_TRUE(dispatcher.WaitForPosted(1)); // the store's answer waits on the main thread, not yet run

  // A lookup still running would go on to the geolocation service once the echo answers.
  server.ReleaseWaiting();
  for (auto until = std::chrono::steady_clock::now() + 500ms;
       server.CountOf(GeoPath) == 0 && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_EQ(server.CountOf(GeoPath), 0u);

  // The answer is still logged once the client is gone as well.
  http.reset();
  ASSERT_TRUE(RunUntilLogLines(3));
  EXPECT_EQ(log.Lines()[1].text, answers.storeBody);
}

TEST_F(PublisherTest, LocationIsLookedUpOnceAndSharedByLaterPublishers) {
  StartServer();
  SetAccountIdentity();
  preferences.SetString(prefs::LRSEnableUserLocation, "");

  MakePublisher()->SendStartedStatement();
  ASSERT_TRUE(RunUntilLogLines(3));
  MakePublisher()->SendCompletedStatement();
  ASSERT_TRUE(RunUntilLogLines(6));

  EXPECT_EQ(server.CountOf(EchoPath), 2u);
  EXPECT_EQ(server.CountOf(GeoPath), 1u); // the trimmed echo answer names the address looked up
  const auto posted = StoreRequests();
  ASSERT_EQ(posted.size(), 2u);
  for (const auto& request : posted) {
    const auto extensions = ordered_json::parse(request.body)["context"]["extensions"];
    EXPECT_EQ(extensions.dump(), "{\"" + PlatformIri + "\":{\"platform\":\"LinuxPlayer\"},\"" + LocationIri +
                                     "\":" + LocationJson + "}");
  }
  ASSERT_TRUE(LocationCache::Shared().Find(LocationCache::LocationKey).has_value());
}

TEST_F(PublisherTest, WithoutTheLocationKeyTheLookupStillRunsButIsNotWaitedFor) {
  answers.geoStatus = 500;
  StartServer();
  SetAccountIdentity();
  auto publisher = MakePublisher(); // kept: dropping it would cancel a lookup nobody waits for
  publisher->SendStartedStatement();
  ASSERT_TRUE(RunUntilLogLines(3));
  // The statement did not wait for it, but the echo request is still made.
  EXPECT_TRUE(dispatcher.RunUntil([&] { return server.CountOf(EchoPath) == 1; }));
  EXPECT_FALSE(OnlyStatement()["context"]["extensions"].contains(LocationIri));
}

TEST_F(PublisherTest, FailedLookupWithTheLocationKeySendsNothing) {
  const struct {
    const char* what;
    std::function<void(Answers&)> spoil;
  } cases[] = {
      {"echo fails", [](Answers& a) { a.echoStatus = 500; }},
      {"echo answers no address", [](Answers& a) { a.echoBody = "../../admin?x=1"; }},
      {"geolocation fails", [](Answers& a) { a.geoStatus = 503; }},
      {"geolocation answers no record", [](Answers& a) { a.geoBody = "<html>busy</html>"; }},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.what);
    // A fresh server per case: the handlers read the answers without locking.
    LocationCache::Shared().Clear();
    Answers answersForCase;
    entry.spoil(answersForCase);
    LoopbackServer spoiled;
    spoiled.Get(EchoPath, [&](const httplib::Request&, httplib::Response& response) {
      response.status = answersForCase.echoStatus;
      response.set_content(answersForCase.echoBody, "text/plain");
    });
    spoiled.Get("/geo/json/(.*)", [&](const httplib::Request&, httplib::Response& response) {
      response.status = answersForCase.geoStatus;
      response.set_content(answersForCase.geoBody, "application/json");
    });
    spoiled.Post("/lrs/xapi/statements", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("[]", "application/json");
    });
    ASSERT_TRUE(spoiled.Start());
    LearningRecordSettings spoiledSettings{
        spoiled.BaseUrl() + "/lrs", Key, Secret, "https://home.example", spoiled.BaseUrl() + EchoPath,
        spoiled.BaseUrl() + "/geo"};
    FakePreferences withLocation;
    withLocation.SetString(prefs::LRSEmail, "ada@example.org");
    withLocation.SetString(prefs::LRSEnableUserLocation, "");
    RecordingLog caseLog;

    Publisher(spoiledSettings, PublisherServices{*http, dispatcher, caseLog, withLocation, device})
        .SendStartedStatement();
    ASSERT_TRUE(dispatcher.RunUntil([&] { return caseLog.Count() >= 1; }));
    dispatcher.RunPending();
    EXPECT_EQ(spoiled.CountOf("/lrs/xapi/statements"), 0u);
    ASSERT_EQ(caseLog.Count(), 1u);
    EXPECT_EQ(caseLog.Lines()[0].level, platform::LogLevel::Error);
    EXPECT_TRUE(caseLog.Contains("location lookup failed"));
    EXPECT_FALSE(LocationCache::Shared().Find(LocationCache::LocationKey).has_value());
    if (answersForCase.echoStatus != 200 || answersForCase.echoBody != Answers{}.echoBody) {
      // Neither a failed echo nor a path-changing answer may lead to a geolocation request.
      EXPECT_EQ(spoiled.Requests().size(), 1u);
    }
  }
}

TEST_F(PublisherTest, StoreErrorsAreLoggedInThreeLinesWithoutThrowing) {
  for (const int status : {401, 500}) {
    SCOPED_TRACE(status);
    LoopbackServer store;
    store.Post("/lrs/xapi/statements", [status](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      response.set_content("{\"error\":" + std::to_string(status) + "}", "application/json");
    });
    ASSERT_TRUE(store.Start());
    LearningRecordSettings storeSettings{store.BaseUrl() + "/lrs", Key, Secret, "", "", ""};
    SetAccountIdentity();
    RecordingLog caseLog;
    EXPECT_NO_THROW(
        Publisher(storeSettings, PublisherServices{*http, dispatcher, caseLog, preferences, device})
            .SendStartedStatement());
    ASSERT_TRUE(dispatcher.RunUntil([&] { return caseLog.Count() >= 3; }));
    const auto lines = caseLog.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(WithoutTimestamp(lines[0].text).substr(0, 10), "{\"actor\":{");
    EXPECT_EQ(lines[1].text, "{\"error\":" + std::to_string(status) + "}");
    EXPECT_EQ(lines[2].text, "Completed");
  }
}

TEST_F(PublisherTest, UnreachableStoreIsLoggedWithItsTransportStatus) {
  StartServer();
  SetAccountIdentity();
  LoopbackServer closed;
  ASSERT_TRUE(closed.Start());
  settings.lrsUrl = closed.BaseUrl();
  closed.Stop();

  MakePublisher()->SendStartedStatement();
  ASSERT_TRUE(RunUntilLogLines(3));
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].text, "");
  EXPECT_EQ(lines[2].text, "NoConnection");
}

TEST_F(PublisherTest, EmptyAddressesTurnTheirServicesOff) {
  StartServer();
  SetAccountIdentity();
  settings.lrsUrl.clear();
  settings.ipEchoUrl.clear();
  auto publisher = MakePublisher();
  publisher->SendStartedStatement();
  Statement<Agent, Activity> scratch;
  publisher->SendScratchStatement(scratch);
  publisher.reset();
  dispatcher.RunPending();
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_TRUE(log.Contains("not configured"));

  // With the location wanted and no IP-echo service, the lookup fails and the statement is dropped.
  settings.lrsUrl = server.BaseUrl() + "/lrs";
  preferences.SetString(prefs::LRSEnableUserLocation, "");
  MakePublisher()->SendStartedStatement();
  ASSERT_TRUE(dispatcher.RunUntil([&] { return log.Contains("location lookup failed"); }));
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(PublisherTest, CustomStatementUsesExactlyTheGivenValues) {
  StartServer(); // no identity in the preferences: the custom statement does not read it
  Agent learner;
  learner.name = "Bo";
  learner.mbox = "mailto:bo@example.org";
  MakePublisher()->SendCustomStatement("urn:verb:visited", "Visited", learner, "urn:game", "Game", "reg-1");
  ASSERT_TRUE(RunUntilLogLines(3));
  const auto json = OnlyStatement();
  EXPECT_EQ(json["actor"].dump(), R"({"objectType":"Agent","name":"Bo","mbox":"mailto:bo@example.org"})");
  EXPECT_EQ(json["verb"].dump(), R"({"id":"urn:verb:visited","display":{"en-US":"Visited"}})");
  EXPECT_EQ(json["object"]["id"], "urn:game");
  EXPECT_EQ(json["object"]["definition"]["name"]["en-US"], "Game");
  EXPECT_EQ(json["context"]["registration"], "reg-1");
  EXPECT_EQ(json["context"]["platform"], "urn:game");
}

TEST_F(PublisherTest, ScratchStatementIsSentAsSerialisedAndNotLogged) {
  StartServer();
  Statement<Agent, Activity> statement;
  statement.actor = Agent{"Cy", "mailto:cy@example.org", std::nullopt, std::nullopt};
  statement.verb = Verb{"urn:v", LanguageMap{"V"}};
  Activity activity;
  activity.id = "urn:a";
  statement.objekt = activity;

  auto publisher = MakePublisher();
  publisher->SendScratchStatement(statement);
  ASSERT_TRUE(dispatcher.WaitForPosted(1)); // the store's answer reached the dispatcher
  dispatcher.RunPending();
  EXPECT_EQ(log.Count(), 0u);
  const auto json = OnlyStatement();
  ASSERT_TRUE(statement.timestamp.has_value());
  EXPECT_EQ(json["timestamp"], *statement.timestamp);
  EXPECT_EQ(json["actor"]["name"], "Cy");
}

TEST_F(PublisherTest, DroppingThePublisherWithAHangingLookupDoesNotWaitForTheNetwork) {
  server.Get("/hang", [this](const httplib::Request&, httplib::Response& response) {
    server.WaitForRelease(20s);
    response.set_content("203.0.113.7", "text/plain");
  });
  StartServer();
  settings.ipEchoUrl = server.BaseUrl() + "/hang";
  auto publisher = MakePublisher();
  while (server.CountOf("/hang") == 0) {
    std::this_thread::sleep_for(5ms);
  }
  // The lookup's own timeout is far longer than this bound; only cancelling ends it in time.
  auto dropped = std::async(std::launch::async, [&] { publisher.reset(); });
  EXPECT_EQ(dropped.wait_for(5s), std::future_status::ready);
  server.ReleaseWaiting();
  dropped.wait();
}

} // namespace
} // namespace velmora
