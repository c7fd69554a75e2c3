#pragma once

#include "engine/Ref.h"
#include "ui/ViewController.h"

namespace velmora::engine {
class Text;
}

namespace velmora {

// The minimal variant of the outer browse bar: only the selected monument's name ("figureName").
class BrowseOuterViewController : public ViewController {
public:
  engine::Ref<engine::Text> figureName;

protected:
  void OnCreated() override;
};

} // namespace velmora
