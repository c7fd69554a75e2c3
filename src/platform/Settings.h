#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

// Names of the deployment settings. In the environment each is upper-cased behind "VELMORA_".
namespace setting {
inline constexpr std::string_view ContentBaseUrl = "content_base_url";
inline constexpr std::string_view EventDb = "event_db";
inline constexpr std::string_view FileStoreBaseUrl = "file_store_base_url";
inline constexpr std::string_view AnalyticsUrl = "analytics_url";
inline constexpr std::string_view WebPortalBaseUrl = "web_portal_base_url";
inline constexpr std::string_view LrsUrl = "lrs_url";
inline constexpr std::string_view LrsKey = "lrs_key";
inline constexpr std::string_view LrsSecret = "lrs_secret";
inline constexpr std::string_view HomePageUrl = "home_page_url";
inline constexpr std::string_view IpEchoBaseUrl = "ip_echo_base_url";
inline constexpr std::string_view GeolocationBaseUrl = "geolocation_base_url";
inline constexpr std::string_view ShareUrl = "share_url";
inline constexpr std::string_view AboutUrl = "about_url";
inline constexpr std::string_view DonationUrl = "donation_url";
inline constexpr std::string_view PrivacyPolicyUrl = "privacy_policy_url";
inline constexpr std::string_view DocuseriesUrl = "docuseries_url";
inline constexpr std::string_view DownloadStallSeconds = "download_stall_seconds";
} // namespace setting

// The configuration of one deployment: web addresses, the learning record store and its credentials,
// database addresses. Sources apply in order, each overriding the last: embedded defaults, a settings file,
// the environment, explicit overrides (a scenario's "settings"). An empty address turns its service off.
//
// Secrets (the learning record store's key and secret) are never part of Describe(); log that, not Get().
class Settings {
public:
  // Stands in the default content address for the content folder, which only the caller knows.
  static constexpr std::string_view ContentDirPlaceholder = "{content_dir}";

  Settings();

  // Every known key, in a fixed order.
  static const std::vector<std::string_view>& Keys();
  static bool IsKnown(std::string_view key);
  static bool IsSecret(std::string_view key);
  // "content_base_url" -> "VELMORA_CONTENT_BASE_URL".
  static std::string EnvironmentName(std::string_view key);

  // Each returns false with a message naming the source and the key when the input holds an unknown key,
  // a value that is not a string or is not a JSON object; nothing is applied then.
  bool LoadFile(const std::filesystem::path& file, std::string& error);
  bool Apply(const nlohmann::json& object, std::string_view source, std::string& error);
  bool Set(std::string_view key, std::string value, std::string& error);

  // Reads VELMORA_<KEY> for every known key that is set (an empty value counts: it turns a service off).
  using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
  void LoadEnvironment();
  void LoadEnvironment(const EnvironmentLookup& lookup);
  // The VELMORA_* variables of the process environment that are neither a settings key nor one of the
  // application's other variables (VELMORA_CONTENT_DIR, VELMORA_FONT_DIR ...): most likely mistyped keys,
  // which would otherwise be ignored without a word. Sorted.
  static std::vector<std::string> UnknownEnvironmentNames();

  // Replaces the content-folder placeholder in every value.
  void ResolveContentDir(const std::filesystem::path& contentDir);

  // The value of a known key; "" for an unknown one.
  const std::string& Get(std::string_view key) const;

  // The value as it may be shown: secrets that are set read "<redacted>".
  std::string Shown(std::string_view key) const;
  // One "key = value" line per key, secrets redacted.
  std::vector<std::string> Describe() const;

private:
  std::map<std::string, std::string, std::less<>> values_;
};

} // namespace velmora::platform
