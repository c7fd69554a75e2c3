#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace velmora::engine {
class ARPlane;
class MeshRenderer;
} // namespace velmora::engine

namespace velmora {

class PersistentCloudAnchorsController;

// On every detected plane object: decides every frame whether the plane's mesh is shown, and writes the
// position of the monument being placed or edited into the global shader value "MonumentPosition" so
// the plane glows around it.
class PlaneVisualizer : public engine::Component {
public:
  engine::Ref<engine::ARPlane> _arPlane;
  engine::Ref<PersistentCloudAnchorsController> _gcaController; // looked up on first need
  engine::Ref<engine::MeshRenderer> _meshRenderer;

  // Outside placement and editing (and outside the cloud-anchor mode) every plane mesh is hidden.
  void UpdatePlaneVisibility();

protected:
  // The cloud-anchor set-up was saved and left (its Learn mode): the planes have done their work.
  bool IsCloudAnchorSetUpFinished();

  void OnFirstFrame() override;
  void OnFrame() override;
};

} // namespace velmora
