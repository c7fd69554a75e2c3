/*
 * Builds bundles on disk for the delivery tests. Files are gathered in memory through chained
 * calls, the manifest is derived from their contents, and nothing reaches the disk until Write or
 * WriteWithManifest puts both under root and label. The free helpers write, read and list files
 * and make repeatable contents.
 */
#include "DeliveryFixtures.h"

#include "platform/delivery/Sha256.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>

namespace velmora::testing {

namespace fs = std::filesystem;

BundleWriter::BundleWriter(fs::path root, std::string label)
    : root_(std::move(root)), label_(std::move(label)) {}

BundleWriter& BundleWriter::File(std::string path, std::string content) {
  files_.push_back({std::move(path), std::move(content)});
  return *this;
}

// Sizes and digests come from the contents held in memory, so they match what is written. Template
// and clip are left out when empty and are not checked against the files.
std::string BundleWriter::ManifestJson() const {
  nlohmann::json manifest = {{"label", label_}, {"files", nlohmann::json::array()}};
  if (!template_.empty()) {
    manifest["template"] = template_;
  }
  if (!clip_.empty()) {
    manifest["clip"] = clip_;
  }
  for (const auto& file : files_) {
    manifest["files"].push_back(
        {{"path", file.path},
         {"size", file.content.size()},
         {"sha256", delivery::Sha256::HexOf(file.content.data(), file.content.size())}});
  }
  return manifest.dump(2);
}

// Takes the manifest as text, so a test can put one beside the files that does not describe them.
void BundleWriter::WriteWithManifest(const std::string& manifestJson) const {
  for (const auto& file : files_) {
    WriteFileBytes(root_ / label_ / file.path, file.content);
  }
  WriteFileBytes(root_ / label_ / "manifest.json", manifestJson);
}

// The returned total covers the added files but not manifest.json itself.
std::uint64_t BundleWriter::Write() const {
  WriteWithManifest(ManifestJson());
  std::uint64_t total = 0;
  for (const auto& file : files_) {
    total += file.content.size();
  }
  return total;
}

// Only prepares the bundle; the caller still has to write it and may add files first. The
// different seeds give model and clip different bytes.
BundleWriter BundleWriter::Monument(fs::path root, std::string label, std::size_t modelBytes) {
  BundleWriter writer(std::move(root), label);
  writer.File("Monument.template.json", R"({"name": "Monument", "components": []})")
      .File("models/Monument.gltf", PatternBytes(modelBytes, 3))
      .File("Monument_Narration.ogg", PatternBytes(4096, 5))
      .Template("Monument.template.json")
      .Clip("Monument_Narration.ogg");
  return writer;
}

std::string PatternBytes(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  // The same seed gives the same bytes, and a shorter result is the beginning of a longer one.
  // Unsigned arithmetic wraps by definition, and the byte is taken from bit 16 up because the low
  // bits of such a generator repeat quickly.
  unsigned state = seed * 2654435761u + 1u;
  for (auto& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<char>(state >> 16);
  }
  return bytes;
}

void WriteFileBytes(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string ReadFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Folders are listed as well as files. A missing folder gives an empty list, since the error ends
// the loop before its first round.
std::vector<std::string> ListTree(const fs::path& folder) {
  std::vector<std::string> entries;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    entries.push_back(fs::relative(it->path(), folder).string());
  }
  // Directory iteration has no specified order, so sorting makes the lists comparable.
  std::sort(entries.begin(), entries.end());
  return entries;
}

} // namespace velmora::testing
