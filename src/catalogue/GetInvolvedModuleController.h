#pragma once

#include "engine/Event.h"
#include "engine/Ref.h"
#include "ui/ViewController.h"

#include <string>

namespace velmora::engine {
class Button;
class Image;
class Text;
} // namespace velmora::engine

namespace velmora {

// One module of the get-involved sub-card: a header, a logo, a body and a "learn more" button that
// opens the module's link in the system browser. Each setter does nothing when its element is missing.
// Elements under its object: "_sectionHeaderTextField", "_logoImage", "_sectionBodyTextField",
// "_learnMoreButton".
class GetInvolvedModuleController : public ViewController {
public:
  engine::Ref<engine::Text> _sectionHeaderTextField;
  engine::Ref<engine::Image> _logoImage;
  engine::Ref<engine::Text> _sectionBodyTextField;
  engine::Ref<engine::Button> _learnMoreButton;

  void SetHeaderText(const std::string& header);
  // A picture file path, as the renderer reads it.
  void SetBodyImage(const std::string& image);
  void SetBodyText(const std::string& body);
  void SetButtonLink(const std::string& url);

protected:
  void OnCreated() override;

private:
  engine::Subscription link_;
};

} // namespace velmora
