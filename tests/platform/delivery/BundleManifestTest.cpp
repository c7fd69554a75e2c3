/*
 * Checks the rules that keep a delivered bundle inside its own folder: plain labels, relative
 * paths, SHA-256 digests and the manifest parser that applies them. The manifest table pairs each
 * bad text with a part of the expected message, so a refusal for the wrong reason fails too. Entry
 * supplies valid defaults, which lets a case spell out just the value that breaks a rule.
 */
#include "platform/delivery/BundleManifest.h"
#include "platform/delivery/BundlePaths.h"
#include "platform/delivery/Sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::delivery {
namespace {

TEST(BundlePathsTest, LabelsArePlainLowerCaseFolderNames) {
  for (const char* good : {"monument07", "a", "wall_22-canvas"}) {
    EXPECT_TRUE(IsValidLabel(good)) << good;
  }
  for (const char* bad : {"", "Monument07", "monument 07", "../monument", "monument.07", "a/b", ".staging"}) {
    EXPECT_FALSE(IsValidLabel(bad)) << bad;
  }
  // Each character here is allowed, so it is the length alone that gets this label refused.
  EXPECT_FALSE(IsValidLabel(std::string(200, 'a')));
}

TEST(BundlePathsTest, OnlyRelativePathsInsideTheBundleAreSafe) {
  // Dots are refused only where they make up a whole segment; as part of a longer name, as in the
  // last two, they are ordinary characters.
  for (const char* good : {"a.json", "models/Monument07.gltf", "deep/er/file.bin", "..hidden-ish", "a..b"}) {
    EXPECT_TRUE(IsSafeBundlePath(good)) << good;
  }
  // Besides climbing out, this covers empty segments (a//b and a/), a backslash, which some
  // platforms take as a separator, and a control character.
  for (const char* bad : {"", "/etc/passwd", "../outside", "models/../../outside", "..", ".", "./a", "a//b",
                          "a/", "models\\evil", "a\nb"}) {
    EXPECT_FALSE(IsSafeBundlePath(bad)) << bad;
  }
  // The explicit length keeps the zero byte in the string; built from the bare literal it would
  // end there and be the valid path "a".
  EXPECT_FALSE(IsSafeBundlePath(std::string("a\0b", 3)));
}

TEST(Sha256Test, MatchesKnownDigests) {
  EXPECT_EQ(Sha256::HexOf("", 0), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256::HexOf("abc", 3), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // Fed in pieces, the digest is the same as in one go.
  Sha256 pieces;
  // Both pieces fit in one 64-byte block, so the second call has to continue a partly filled one.
  pieces.Update("a", 1);
  pieces.Update("bc", 2);
  EXPECT_EQ(pieces.FinishHex(), Sha256::HexOf("abc", 3));
}

// A SHA-256 digest is 64 hexadecimal digits. The parser has no file contents to compare with, so
// any value of the right form will do.
const std::string kHash(64, 'a');

// Nothing is quoted or escaped here: size goes in as bare JSON, so a case can pass -1 or a quoted
// "12". A backslash in path must already be escaped for JSON, which is why the C++ literal below
// has four to yield one.
std::string Entry(const std::string& path, const std::string& size = "1", const std::string& hash = kHash) {
  return R"({"path": ")" + path + R"(", "size": )" + size + R"(, "sha256": ")" + hash + R"("})";
}

TEST(BundleManifestTest, ParsesAValidManifestAndWritesItBack) {
  const std::string text =
      R"({"label": "monument07", "template": "T.template.json", "clip": "T_Narration.ogg",
    "files": [)" +
      Entry("T.template.json", "10") + "," + Entry("T_Narration.ogg", "20") + "," +
      Entry("models/T.gltf", "30") + "]}";
  const auto parsed = BundleManifest::Parse(text, "monument07");
  ASSERT_TRUE(parsed.Ok()) << parsed.ErrorMessage();
  EXPECT_EQ(parsed.Value().templatePath, "T.template.json");
  EXPECT_EQ(parsed.Value().clipPath, "T_Narration.ogg");
  ASSERT_EQ(parsed.Value().files.size(), 3u);
  EXPECT_EQ(parsed.Value().TotalSize(), 60u);

  // Parsing the written text again shows that ToJson loses nothing checked here; index 2 also
  // shows that the files keep their order.
  const auto again = BundleManifest::Parse(parsed.Value().ToJson(), "monument07");
  ASSERT_TRUE(again.Ok()) << again.ErrorMessage();
  EXPECT_EQ(again.Value().files[2].path, "models/T.gltf");
  EXPECT_EQ(again.Value().files[2].sha256, kHash);
  EXPECT_EQ(again.Value().TotalSize(), 60u);
}

TEST(BundleManifestTest, RefusesManifestsThatCouldWriteOutsideOrLie) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  // The array is left open, so the cases built on head add their entries and close it with "]}".
  const std::string head = R"({"label": "monument07", "files": [)";
  // In the overflow case each size fits 64 bits by itself, the first being 2^64 - 1. Adding 2
  // would wrap the total round to 1, so the sum needs its own check.
  const Case cases[] = {
      {"not json", "{oops", "not a JSON object"},
      {"other label", R"({"label": "monument08", "files": [)" + Entry("a") + "]}",
       "does not name this bundle"},
      {"no label", R"({"files": [)" + Entry("a") + "]}", "does not name this bundle"},
      {"parent path", head + Entry("../evil") + "]}", "not a safe relative path"},
      {"nested parent", head + Entry("models/../../evil") + "]}", "not a safe relative path"},
      {"absolute path", head + Entry("/tmp/evil") + "]}", "not a safe relative path"},
      {"backslash", head + Entry("models\\\\evil") + "]}", "not a safe relative path"},
      {"empty segment", head + Entry("models//evil") + "]}", "not a safe relative path"},
      {"template outside",
       R"({"label": "monument07", "template": "../t.json", "files": [)" + Entry("a") + "]}",
       "\"template\" is not a safe"},
      {"template unlisted", R"({"label": "monument07", "template": "t.json", "files": [)" + Entry("a") + "]}",
       "'t.json' is not among its files"},
      {"clip unlisted", R"({"label": "monument07", "clip": "c.ogg", "files": [)" + Entry("a") + "]}",
       "'c.ogg' is not among its files"},
      {"no files", R"({"label": "monument07", "files": []})", "non-empty array"},
      {"duplicate", head + Entry("a") + "," + Entry("a") + "]}", "listed twice"},
      {"manifest as file", head + Entry("manifest.json") + "]}", "may not be named manifest.json"},
      {"negative size", head + Entry("a", "-1") + "]}", "no valid size"},
      {"text size", head + Entry("a", "\"12\"") + "]}", "no valid size"},
      {"short hash", head + Entry("a", "1", "abc") + "]}", "no valid sha256"},
      {"upper-case hash", head + Entry("a", "1", std::string(64, 'A')) + "]}", "no valid sha256"},
      {"size overflow", head + Entry("a", "18446744073709551615") + "," + Entry("b", "2") + "]}",
       "sizes overflow"},
  };
  for (const auto& testCase : cases) {
    const auto parsed = BundleManifest::Parse(testCase.text, "monument07");
    ASSERT_FALSE(parsed.Ok()) << testCase.name;
    EXPECT_NE(parsed.ErrorMessage().find(testCase.message), std::string::npos)
        << testCase.name << ": " << parsed.ErrorMessage();
    // Whatever the reason, the message has to name the bundle that was asked for, even when the
    // text is not JSON or names another label.
    EXPECT_NE(parsed.ErrorMessage().find("monument07"), std::string::npos) << testCase.name;
  }
}

} // namespace
} // namespace velmora::delivery
