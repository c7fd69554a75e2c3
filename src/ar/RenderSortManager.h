#pragma once

#include "core/MonoSingleton.h"

namespace velmora {

// Keeps overlapping monuments drawn in a stable order.
class RenderSortManager : public MonoSingleton<RenderSortManager> {
public:
  void RefreshRenderersOnSortableMonuments() {}

protected:
  void OnCreated() override {}
};

} // namespace velmora
