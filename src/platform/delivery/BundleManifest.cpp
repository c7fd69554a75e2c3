/*
 * Turns the JSON text of a manifest into a BundleManifest and back. Parse stops at the first
 * broken rule and returns a failure naming the bundle, so a caller gets either a fully checked
 * manifest or none. Its checks build on one another: paths are gathered in a set while the entries
 * are read, and the template and clip are looked up in that set at the end. ToJson writes the same
 * keys that Parse reads.
 */
#include "platform/delivery/BundleManifest.h"

#include "platform/InputLimits.h"
#include "platform/delivery/BundlePaths.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <set>

namespace velmora::delivery {

namespace {

using Result = platform::ContentResult<BundleManifest>;
using nlohmann::json;

constexpr std::size_t kMaxFiles = 10000;

// Upper-case digits are refused because the digest is later compared as plain text, where case
// counts.
bool IsLowerHexDigest(const std::string& text) {
  return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// Reads an optional path member ("template", "clip"); a present one must be a safe string.
bool ReadOptionalPath(const json& root, const char* key, std::string& out, std::string& error) {
  const auto it = root.find(key);
  // A missing key and an explicit null both leave out empty, which stands for no such file. An
  // empty string is a failure instead, since IsSafeBundlePath refuses it.
  if (it == root.end() || it->is_null()) {
    return true;
  }
  if (!it->is_string() || !IsSafeBundlePath(it->get_ref<const std::string&>())) {
    error = std::string("\"") + key + "\" is not a safe relative path";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

Result Fail(std::string_view label, const std::string& why) {
  return Result::Failure("Manifest of bundle '" + std::string(label) + "' is invalid: " + why);
}

} // namespace

// The sum cannot wrap for a manifest that came from Parse, which refuses sizes whose total exceeds
// 64 bits.
std::uint64_t BundleManifest::TotalSize() const {
  std::uint64_t total = 0;
  for (const auto& file : files) {
    total += file.size;
  }
  return total;
}

std::string BundleManifest::ToJson() const {
  json root = {{"label", label}, {"files", json::array()}};
  // An empty path is left out rather than written as "", which Parse would reject.
  if (!templatePath.empty()) {
    root["template"] = templatePath;
  }
  if (!clipPath.empty()) {
    root["clip"] = clipPath;
  }
  for (const auto& file : files) {
    root["files"].push_back({{"path", file.path}, {"size", file.size}, {"sha256", file.sha256}});
  }
  return root.dump(2);
}

Result BundleManifest::Parse(std::string_view text, std::string_view expectedLabel) {
  std::string wrong;
  const auto parsed = platform::ParseJsonInput(text, platform::limits::kManifest, wrong);
  if (!parsed) {
    return Fail(expectedLabel, "not a JSON object: " + wrong);
  }
  const json& root = *parsed;
  if (!root.is_object()) {
    return Fail(expectedLabel, "not a JSON object");
  }
  BundleManifest manifest;
  const auto label = root.find("label");
  // The presence and type tests come before get_ref, which throws on a value of another type.
  if (label == root.end() || !label->is_string() || label->get_ref<const std::string&>() != expectedLabel) {
    return Fail(expectedLabel, "its \"label\" does not name this bundle");
  }
  manifest.label = label->get<std::string>();

  std::string error;
  if (!ReadOptionalPath(root, "template", manifest.templatePath, error) ||
      !ReadOptionalPath(root, "clip", manifest.clipPath, error)) {
    return Fail(expectedLabel, error);
  }

  const auto files = root.find("files");
  if (files == root.end() || !files->is_array() || files->empty()) {
    return Fail(expectedLabel, "\"files\" must be a non-empty array");
  }
  if (files->size() > kMaxFiles) {
    return Fail(expectedLabel, "too many files");
  }
  std::set<std::string> seen;
  std::uint64_t total = 0;
  for (const auto& entry : *files) {
    if (!entry.is_object()) {
      return Fail(expectedLabel, "a file entry is not an object");
    }
    const auto path = entry.find("path");
    if (path == entry.end() || !path->is_string() || !IsSafeBundlePath(path->get_ref<const std::string&>())) {
      return Fail(expectedLabel, "a file path is not a safe relative path inside the bundle");
    }
    BundleFile file;
    file.path = path->get<std::string>();
    // The transfer writes its own manifest.json into the same folder, so a listed file of that
    // name would clash with it.
    if (file.path == kFileName) {
      return Fail(expectedLabel, "a file may not be named manifest.json");
    }
    if (!seen.insert(file.path).second) {
      return Fail(expectedLabel, "'" + file.path + "' is listed twice");
    }
    const auto size = entry.find("size");
    // Negative numbers, fractions and strings are turned away here; even 12.0 fails, because it is
    // parsed as a float.
    if (size == entry.end() || !size->is_number_unsigned()) {
      return Fail(expectedLabel, "'" + file.path + "' has no valid size");
    }
    file.size = size->get<std::uint64_t>();
    // Compares against the room left instead of adding first, because an unsigned sum would wrap:
    // with total at max - 5, a size of 6 is refused and 5 still fits.
    if (file.size > std::numeric_limits<std::uint64_t>::max() - total) {
      return Fail(expectedLabel, "sizes overflow");
    }
    total += file.size;
    const auto sha = entry.find("sha256");
    if (sha == entry.end() || !sha->is_string() || !IsLowerHexDigest(sha->get_ref<const std::string&>())) {
      return Fail(expectedLabel, "'" + file.path + "' has no valid sha256");
    }
    file.sha256 = sha->get<std::string>();
    manifest.files.push_back(std::move(file));
  }
  for (const std::string* named : {&manifest.templatePath, &manifest.clipPath}) {
    if (!named->empty() && seen.count(*named) == 0) {
      return Fail(expectedLabel, "'" + *named + "' is not among its files");
    }
  }
  return Result::Success(std::move(manifest));
}

} // namespace velmora::delivery
