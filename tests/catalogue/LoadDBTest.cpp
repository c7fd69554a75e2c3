/*
 * Runs the figure-list loader against a web server on loopback and checks both of its results: the
 * texts of the catalogue records and the file kept on the device. The fixture snapshots the
 * authored texts, then Start adds a loader and steps one frame. The HTTP client is built on the
 * world's dispatcher, so the tests go on stepping frames until the log or the file shows how the
 * fetch ended, and only then compare texts. A last test covers the file's write and read functions
 * without a world.
 */
#include "catalogue/LoadDB.h"

#include "ar/ARContentManager.h"

#include "TempContentDir.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueState.h"
#include "catalogue/FigureCacheFile.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "platform/http/CurlHttpClient.h"
#include "support/LoopbackServer.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace velmora {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;

// Names id 7 alone, the id that SetUp gives to two records, so one figure has to change both.
constexpr const char* FigureA = R"({"body":[{"id":7,"title":"A","date":"1801 - 1870","location":"Harbour",)"
                                R"("description":"New text."}],"count":1})";
// Differs from FigureA in all four texts, so a comparison tells which of the two lists was applied
// last.
constexpr const char* FigureB =
    R"({"body":[{"id":7,"title":"B","date":"1802","location":"Hill","description":"Newer text."},)"
    R"({"id":999,"title":"Nobody","date":"","location":"","description":""}],"count":2})";

// Keeps both device folders under one root inside the test's content folder. CacheFile() spells
// out the same "data" folder by hand, so the two must change together.
class FolderFiles final : public platform::Files {
public:
  explicit FolderFiles(std::filesystem::path root) : root_(std::move(root)) {}
  std::filesystem::path PersistentDataFolder() override { return Ensure(root_ / "data"); }
  std::filesystem::path TemporaryCacheFolder() override { return Ensure(root_ / "cache"); }

private:
  // Creates the folder on each request, so callers get a path that exists. Creating a folder that
  // is already there is no error.
  static std::filesystem::path Ensure(std::filesystem::path path) {
    std::filesystem::create_directories(path);
    return path;
  }
  std::filesystem::path root_;
};

class SwitchableNetwork final : public platform::Network {
public:
  bool IsReachable() const override { return reachable.load(); }
  // Atomic because the test flips it while the running code may read it, possibly from another
  // thread.
  std::atomic<bool> reachable{true};
};

// A catalogue in which two records share the Id 7 (Monument07 and Monument08), a data folder, and the
// figure-list service on loopback answering what `answer` holds.
class LoadDBTest : public testing::WorldFixture {
protected:
  // The order matters: the records are rewritten before the catalogue loads them, the texts are
  // snapshotted before a loader can run, and the services are in place before the first Start.
  void SetUp() override {
    for (const char* name : {"Monument07", "Monument08"}) {
      const std::string file = std::string("catalogue/") + name + ".json";
      auto record = nlohmann::json::parse(content.Read(file));
      // Both files get the same id, which makes it possible to see whether an update stops at the
      // first match.
      record["_id"] = 7;
      content.Write(file, record.dump(1));
    }
    for (const char* folder : {"animations", "monuments"})
      std::filesystem::copy(std::filesystem::path(VELMORA_CONTENT_DIR) / folder, content.Root() / folder,
                            std::filesystem::copy_options::recursive);
    auto loaded = Catalogue::Load(content.Root(), *log);
    ASSERT_TRUE(loaded) << loaded.error().message;
    SetWorldCatalogue(*world, std::make_shared<Catalogue>(std::move(loaded).value()));
    // The baseline for every "changes nothing" check, taken while the catalogue still holds what
    // the files say.
    authored = Texts();
    // The texts are applied through the AR content manager, which holds the records of the scene.
    world->CreateObject("ARContentManager").AddComponent<ARContentManager>();

    world->Services().files = std::make_unique<FolderFiles>(content.Root() / "device");
    world->Services().http = std::make_unique<http::CurlHttpClient>(world->Dispatcher());
    auto reachability = std::make_unique<SwitchableNetwork>();
    // Taken before the move below hands the object to the world. The pointer is valid only while
    // the world keeps this network service.
    network = reachability.get();
    world->Services().network = std::move(reachability);

    server.Get("/portal/api/monuments/read_monument.php",
               [this](const httplib::Request& request, httplib::Response& response) {
                 // The handler runs on the server's side while the test thread may be in
                 // SetAnswer. The shared mutex keeps a response from pairing one case's status
                 // with another case's body.
                 std::lock_guard lock(mutex);
                 query = request.get_param_value("monument_type");
                 response.status = status;
                 response.set_content(answer, "application/json");
               });
    ASSERT_TRUE(server.Start());
  }

  // One start of the application: a LoadDB on the given address fetches at its first frame.
  void Start(const std::string& url) {
    // Each call adds one more loader to the same world, so a second call stands for the next
    // launch with the catalogue and the file as the first one left them.
    LoadDB& loader = world->CreateObject("LoadDB").AddComponent<LoadDB>();
    // Must be set before the step, because the fetch begins at the loader's first frame.
    loader.url = url;
    world->Step();
  }
  std::string PortalUrl() const {
    // The path has to equal the one registered in SetUp. The handler stores the value of
    // monument_type in `query`.
    return server.BaseUrl() + "/portal/api/monuments/read_monument.php?monument_type=figure";
  }
  // Frames until the log holds the text (the end of a fetch, one way or the other).
  bool StepUntilLogged(const std::string& text) {
    // The limit is real time, not frames, since the transfer runs over a real socket.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Checked before the first step: text left over from an earlier case would end the wait at
    // once, which is why the looping tests clear the log.
    while (!log->Contains(text)) {
      if (std::chrono::steady_clock::now() > deadline)
        return false;
      world->Step();
      // Gives the transfer time to move on, so that the loop does not race through frames while
      // nothing arrives.
      std::this_thread::sleep_for(2ms);
    }
    return true;
  }
  // The same wait for a condition the log does not show, such as the content of the file. The
  // condition is evaluated again before each frame.
  bool StepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline)
        return false;
      world->Step();
      std::this_thread::sleep_for(2ms);
    }
    return true;
  }

  // Level and text must meet in the same line. The log's Contains is given a text only, so it
  // cannot tell an error from a notice.
  bool LoggedError(const std::string& text) const {
    for (const auto& line : log->Lines())
      if (line.level == platform::LogLevel::Error && line.text.find(text) != std::string::npos)
        return true;
    return false;
  }

  // The four texts of every record, by monument.
  std::map<Monuments, std::string> Texts() {
    // Joining the four fields lets one string comparison cover them all, for example "A|1801 -
    // 1870|Harbour|New text.".
    std::map<Monuments, std::string> texts;
    for (const auto& [monument, record] : WorldCatalogue(*world)->Records())
      texts[monument] =
          record.Name() + "|" + record.Date() + "|" + record.Location() + "|" + record.Description();
    return texts;
  }
  std::filesystem::path CacheFile() const { return content.Root() / "device" / "data" / "figures.dat"; }
  std::string CacheBytes() const {
    // Read in binary and without decoding, so a rewrite with different bytes would show. A missing
    // file yields an empty string.
    std::ifstream in(CacheFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void StoreCache(const std::string& text) {
    std::string error;
    // A failed assertion leaves only this helper, and the calling test carries on.
    ASSERT_TRUE(figure_cache::Write(CacheFile(), LocalJson{text}, error)) << error;
  }
  void SetAnswer(int httpStatus, std::string body) {
    std::lock_guard lock(mutex);
    status = httpStatus;
    answer = std::move(body);
  }
  void ExpectOnlySevensRenamed(const std::string& texts) {
    const auto now = Texts();
    for (const auto& [monument, text] : now) {
      // Both monuments that share the id must show the new texts, and each of the others must
      // still equal its snapshot.
      const bool isSeven = monument == Monuments::Monument07 || monument == Monuments::Monument08;
      EXPECT_EQ(text, isSeven ? texts : authored.at(monument)) << ToString(monument);
    }
  }

  testing::TempContentDir content;
  std::map<Monuments, std::string> authored;
  SwitchableNetwork* network = nullptr;
  std::mutex mutex;
  int status = 200;
  std::string answer = FigureA;
  std::string query;
  // Declared last and therefore destroyed first, before the mutex and the strings its handler
  // uses.
  LoopbackServer server;
};

// The cases build on each other: the second starts from the texts and the file that the first
// left, so it also shows that applied texts can be replaced.
TEST_F(LoadDBTest, AFigureRenamesEveryRecordWithItsIdAndTheFileKeepsTheWholeResponse) {
  const struct {
    int status;
    const char* body;
    const char* texts;
  } cases[] = {
      {200, FigureA, "A|1801 - 1870|Harbour|New text."},
      // An error status with a figure list is applied all the same; an unknown id changes nothing.
      {500, FigureB, "B|1802|Hill|Newer text."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    SetAnswer(c.status, c.body);
    Start(PortalUrl());
    // Waits for the file to hold the body exactly, entry 999 included. No frame is stepped before
    // the texts are compared, so they must be in place by the time the file is.
    ASSERT_TRUE(StepUntil([&] { return figure_cache::Read(CacheFile()).value.json == c.body; }));
    ExpectOnlySevensRenamed(c.texts);
    EXPECT_EQ(query, "figure");
  }
}

TEST_F(LoadDBTest, AResponseThatIsNoFigureListChangesNothingAndKeepsTheFile) {
  // The stored list is a valid one that differs from the authored texts. If a bad response made
  // the loader fall back to the file, the records would read "B" and the comparison with
  // `authored` would fail.
  StoreCache(FigureB);
  const std::string kept = CacheBytes();
  const struct {
    int status;
    const char* body;
  } cases[] = {
      {500, "<html><body>Internal Server Error</body></html>"},
      {200, R"({"count":1})"},
      {200, R"({"body":{"id":7}})"},
      {200, R"({"body":[{"id":"7","title":"A","date":"","location":"","description":""}]})"},
      // A list with one broken figure is refused whole: no record is touched by half a list.
      {200,
       R"({"body":[{"id":7,"title":"A","date":"","location":"","description":""},{"id":8,"title":"B"}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // Without this the wait below would be satisfied by the previous case's message.
    log->Clear();
    SetAnswer(c.status, c.body);
    Start(PortalUrl());
    ASSERT_TRUE(StepUntilLogged("Figure list not applied"));
    EXPECT_TRUE(LoggedError("Figure list not applied"));
    EXPECT_EQ(Texts(), authored);
    EXPECT_EQ(CacheBytes(), kept);
  }
}

TEST_F(LoadDBTest, ConnectionErrorsApplyTheStoredResponse) {
  StoreCache(FigureA);
  server.Stop(); // nobody listens on the port any more
  Start(PortalUrl());
  ASSERT_TRUE(StepUntilLogged("\n Laoding from file"));
  EXPECT_TRUE(log->Contains("Connection Error: "));
  // Compared in the same frame as the log line, so the stored texts must already be applied by
  // then.
  ExpectOnlySevensRenamed("A|1801 - 1870|Harbour|New text.");
}

TEST_F(LoadDBTest, AnOfflineDeviceMakesNoRequestAndReportsMissingFile) {
  network->reachable = false;
  Start(PortalUrl());
  ASSERT_TRUE(StepUntilLogged("no local file"));
  EXPECT_TRUE(log->Contains("Connection Error: network unreachable\n Laoding from file"));
  // The server is still running here, so an empty request list means that the loader did not try,
  // not that it failed to connect.
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_EQ(Texts(), authored);
  // An offline start must not leave a file behind, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(CacheFile()));
}

TEST_F(LoadDBTest, ADamagedFileIsLoggedAndChangesNothing) {
  // Each damage function receives its own copy of this sound encoding, so the damage does not add
  // up from case to case.
  const std::string good = figure_cache::Encode(LocalJson{FigureA});
  const struct {
    const char* what;
    std::function<std::string(std::string)> damage;
  } cases[] = {
      {"flipped text byte",
       [](std::string b) {
         // Changes a single bit and keeps the length, so a length check alone would miss it.
         b[b.size() - 5] ^= 0x20;
         return b;
       }},
      {"truncated", [](std::string b) { return b.substr(0, b.size() - 3); }},
      {"longer", [](std::string b) { return b + "}"; }},
      {"foreign file", [](std::string) { return std::string(FigureA); }},
      {"empty", [](std::string) { return std::string(); }},
      {"header only", [](std::string b) { return b.substr(0, 10); }},
  };
  // With the network off, the stored file is the only source of texts.
  network->reachable = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log->Clear();
    // The bytes are written past figure_cache::Write, and an output stream does not create
    // folders.
    std::filesystem::create_directories(CacheFile().parent_path());
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the loader reads them. The "empty" case still creates a file, which must be reported as
    // corrupted and not as missing.
    std::ofstream(CacheFile(), std::ios::binary | std::ios::trunc) << c.damage(good);
    Start(PortalUrl());
    ASSERT_TRUE(StepUntilLogged("is corrupted"));
    EXPECT_TRUE(LoggedError("is corrupted"));
    EXPECT_EQ(Texts(), authored);
  }
}

TEST_F(LoadDBTest, ALaterOnlineStartReplacesTheStoredResponse) {
  Start(PortalUrl());
  // The first response must be in the file before the answer changes; otherwise the second wait
  // would not prove a replacement.
  ASSERT_TRUE(StepUntil([&] { return figure_cache::Read(CacheFile()).value.json == FigureA; }));
  SetAnswer(200, FigureB);
  Start(PortalUrl());
  ASSERT_TRUE(StepUntil([&] { return figure_cache::Read(CacheFile()).value.json == FigureB; }));
  // And offline afterwards the newer texts come back from the file.
  network->reachable = false;
  log->Clear();
  Start(PortalUrl());
  ASSERT_TRUE(StepUntilLogged("Laoding from file"));
  ExpectOnlySevensRenamed("B|1802|Hill|Newer text.");
}

TEST_F(LoadDBTest, FetchingCanBeSwitchedOffAndAnEmptyAddressMakesNoRequest) {
  LoadDB& off = world->CreateObject("LoadDB").AddComponent<LoadDB>();
  off.url = PortalUrl();
  // Set before Start steps the world, because that step is the first frame of this loader as well
  // as of the one with the empty address.
  off.enableDatabaseFetch = false;
  Start("");
  // A request that is not made gives no event to wait for, so the test allows ten more frames for
  // one to appear.
  world->StepFrames(10);
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_EQ(Texts(), authored);
}

TEST(FigureCacheFileTest, ReadsBackExactlyWhatWasWritten) {
  testing::TempContentDir folder;
  const auto file = folder.Root() / "figures.dat";
  // A missing file has its own status, so it stays distinct from a stored empty text, which reads
  // back as Ok.
  EXPECT_EQ(figure_cache::Read(file).status, figure_cache::ReadStatus::Missing);
  // The third text needs its length of 9 because a plain C string would end at the zero byte,
  // after 6. It is also shorter than FigureA, written just before to the same file, so bytes left
  // from that text would show.
  for (const std::string& text :
       {std::string(), std::string(FigureA), std::string("caf\xc3\xa9 \0 \xff", 9)}) {
    std::string error;
    ASSERT_TRUE(figure_cache::Write(file, LocalJson{text}, error)) << error;
    const auto read = figure_cache::Read(file);
    ASSERT_EQ(read.status, figure_cache::ReadStatus::Ok) << read.error;
    EXPECT_EQ(read.value.json, text);
  }
  // The name beside the target must be gone once the writes have succeeded.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

} // namespace
} // namespace velmora
