/*
 * Stores one JSON text in a binary file behind a checked header and reads it back. Encode lays out
 * the header and text, and Write passes those bytes to the atomic file replacement. Read checks
 * the signature, version, length and checksum in that order and returns the text only when all
 * four agree; otherwise the result says why.
 */
#include "catalogue/FigureCacheFile.h"

#include "util/AtomicFileWrite.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string_view>

namespace velmora::figure_cache {
namespace {

constexpr std::string_view Magic = "VMFIGDAT";
constexpr std::uint32_t Version = 1;
// 8 + 4 + 8 + 4 = 24 bytes; the offsets used in Read depend on this order.
constexpr std::size_t HeaderSize = Magic.size() + 4 + 8 + 4;

std::uint32_t Crc32(std::string_view bytes) {
  // Built once on first use. Each entry holds the result of eight shift steps for one byte value,
  // so the loop below needs a single lookup per byte.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> entries{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k)
        c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      entries[i] = c;
    }
    return entries;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char byte : bytes)
    crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

void PutLittleEndian(std::string& out, std::uint64_t value, int bytes) {
  // Lowest byte first, whatever the machine's own byte order: version 1 in four bytes becomes 01
  // 00 00 00.
  for (int i = 0; i < bytes; ++i)
    out += static_cast<char>((value >> (8 * i)) & 0xFFu);
}

std::uint64_t GetLittleEndian(std::string_view in, std::size_t offset, int bytes) {
  std::uint64_t value = 0;
  // Without the unsigned char cast, a byte of 0x80 or more could sign-extend and set all the
  // higher bits.
  for (int i = 0; i < bytes; ++i)
    value |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[offset + static_cast<std::size_t>(i)]))
             << (8 * i);
  return value;
}

ReadResult Corrupted(std::string why) { return ReadResult{ReadStatus::Corrupted, {}, std::move(why)}; }

} // namespace

std::string Encode(const LocalJson& value) {
  std::string bytes(Magic);
  PutLittleEndian(bytes, Version, 4);
  PutLittleEndian(bytes, value.json.size(), 8);
  PutLittleEndian(bytes, Crc32(value.json), 4);
  bytes += value.json;
  return bytes;
}

ReadResult Read(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec))
    return ReadResult{ReadStatus::Missing, {}, {}};
  std::ifstream in(file, std::ios::binary);
  if (!in)
    return Corrupted("cannot be read");
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

  if (bytes.size() < HeaderSize || std::string_view(bytes).substr(0, Magic.size()) != Magic)
    return Corrupted("not a figure cache file");
  if (GetLittleEndian(bytes, Magic.size(), 4) != Version)
    return Corrupted("unknown format version");
  const std::uint64_t length = GetLittleEndian(bytes, Magic.size() + 4, 8);
  // The size check above keeps this subtraction from wrapping. A 30-byte file must declare a
  // length of 6, and an empty text is a valid 24-byte file.
  if (length != bytes.size() - HeaderSize)
    return Corrupted("truncated or overlong");
  const auto checksum = static_cast<std::uint32_t>(GetLittleEndian(bytes, Magic.size() + 12, 4));
  std::string text = bytes.substr(HeaderSize);
  if (Crc32(text) != checksum)
    return Corrupted("checksum mismatch");
  return ReadResult{ReadStatus::Ok, LocalJson{std::move(text)}, {}};
}

bool Write(const std::filesystem::path& file, const LocalJson& value, std::string& error) {
  return util::ReplaceFileAtomically(file, Encode(value), error);
}

} // namespace velmora::figure_cache
