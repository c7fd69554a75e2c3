#pragma once

#include <glm/vec3.hpp>

#include <cstdint>

namespace velmora::engine {
struct ARPlanesChangedEventArgs;
}

namespace velmora {

class ARContentManager;

// The AR content's switches of the AR framework's services (session, planes, ray casts, anchors) and its
// plane display rules. Works on the AR components the manager found.
class ARFeatureSwitches {
public:
  explicit ARFeatureSwitches(ARContentManager& content) : content_(content) {}

  void ToggleRequiredARComponents(bool isOn);
  void TogglePlaneDetection(bool isOn);
  void ToggleARRaycast(bool isOn);
  void ToggleARAnchorManager(bool isOn);
  void ToggleAllARPlanes(bool isOn);
  void DestroyAllARPlanes();
  std::int32_t NumberOfARPlanes() const;
  void PlanesChanged(const engine::ARPlanesChangedEventArgs& args);
  void MatchOneARPlaneToEditableMonument();
  bool IsEditableMonumentWithinBounds(const glm::vec3& change) const;
  void ResetARSession();

private:
  ARContentManager& content_;
};

} // namespace velmora
