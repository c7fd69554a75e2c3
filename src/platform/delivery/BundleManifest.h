#pragma once

#include "platform/ContentDelivery.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::delivery {

struct BundleFile {
  std::string path; // safe relative path inside the label's folder
  std::uint64_t size = 0;
  std::string sha256; // 64 lower-case hex digits
};

// A bundle's manifest.json, validated: every path it names is safe to join to the label's folder, and
// the template and clip it points at are files it lists.
struct BundleManifest {
  static constexpr std::string_view kFileName = "manifest.json";

  std::string label;
  std::string templatePath; // empty when the bundle has no template
  std::string clipPath;     // empty when the bundle has no clip
  std::vector<BundleFile> files;

  std::uint64_t TotalSize() const;
  // The manifest as JSON that Parse() reads back.
  std::string ToJson() const;

  // Parses and validates; `expectedLabel` must match the manifest's own label.
  static platform::ContentResult<BundleManifest> Parse(std::string_view text, std::string_view expectedLabel);
};

} // namespace velmora::delivery
