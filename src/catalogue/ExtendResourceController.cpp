/*
 * Binds the entry's images, texts and link button by looking up named descendants when the
 * component is created, so that the card can fill them afterwards.
 */
#include "catalogue/ExtendResourceController.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace velmora {

namespace {
template <class T> T* Under(const engine::SceneObject& object, std::string_view name) {
  engine::SceneObject* element = object.FindDescendant(name);
  // An absent element or one without the wanted component gives nullptr, leaving that reference
  // empty.
  return element ? element->GetComponent<T>() : nullptr;
}
} // namespace

void ExtendResourceController::OnCreated() {
  const engine::SceneObject& self = Object();
  image = Under<engine::Image>(self, "image");
  Title = Under<engine::Text>(self, "Title");
  Description = Under<engine::Text>(self, "Description");
  button = Under<engine::Button>(self, "button");
  QR_Code = Under<engine::Image>(self, "QR_Code");
}

} // namespace velmora
