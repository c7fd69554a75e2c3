/*
 * Stores integers and strings in a JSON file in the device folder and checks that they survive
 * restarts, damage and failed writes. A setter changes the value in memory and writes the store;
 * constructing another SimPreferences on the same folder reads it back, which is how the tests
 * imitate a restart. A store that can't be used is renamed aside with a number and logged as an
 * error, and the run goes on from empty preferences. The memory sink shared by the fixture lets
 * the tests see what was logged.
 */
#include "platform/sim/SimPreferences.h"

#include "platform/sim/DeviceFolder.h"
#include "platform/sim/MemoryLogSink.h"
#include "platform/sim/SimDevice.h"
#include "platform/sim/SimLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace velmora::sim {
namespace {

using ::testing::HasSubstr;

// Binary mode keeps the bytes as they are, so a file that was set aside can be compared exactly
// with what was written.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class SimPreferencesTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string error;
    folder_ = DeviceFolder::CreateTemporary(error);
    ASSERT_TRUE(folder_) << error;
    // log_ owns the sink; capture_ only points into it and is valid as long as the fixture.
    capture_ = static_cast<MemoryLogSink*>(log_.AddSink(std::make_unique<MemoryLogSink>()));
  }

  std::filesystem::path StoreFile() const { return folder_->Path() / SimPreferences::FileName; }

  // Each call builds a complete device on the same folder, so a later call sees what an earlier
  // device stored.
  std::unique_ptr<SimDevice> DeviceOnFolder() {
    DeviceConfig config;
    config.folder = folder_->Path();
    std::string error;
    auto device = SimDevice::Create(config, {}, error);
    EXPECT_TRUE(device) << error;
    return device;
  }

  std::shared_ptr<DeviceFolder> folder_;
  SimLog log_;
  MemoryLogSink* capture_ = nullptr;
};

TEST_F(SimPreferencesTest, AbsentKeysAndOtherTypesReadAsDefaults) {
  SimPreferences prefs(folder_, &log_);
  EXPECT_FALSE(prefs.HasKey("FinishOnBoard"));
  EXPECT_EQ(prefs.GetInt("FinishOnBoard"), 0);
  EXPECT_EQ(prefs.GetString("LastParticipatedEvent"), "");

  prefs.SetString("LRSAccountId", "001");
  prefs.SetInt("Monument07", 3);
  EXPECT_TRUE(prefs.HasKey("LRSAccountId"));
  // A key read as the other type gives that type's default and is not converted: the string "001"
  // does not become 1.
  EXPECT_EQ(prefs.GetInt("LRSAccountId"), 0);
  EXPECT_EQ(prefs.GetString("Monument07"), "");
  EXPECT_EQ(prefs.GetInt("Monument07"), 3);
  // Nothing was written for reads alone, and no error came up.
  EXPECT_EQ(capture_->Count(), 0u);
}

TEST_F(SimPreferencesTest, ValuesSurviveARestartOfTheDevice) {
  {
    // The block ends this device's life before the next one opens the folder, so the values
    // checked below come from the file and not from shared memory. services is declared later and
    // is therefore released before the device.
    auto device = DeviceOnFolder();
    platform::Services services = device->TakeServices();
    services.preferences->SetInt("FinishOnBoard", 1);
    services.preferences->SetInt("Monument07", 1);
    services.preferences->SetInt("Monument07", 2);
    services.preferences->SetString("1.0.0", "1.0.0");
    services.preferences->SetString("LRSGameDisplay", "Grüße \"Velmora\"\n");
    services.preferences->SetInt("eventPrompt0HasbeenAnswered", 1);
    // Setting a key with another type replaces the value, so the key is counted once below and
    // reads as a string.
    services.preferences->SetString("eventPrompt0HasbeenAnswered", "now a string");
  }
  auto device = DeviceOnFolder();
  const auto& prefs = device->Preferences();
  EXPECT_EQ(prefs.GetInt("FinishOnBoard"), 1);
  EXPECT_EQ(prefs.GetInt("Monument07"), 2);
  EXPECT_EQ(prefs.GetString("1.0.0"), "1.0.0");
  EXPECT_EQ(prefs.GetString("LRSGameDisplay"), "Grüße \"Velmora\"\n");
  EXPECT_EQ(prefs.GetString("eventPrompt0HasbeenAnswered"), "now a string");
  // Seven writes to five different keys, since two keys were written twice.
  EXPECT_EQ(prefs.All().size(), 5u);
  EXPECT_EQ(device->LogCapture().Count(), 0u);
  // The store is a plain JSON object and no temporary file is left beside it.
  auto stored = nlohmann::json::parse(ReadFile(StoreFile()));
  EXPECT_EQ(stored["Monument07"], 2);
  // Proves that a write leaves no file under the temporary name once it is done.
  EXPECT_FALSE(std::filesystem::exists(StoreFile().string() + ".tmp"));
}

TEST_F(SimPreferencesTest, CorruptedStoreIsSetAsideAndTheRunStartsFromDefaults) {
  // Each text must be rejected as a whole. A number out of range counts as damage instead of being
  // narrowed: 4294967296 is 2 to the power 32, which would become 0 in a 32-bit int.
  const std::vector<std::string> corrupted = {
      "{\"FinishOnBoard\": 1,",                    // cut short mid-write
      "",                                          // empty
      "[1, 2]",                                    // not an object
      "{\"FinishOnBoard\": 1.5}",                  // neither int nor string
      "{\"FinishOnBoard\": [1]}",                  //
      "{\"FinishOnBoard\": 4294967296}",           // beyond an int
      "{\"FinishOnBoard\": 18446744073709551615}", // beyond an int, and -1 if narrowed
      "{\"FinishOnBoard\": 1e999}",                // beyond a double
      "{\"FinishOnBoard\": " + std::string(300, '[') + std::string(300, ']') + "}" // too deep
  };
  for (std::size_t i = 0; i < corrupted.size(); ++i) {
    SCOPED_TRACE(corrupted[i]);
    std::ofstream(StoreFile(), std::ios::binary) << corrupted[i];
    capture_->Clear();

    SimPreferences prefs(folder_, &log_);
    EXPECT_FALSE(prefs.HasKey("FinishOnBoard"));
    EXPECT_TRUE(prefs.All().empty());
    // The folder is shared by all rounds and the files set aside earlier remain, so the number
    // grows by one each round: the first is .corrupt-1, the second .corrupt-2.
    auto aside = std::filesystem::path(StoreFile().string() + ".corrupt-" + std::to_string(i + 1));
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(ReadFile(aside), corrupted[i]);
    EXPECT_FALSE(std::filesystem::exists(StoreFile()));
    EXPECT_TRUE(capture_->Contains("corrupted", platform::LogLevel::Error));
    EXPECT_TRUE(capture_->Contains(aside.string()));

    // The fresh store works and persists again.
    prefs.SetInt("FinishOnBoard", 1);
    // A second object on the same folder proves the value reached the file, not just the memory of
    // prefs.
    SimPreferences reloaded(folder_, &log_);
    EXPECT_EQ(reloaded.GetInt("FinishOnBoard"), 1);
  }
}

TEST_F(SimPreferencesTest, FailedWriteIsLoggedAndKeepsTheValueInMemory) {
  SimPreferences prefs(folder_, &log_);
  // The folder disappears after the preferences were opened, so loading worked and just the writes
  // that follow fail.
  std::filesystem::remove_all(folder_->Path());
  prefs.SetInt("FinishOnBoard", 1);
  EXPECT_EQ(prefs.GetInt("FinishOnBoard"), 1);
  EXPECT_TRUE(capture_->Contains("Preferences could not be saved", platform::LogLevel::Error));
  // An explicit save fails too. With the failed write inside SetInt that makes the two failures
  // counted below.
  EXPECT_FALSE(prefs.Save());
  // Counted, so that a run can report what was not saved.
  EXPECT_EQ(prefs.FailedSaves(), 2);
  EXPECT_THAT(prefs.LastSaveError(), HasSubstr("prefs.json"));
}

TEST_F(SimPreferencesTest, AStoreThatIsAFolderIsSetAsideAsWhatItIs) {
  // The folder is not empty, so putting it out of the way has to work with its contents still
  // inside.
  std::filesystem::create_directories(StoreFile() / "inside");
  SimPreferences prefs(folder_, &log_);
  EXPECT_TRUE(capture_->Contains("it is a folder, not a file", platform::LogLevel::Error));
  EXPECT_FALSE(capture_->Contains("not valid JSON"));
  // The folder keeps its kind when it is renamed, which leaves the store's name free for the write
  // below.
  EXPECT_TRUE(std::filesystem::is_directory(StoreFile().string() + ".corrupt-1"));
  prefs.SetInt("FinishOnBoard", 1);
  EXPECT_EQ(SimPreferences(folder_, &log_).GetInt("FinishOnBoard"), 1);
}

TEST_F(SimPreferencesTest, TheTemporaryFileOfACutWriteIsRemovedAndTheStoreKept) {
  const std::filesystem::path leftover = StoreFile().string() + ".tmp";
  std::ofstream(StoreFile(), std::ios::binary) << R"({"FinishOnBoard": 1})";
  // The text stops inside a key, as an interrupted write would leave it. It also holds another
  // value for the same key, so reading it by mistake would show up as 2.
  std::ofstream(leftover, std::ios::binary) << R"({"FinishOnBoard": 2, "Tut)";
  SimPreferences prefs(folder_, &log_);
  EXPECT_FALSE(std::filesystem::exists(leftover));
  EXPECT_EQ(prefs.GetInt("FinishOnBoard"), 1) << "the store is the old one, the leftover is not read";
  EXPECT_FALSE(capture_->Contains("corrupted"));
}

} // namespace
} // namespace velmora::sim
