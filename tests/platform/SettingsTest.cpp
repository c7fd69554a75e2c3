/*
 * Checks how string settings are layered from built-in defaults, a JSON file, the environment and
 * explicit overrides, and how bad input is reported. Later sources replace earlier ones key by
 * key, and Get reads the result. Calls that can fail return false and explain themselves in error.
 * WriteFile supplies the files, and Environment() a made-up environment, so that precedence can be
 * tested without the process's own variables. Describe and Shown are for display and hide secrets,
 * which Get does not.
 */
#include "platform/Settings.h"

#include "platform/sim/DeviceFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <map>

namespace velmora::platform {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class SettingsTest : public ::testing::Test {
protected:
  // A fatal failure here makes gtest skip the test body, so the tests can use folder_ without
  // checking it.
  void SetUp() override {
    std::string error;
    folder_ = sim::DeviceFolder::CreateTemporary(error);
    ASSERT_TRUE(folder_) << error;
  }

  // The name is fixed, so a second call in one test replaces the first file. The temporary stream
  // has closed by the time the path is returned.
  std::filesystem::path WriteFile(const std::string& text) {
    auto path = folder_->Path() / "settings.json";
    std::ofstream(path) << text;
    return path;
  }

  // The map moves into the returned function, which can then outlive this call. An absent name
  // gives nullopt while an empty value gives an empty string; the precedence test depends on that
  // difference.
  static Settings::EnvironmentLookup Environment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const std::string& name) -> std::optional<std::string> {
      auto it = values.find(name);
      return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
  }

  std::shared_ptr<sim::DeviceFolder> folder_;
};

TEST_F(SettingsTest, EmbeddedDefaultsResolveTheContentFolder) {
  Settings settings;
  settings.ResolveContentDir("/opt/velmora/content");
  EXPECT_EQ(settings.Get(setting::ContentBaseUrl), "file:///opt/velmora/content/bundles");
  EXPECT_EQ(settings.Get(setting::EventDb), "sqlite:events.db");
  EXPECT_EQ(settings.Get(setting::DownloadStallSeconds), "60");
  EXPECT_EQ(settings.Get(setting::FileStoreBaseUrl), "file:///opt/velmora/content/filestore");
  // Apart from the four keys checked above, a key starts out empty.
  for (auto key : Settings::Keys()) {
    if (key != setting::ContentBaseUrl && key != setting::EventDb && key != setting::DownloadStallSeconds &&
        key != setting::FileStoreBaseUrl) {
      EXPECT_EQ(settings.Get(key), "") << key;
    }
  }
  // Adding a key breaks this count, which sends whoever adds it to the expected defaults above.
  EXPECT_EQ(Settings::Keys().size(), 17u);
}

TEST_F(SettingsTest, OverridesWinOverEnvironmentWhichWinsOverFile) {
  Settings settings;
  std::string error;
  // lrs_url is set in all three sources, about_url in the file and the environment, and share_url
  // in the file alone, so each step of the precedence has a key that shows it.
  ASSERT_TRUE(settings.LoadFile(WriteFile(R"({"lrs_url": "http://file/", "share_url": "http://share/",
                                              "about_url": "http://about-file/", "event_db": "sqlite:x.db"})"),
                                error))
      << error;
  // The last name matches no settings key and must not disturb the others.
  settings.LoadEnvironment(Environment({{"VELMORA_LRS_URL", "http://env/"},
                                        {"VELMORA_ABOUT_URL", "http://about-env/"},
                                        {"VELMORA_EVENT_DB", ""},
                                        {"VELMORA_NOT_A_KEY", "ignored"}}));
  ASSERT_TRUE(settings.Apply(nlohmann::json{{"lrs_url", "http://scenario/"}}, "scenario settings", error))
      << error;

  EXPECT_EQ(settings.Get(setting::LrsUrl), "http://scenario/");
  EXPECT_EQ(settings.Get(setting::AboutUrl), "http://about-env/");
  EXPECT_EQ(settings.Get(setting::ShareUrl), "http://share/");
  // An empty environment value is a value: it turns the service off.
  EXPECT_EQ(settings.Get(setting::EventDb), "");
}

TEST_F(SettingsTest, ReadsTheProcessEnvironment) {
  ::setenv("VELMORA_DONATION_URL", "http://donate.test/", 1);
  Settings settings;
  // Without an argument the process's own variables are read. The variable is removed before the
  // check, so the value must have been stored by then, and later tests do not see it.
  settings.LoadEnvironment();
  ::unsetenv("VELMORA_DONATION_URL");
  EXPECT_EQ(settings.Get(setting::DonationUrl), "http://donate.test/");
}

TEST_F(SettingsTest, NamesTheVelmoraVariablesThatAreNoSettingsKey) {
  // In order: a misspelt key, a real key, another name that must be accepted, the bare prefix, and
  // a name with the prefix in the middle.
  const std::vector<std::string> set = {"VELMORA_EVNT_DB", "VELMORA_EVENT_DB", "VELMORA_CONTENT_DIR",
                                        "VELMORA_", "NOT_VELMORA_ABOUT"};
  for (const std::string& name : set)
    ::setenv(name.c_str(), "x", 1);
  // The variables are removed before anything is checked, so a failed check leaves none behind.
  // The checks look for single names because the process may have other variables with this
  // prefix.
  const std::vector<std::string> unknown = Settings::UnknownEnvironmentNames();
  for (const std::string& name : set)
    ::unsetenv(name.c_str());
  EXPECT_THAT(unknown, ::testing::Contains("VELMORA_EVNT_DB"));
  EXPECT_THAT(unknown, ::testing::Contains("VELMORA_"));
  for (const char* fine : {"VELMORA_EVENT_DB", "VELMORA_CONTENT_DIR", "NOT_VELMORA_ABOUT"})
    EXPECT_THAT(unknown, ::testing::Not(::testing::Contains(fine)));
}

TEST_F(SettingsTest, BadInputIsRejectedWithTheKeyAndLeavesSettingsUnchanged) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // The first two cases pair a valid share_url with a bad entry. Loading is all or nothing, so
  // share_url must stay empty. The unfinished text has 14 characters, which puts its error at
  // column 15.
  const std::vector<Case> cases = {
      {R"({"share_url": "http://a/", "lrs_ulr": "http://b/"})", "unknown settings key \"lrs_ulr\""},
      {R"({"share_url": "http://a/", "lrs_url": 5})", "settings key \"lrs_url\""},
      {R"(["share_url"])", "expected a JSON object"},
      {R"({"share_url": )", "JSON syntax error at line 1, column 15"},
  };
  for (const auto& c : cases) {
    Settings settings;
    std::string error;
    auto file = WriteFile(c.text);
    EXPECT_FALSE(settings.LoadFile(file, error)) << c.text;
    EXPECT_THAT(error, HasSubstr(c.expected)) << c.text;
    // The message names the file as well as the problem.
    EXPECT_THAT(error, HasSubstr(file.string())) << c.text;
    EXPECT_EQ(settings.Get(setting::ShareUrl), "") << c.text;
  }
}

TEST_F(SettingsTest, UnknownOverrideKeyNamesTheKeyAndSource) {
  Settings settings;
  std::string error;
  EXPECT_FALSE(settings.Apply(nlohmann::json{{"content_base_url", "http://x/"}, {"colour", "red"}},
                              "scenario settings", error));
  EXPECT_EQ(error, "unknown settings key \"colour\" in scenario settings");
  // The valid key in the refused object was not applied: the default still holds its placeholder,
  // as ResolveContentDir has not been called.
  EXPECT_THAT(settings.Get(setting::ContentBaseUrl), HasSubstr(Settings::ContentDirPlaceholder));

  // A single key follows the same rule: an unknown name is refused and quoted in the error.
  EXPECT_FALSE(settings.Set("lrs_password", "x", error));
  EXPECT_THAT(error, HasSubstr("\"lrs_password\""));
  EXPECT_TRUE(settings.Set(setting::LrsUrl, "http://lrs/", error));
  EXPECT_EQ(settings.Get(setting::LrsUrl), "http://lrs/");
}

TEST_F(SettingsTest, MissingFileIsAnError) {
  Settings settings;
  std::string error;
  EXPECT_FALSE(settings.LoadFile(folder_->Path() / "absent.json", error));
  EXPECT_THAT(error, HasSubstr("absent.json"));
}

TEST_F(SettingsTest, DescribeRedactsSecrets) {
  Settings settings;
  std::string error;
  ASSERT_TRUE(settings.Apply(nlohmann::json{{"lrs_key", "key-7f3a"},
                                            {"lrs_secret", "secret-99b1"},
                                            {"lrs_url", "http://127.0.0.1:9/"}},
                             "test", error));
  const std::vector<std::string> description = settings.Describe();
  // One line per key: redaction hides the value, not the fact that the key exists.
  EXPECT_EQ(description.size(), Settings::Keys().size());
  // Every line is searched, so a secret may not turn up under some other key either.
  EXPECT_THAT(description, ::testing::Each(Not(HasSubstr("key-7f3a"))));
  EXPECT_THAT(description, ::testing::Each(Not(HasSubstr("secret-99b1"))));
  EXPECT_THAT(description, ::testing::Contains("lrs_key = <redacted>"));
  EXPECT_THAT(description, ::testing::Contains("lrs_secret = <redacted>"));
  EXPECT_THAT(description, ::testing::Contains("lrs_url = http://127.0.0.1:9/"));
  EXPECT_EQ(settings.Shown(setting::LrsSecret), "<redacted>");
  // The application itself still reads the real value.
  EXPECT_EQ(settings.Get(setting::LrsSecret), "secret-99b1");
  // An unset secret shows as unset, so a missing credential is visible.
  Settings unset;
  EXPECT_EQ(unset.Shown(setting::LrsKey), "");
}

TEST(SettingsNames, EnvironmentNameIsUpperCasedWithPrefix) {
  // LoadEnvironment relies on this mapping: in the tests above VELMORA_LRS_URL sets lrs_url.
  EXPECT_EQ(Settings::EnvironmentName("content_base_url"), "VELMORA_CONTENT_BASE_URL");
  EXPECT_EQ(Settings::EnvironmentName("lrs_secret"), "VELMORA_LRS_SECRET");
}

} // namespace
} // namespace velmora::platform
