#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string_view>

namespace velmora::engine {
class Image;
}
namespace velmora::platform {
struct Picture;
}

namespace velmora {

// On the main camera: grabs the camera's next rendered picture (before the interface overlay), writes it
// as the preview PNG in the cache, shows it in `image` and tells the application the grab is done.
class ScreenShot : public engine::Component {
public:
  static constexpr std::string_view kFileName = "monuments_previewscreenshot.png";

  engine::Ref<engine::Image> image;
  bool takePicture = false;

  ~ScreenShot() override;

  // Arms the grab of the next rendered frame.
  void TakeScreenshot();

protected:
  void OnFirstFrame() override;
  void OnDestroyed() override;

private:
  void Grab(const platform::Picture& picture);

  int watch_ = 0;
};

} // namespace velmora
