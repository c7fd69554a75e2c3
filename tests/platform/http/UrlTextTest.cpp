/*
 * Checks the escaping of relative paths for use in URLs and the way back from a file URL to a
 * decoded path, with nullopt for text that is no URL.
 */
#include "platform/http/UrlText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmora::http {
namespace {

TEST(UrlTextTest, PathSegmentsAreEscapedAndSlashesKept) {
  struct Case {
    std::string path;
    std::string escaped;
  };
  for (const auto& [path, escaped] : {
           // Escaping works on bytes: the two UTF-8 bytes of é become %C3%A9.
           Case{"manifest.json", "manifest.json"},
           Case{"models/Monument 07.gltf", "models/Monument%2007.gltf"},
           Case{"a/b/c?d#e", "a/b/c%3Fd%23e"},
           Case{"sounds/caf\xc3\xa9.ogg", "sounds/caf%C3%A9.ogg"},
       }) {
    EXPECT_EQ(EscapeUrlPath(path), escaped) << path;
  }
}

TEST(UrlTextTest, FileAddressesGiveTheirDecodedPath) {
  EXPECT_EQ(FilePathOfUrl("file:///bucket/events/hero%20image.png"),
            std::optional<std::string>("/bucket/events/hero image.png"));
  EXPECT_EQ(FilePathOfUrl("file:///a/../b"), std::optional<std::string>("/b")); // dot segments resolved
  EXPECT_EQ(FilePathOfUrl("not an address"), std::nullopt);
}

} // namespace
} // namespace velmora::http
