#pragma once

#include <string_view>

namespace velmora {

// What the confirmation modal will confirm; the opener sets it on the view manager just before loading
// the modal.
enum class ModalState { Default, DeleteMonument, ClearARSpace, ResetGCA, SaveExitGCA, ProcessingGCA };

std::string_view ToString(ModalState state);

} // namespace velmora
