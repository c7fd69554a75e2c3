/*
 * Checks the cloud anchor history, which is kept as one JSON string under a single preference key.
 * A map-backed preferences object and a log that keeps its lines take the device's place, so a
 * test can plant raw text, run the store and read back what it wrote. Load and Save take the
 * current time as an argument, so ages are measured from a fixed moment and the day limit can be
 * tested to the minute.
 */
#include "ar/cloudanchor/CloudAnchorHistoryStore.h"

#include "platform/Log.h"
#include "platform/Preferences.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace velmora {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

// 2026-12-23T10:00:00Z
const Clock::time_point kNow = Clock::from_time_t(1798020000);

CloudAnchorHistory Record(const std::string& id, Clock::duration age) {
  return {"Monument07", id, CloudAnchorHistory::SerializeTime(kNow - age)};
}

// Strings only: all the store writes.
class MapPreferences final : public platform::Preferences {
public:
  // The key is copied into a string because this map's default ordering can't look up a
  // string_view.
  bool HasKey(std::string_view key) const override { return values_.contains(std::string(key)); }
  int GetInt(std::string_view) const override { return 0; }
  void SetInt(std::string_view, int) override {}
  std::string GetString(std::string_view key) const override {
    const auto it = values_.find(std::string(key));
    return it == values_.end() ? std::string() : it->second;
  }
  void SetString(std::string_view key, std::string_view value) override {
    values_[std::string(key)] = std::string(value);
  }

private:
  std::map<std::string, std::string> values_;
};

class LinesLog final : public platform::Log {
public:
  // Copies the message, since the view may not outlive the call.
  void Write(platform::LogLevel, std::string_view message) override { lines.emplace_back(message); }
  std::vector<std::string> lines;
};

class CloudAnchorHistoryStoreTest : public ::testing::Test {
protected:
  // Reads the raw text without Load, which may itself rewrite it.
  std::string Stored() const { return prefs.GetString(CloudAnchorHistoryStore::kPreference); }
  // Bypasses Save, so records that are too old can be planted.
  void Store(const CloudAnchorHistoryCollection& history) {
    prefs.SetString(CloudAnchorHistoryStore::kPreference, history.ToJson());
  }

  MapPreferences prefs;
  LinesLog log;
  // Must stay declared after prefs and log: members are built in declaration order and this one
  // takes both.
  CloudAnchorHistoryStore store{prefs, log};
};

TEST_F(CloudAnchorHistoryStoreTest, TimesRoundTripInUtc) {
  EXPECT_EQ(CloudAnchorHistory::SerializeTime(kNow), "2026-12-23T10:00:00Z");
  const CloudAnchorHistory record{"Monument07", "a", "2026-12-23T10:00:00Z"};
  ASSERT_TRUE(record.CreatedTime());
  EXPECT_EQ(*record.CreatedTime(), kNow);
  // The extra parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_FALSE((CloudAnchorHistory{"Monument07", "a", "yesterday"}.CreatedTime()));
}

TEST_F(CloudAnchorHistoryStoreTest, LoadDropsRecordsAWholeDayOldAndWritesTheRestBack) {
  struct Case {
    Clock::duration age;
    bool kept;
  };
  const Case cases[] = {{0s, true},   {23h, true},  {23h + 59min, true},
                        {24h, false}, {25h, false}, {72h, false}};
  for (const Case& c : cases) {
    // The one-minute-old record survives in each case, so the expected size is 2 or 1, and a load
    // that dropped everything would fail.
    Store({{Record("old", c.age), Record("fresh", 1min)}});
    const CloudAnchorHistoryCollection loaded = store.Load(kNow);
    ASSERT_EQ(loaded.Collection.size(), c.kept ? 2u : 1u) << "age " << c.age.count();
    EXPECT_EQ(Stored(), loaded.ToJson());
  }
}

TEST_F(CloudAnchorHistoryStoreTest, SaveKeepsTheNewestFortyNewestFirst) {
  // Ages run from 100 minutes for id0 down to 61 for id39, so each save adds a newer record and
  // none nears the day limit.
  for (int i = 0; i < 40; ++i)
    store.Save(Record("id" + std::to_string(i), std::chrono::minutes(100 - i)), kNow);
  ASSERT_EQ(store.Load(kNow).Collection.size(), 40u);

  store.Save(Record("id40", 0s), kNow);
  const CloudAnchorHistoryCollection history = store.Load(kNow);
  ASSERT_EQ(history.Collection.size(), 40u);
  EXPECT_EQ(history.Collection.front().Id, "id40");
  EXPECT_EQ(history.Collection.back().Id, "id1"); // id0, the oldest, is gone
  for (std::size_t i = 1; i < history.Collection.size(); ++i)
    EXPECT_GE(*history.Collection[i - 1].CreatedTime(), *history.Collection[i].CreatedTime());
}

TEST_F(CloudAnchorHistoryStoreTest, UnreadableHistoryIsLoggedReadAsEmptyAndLeftAlone) {
  // In turn: broken syntax, an array at the top, a Collection that is no array, and an element
  // that is no object.
  for (const std::string bad : {"{not json", "[1, 2]", "{\"Collection\": 3}", "{\"Collection\": [7]}"}) {
    prefs.SetString(CloudAnchorHistoryStore::kPreference, bad);
    EXPECT_TRUE(store.Load(kNow).Collection.empty()) << bad;
    EXPECT_EQ(Stored(), bad);
  }
  ASSERT_EQ(log.lines.size(), 4u);
  EXPECT_NE(log.lines.back().find("Cloud anchor history not read"), std::string::npos);
  // The next save starts a fresh history instead of failing.
  store.Save(Record("new", 0s), kNow);
  ASSERT_EQ(store.Load(kNow).Collection.size(), 1u);
}

// Compares the exact text: no spaces, and keys in the order Id, Name, SerializedTime, although the
// record is initialised with its name first.
TEST_F(CloudAnchorHistoryStoreTest, WrittenAsTheDocumentedJson) {
  store.Save({"Monument22Canvas", "abc-1", "2026-12-23T09:59:00Z"}, kNow);
  EXPECT_EQ(
      Stored(),
      R"({"Collection":[{"Id":"abc-1","Name":"Monument22Canvas","SerializedTime":"2026-12-23T09:59:00Z"}]})");
}

} // namespace
} // namespace velmora
