#include "platform/cloud/DocumentNames.h"

#include "platform/Random.h"

#include <random>

namespace velmora::cloud {

namespace {

constexpr std::size_t kMaxNameBytes = 1500;

std::string Quoted(std::string_view name) {
  constexpr std::size_t shown = 60;
  std::string text(name.substr(0, shown));
  return "\"" + text + (name.size() > shown ? "...\"" : "\"");
}

} // namespace

std::string CheckDocumentName(std::string_view what, std::string_view name) {
  if (name.empty() || name.size() > kMaxNameBytes) {
    return std::string(what) + " must be 1 to 1500 bytes long";
  }
  if (name.find('/') != std::string_view::npos || name.find('\0') != std::string_view::npos || name == "." ||
      name == "..") {
    return std::string(what) + " " + Quoted(name) + " must not contain '/' or NUL nor be \".\" or \"..\"";
  }
  return {};
}

std::string CheckFieldName(std::string_view field) {
  if (field.empty() || field.size() > kMaxNameBytes || field.find('\0') != std::string_view::npos) {
    return "field name must be 1 to 1500 bytes long without NUL";
  }
  return {};
}

namespace {

template <class Generator> std::string DocumentIdFrom(Generator& source) {
  static constexpr std::string_view alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string id(20, ' ');
  for (auto& c : id) {
    c = alphabet[pick(source)];
  }
  return id;
}

} // namespace

std::string GenerateDocumentId() {
  std::random_device source;
  return DocumentIdFrom(source);
}

std::string GenerateDocumentId(platform::Random& random) { return DocumentIdFrom(random); }

} // namespace velmora::cloud
