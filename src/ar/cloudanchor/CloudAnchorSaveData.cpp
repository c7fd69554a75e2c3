/*
 * Stores the adjustment of one anchor's content as nine text preferences and reads it back all or
 * nothing. Write and Read both walk kSuffixes, so an index means the same float in each.
 */
#include "ar/cloudanchor/CloudAnchorSaveData.h"

#include "platform/Preferences.h"

#include <array>
#include <charconv>

namespace velmora {

namespace {

// Rotation is 0 to 2, scale 3 to 5 and position 6 to 8. Write's value list and Read's indexes
// depend on this order, and renaming a suffix makes Read return empty for adjustments already
// saved.
constexpr std::array<const char*, 9> kSuffixes = {"CloudRotationX",  "CloudRotationY",  "CloudRotationZ",
                                                  "CloudScaleX",     "CloudScaleY",     "CloudScaleZ",
                                                  "CloudPosXOffset", "CloudPosYOffset", "CloudPosZOffset"};

std::string FloatText(float value) {
  std::array<char, 32> buffer{};
  // Without a precision argument this writes the shortest text that from_chars turns back into the
  // same float, whatever the locale.
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  return std::string(buffer.data(), end);
}

std::optional<float> ParseFloat(const std::string& text) {
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "1.5x" yields 1.5 but is refused
  // because the end was not reached.
  if (error != std::errc() || end != text.data() + text.size() || text.empty())
    return std::nullopt;
  return value;
}

} // namespace

void CloudAnchorSaveData::Write(platform::Preferences& prefs) const {
  const std::array<float, 9> values = {Rotation.x, Rotation.y, Rotation.z, Scale.x,   Scale.y,
                                       Scale.z,    Position.x, Position.y, Position.z};
  for (std::size_t i = 0; i < kSuffixes.size(); ++i)
    prefs.SetString(data + kSuffixes[i], FloatText(values[i]));
}

std::optional<CloudAnchorSaveData> CloudAnchorSaveData::Read(const platform::Preferences& prefs,
                                                             const std::string& id) {
  std::array<float, 9> values{};
  for (std::size_t i = 0; i < kSuffixes.size(); ++i) {
    const std::string key = id + kSuffixes[i];
    if (!prefs.HasKey(key))
      return std::nullopt;
    const std::optional<float> value = ParseFloat(prefs.GetString(key));
    if (!value)
      return std::nullopt;
    values[i] = *value;
  }
  CloudAnchorSaveData saved;
  saved.data = id;
  saved.Rotation = {values[0], values[1], values[2]};
  // The rotation is held twice and both copies are filled here, while Write takes only the vector.
  saved.RotationX = values[0];
  saved.RotationY = values[1];
  saved.RotationZ = values[2];
  saved.Scale = {values[3], values[4], values[5]};
  saved.Position = {values[6], values[7], values[8]};
  return saved;
}

} // namespace velmora
