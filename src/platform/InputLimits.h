#pragma once

#include "platform/JsonInput.h"

#include <cstddef>

namespace velmora::platform {

// The limits of every document a user or a server controls, each far beyond what the shipped content
// and a real session need (docs/scenarios.md lists them). Past one, the document is refused with an
// error that says which limit it broke.
namespace limits {

inline constexpr int kMaxJsonDepth = 256;

inline constexpr JsonLimits kScenario{1 << 20, kMaxJsonDepth, /*allowComments=*/true};
inline constexpr std::size_t kScenarioSteps = 10'000;
inline constexpr JsonLimits kWorld{1 << 20, kMaxJsonDepth};
inline constexpr JsonLimits kSettings{64 << 10, kMaxJsonDepth};
inline constexpr JsonLimits kTemplate{4 << 20, kMaxJsonDepth};
inline constexpr JsonLimits kManifest{256 << 10, kMaxJsonDepth};
inline constexpr JsonLimits kCatalogueRecord{1 << 20, kMaxJsonDepth};
inline constexpr JsonLimits kMarkerIndex{256 << 10, kMaxJsonDepth};
inline constexpr JsonLimits kEventDocument{256 << 10, kMaxJsonDepth};
inline constexpr JsonLimits kFigureList{4 << 20, kMaxJsonDepth};
inline constexpr JsonLimits kPreferences{1 << 20, kMaxJsonDepth};
inline constexpr JsonLimits kCloudAnchorStore{1 << 20, kMaxJsonDepth};
inline constexpr JsonLimits kAnalyticsLine{16 << 10, kMaxJsonDepth};
inline constexpr JsonLimits kLocationAnswer{64 << 10, kMaxJsonDepth};

} // namespace limits
} // namespace velmora::platform
