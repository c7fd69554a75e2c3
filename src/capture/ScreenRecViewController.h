#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the ScreenRecordView view.
class ScreenRecViewController : public ViewController {
public:
};

} // namespace velmora
