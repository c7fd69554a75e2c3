#pragma once

#include "engine/input/Touch.h"

#include <nlohmann/json_fwd.hpp>

#include <set>
#include <vector>

namespace velmora::engine {
class World;
}

namespace velmora {

// Chooses the fingers a two-finger gesture listens to in a frame. Content gives it as
// {"filter": "AllTouches", "requiredFingerCount": 2, "ignoreStartedOverGui": true}: every finger on the
// screen, less those that went down over the interface (when ignoreStartedOverGui), and nothing at all
// unless exactly requiredFingerCount fingers remain (0 accepts any number).
class FingerFilter {
public:
  enum class Filter { AllTouches };

  Filter filter = Filter::AllTouches;
  int requiredFingerCount = 0;
  bool ignoreStartedOverGui = true;

  // Throws std::invalid_argument for an unknown filter name or values of the wrong kind.
  static FingerFilter FromJson(const nlohmann::json& properties);

  // Call once per frame: it remembers which fingers began over the interface.
  std::vector<engine::Touch> GetFingers(engine::World& world);

private:
  std::set<int> startedOverGui_;
};

} // namespace velmora
