#pragma once

#include "platform/delivery/BundleSource.h"

#include <filesystem>

namespace velmora::delivery {

// Bundles in a local folder, read in chunks through the same sink as a network transfer so that
// progress, cancelling and verification behave alike.
class FileBundleSource final : public BundleSource {
public:
  explicit FileBundleSource(std::filesystem::path root) : root_(std::move(root)) {}

  platform::ContentResult<std::uint64_t> Fetch(const std::string& relativePath, FetchSink& sink) override;

private:
  std::filesystem::path root_;
};

} // namespace velmora::delivery
