// compare_screens REFERENCE_DIR ACTUAL_DIR OUT_DIR [PIXEL_TOLERANCE] [ALLOWED_FRACTION]
//
// Compares every reference screen (REFERENCE_DIR/*.png) with the screen of the same name drawn by the
// visual scenarios (ACTUAL_DIR/<scenario>/screens/*.png), prints one line a screen, and for each screen
// that differs writes OUT_DIR/<name>.actual.png and OUT_DIR/<name>.diff.png (differing pixels in red).
// A drawn screen without a reference fails as well. Exit status 1 when any screen fails, 2 on misuse.
#include "ScreenDiff.h"
#include "platform/render/PngFile.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using velmora::render::ReadPng;
using velmora::render::RgbaImage;
using velmora::render::WritePng;

namespace {

constexpr const char* kUpdate = "scripts/update-reference-screens.sh";

// Every drawn screen by file name; a name drawn twice keeps the first and is reported.
std::map<std::string, fs::path> DrawnScreens(const fs::path& runs, bool& clash) {
  // Ordered by name, so the screens left over at the end of main are listed alphabetically.
  std::map<std::string, fs::path> screens;
  // A missing folder gives an empty map, and main then reports the references as not drawn instead
  // of stopping here.
  if (!fs::is_directory(runs))
    return screens;
  for (const auto& run : fs::directory_iterator(runs)) {
    const fs::path folder = run.path() / "screens";
    if (!fs::is_directory(folder))
      continue;
    for (const auto& file : fs::directory_iterator(folder)) {
      if (file.path().extension() != ".png")
        continue;
      // emplace leaves an existing entry alone. Directory iteration has no specified order, so
      // which of two equal names is kept can vary; the clash flag fails the run either way.
      if (!screens.emplace(file.path().filename().string(), file.path()).second) {
        std::printf("%s: drawn by two scenarios; screen names must be unique\n",
                    file.path().filename().c_str());
        clash = true;
      }
    }
  }
  return screens;
}

// Prints the reason itself, so a caller just has to test for an empty result and mark the run as
// failed.
std::optional<RgbaImage> Read(const fs::path& file) {
  std::string error;
  std::optional<RgbaImage> image = ReadPng(file, error);
  if (!image)
    std::printf("%s: cannot be read: %s\n", file.c_str(), error.c_str());
  return image;
}

} // namespace

int main(int argc, char** argv) {
  // argc includes the program's name, so this admits three to five arguments.
  if (argc < 4 || argc > 6) {
    std::fprintf(stderr, "usage: %s REFERENCE_DIR ACTUAL_DIR OUT_DIR [PIXEL_TOLERANCE] [ALLOWED_FRACTION]\n",
                 argv[0]);
    return 2;
  }
  const fs::path references = argv[1], runs = argv[2], out = argv[3];
  // The default fraction 0.005 is half a percent: a 1000 x 1000 reference may have up to 5000
  // differing pixels.
  const int tolerance = argc > 4 ? std::stoi(argv[4]) : 24;
  const double allowed = argc > 5 ? std::stod(argv[5]) : 0.005;

  bool failed = false;
  // The clash flag is the run's failure flag, so a name drawn twice gives exit status 1 even if
  // every comparison matches.
  std::map<std::string, fs::path> drawn = DrawnScreens(runs, failed);
  // Passing an error code selects the overloads that do not throw, here and for the copy below, so
  // a failure there does not end the run before the remaining screens are compared.
  std::error_code ignored;
  fs::create_directories(out, ignored);
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(references)) {
    if (entry.path().extension() != ".png")
      continue;
    const std::string name = entry.path().filename().string();
    const std::string stem = entry.path().stem().string();
    const auto found = drawn.find(name);
    if (found == drawn.end()) {
      std::printf("%s: no scenario drew this screen\n", stem.c_str());
      failed = true;
      continue;
    }
    // Copied before the erase, which destroys the map entry that found points to.
    const fs::path actualFile = found->second;
    // Taking out each screen that has a reference leaves in the map exactly those without one,
    // which the loop after this one reports. This happens before reading, so an unreadable pair is
    // not reported a second time as lacking a reference.
    drawn.erase(found);
    const std::optional<RgbaImage> reference = Read(entry.path());
    // Both files are read before either result is tested, so two unreadable files give two
    // messages.
    const std::optional<RgbaImage> actual = Read(actualFile);
    if (!reference || !actual) {
      failed = true;
      continue;
    }
    // Counts pairs that could be read, whether they match or not. In the success message it equals
    // the number of references, since an undrawn or unreadable one has already set the failure
    // flag.
    ++compared;
    RgbaImage picture;
    const velmora::testing::ScreenDiff diff =
        velmora::testing::CompareScreens(*reference, *actual, tolerance, &picture);
    if (diff.Matches(allowed)) {
      std::printf("%s: matches (%.3f%% of pixels differ by more than %d)\n", stem.c_str(),
                  100.0 * diff.Fraction(), tolerance);
      continue;
    }
    failed = true;
    if (!diff.sameSize)
      std::printf("%s: DIFFERS: drawn %d x %d, reference %d x %d\n", stem.c_str(), actual->width,
                  actual->height, reference->width, reference->height);
    else
      std::printf(
          "%s: DIFFERS: %.3f%% of pixels (%zu of %zu) differ by more than %d (allowed %.3f%%), largest "
          "channel difference %d\n",
          stem.c_str(), 100.0 * diff.Fraction(), diff.differing, diff.total, tolerance, 100.0 * allowed,
          diff.largest);
    std::string error;
    // The drawn file is copied as it is rather than encoded again, and replaces one left by an
    // earlier run.
    fs::copy_file(actualFile, out / (stem + ".actual.png"), fs::copy_options::overwrite_existing, ignored);
    if (!WritePng(out / (stem + ".diff.png"), picture, error))
      std::printf("%s: the diff picture could not be written: %s\n", stem.c_str(), error.c_str());
    std::printf("  drawn: %s\n  diff:  %s\n", (out / (stem + ".actual.png")).c_str(),
                (out / (stem + ".diff.png")).c_str());
  }
  for (const auto& [name, file] : drawn) {
    std::printf("%s: drawn but has no reference\n", fs::path(name).stem().c_str());
    failed = true;
  }
  // Without this, a folder with no references and no drawn screens would pass.
  if (compared == 0) {
    std::printf("no screen was compared\n");
    failed = true;
  }
  if (failed)
    std::printf("When the change is meant, regenerate the references with %s and commit them.\n", kUpdate);
  else
    std::printf("all %d screens match their references\n", compared);
  return failed ? 1 : 0;
}
