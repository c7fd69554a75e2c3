#pragma once

#include <string_view>

namespace velmora {

// The edit tool: which handle edits the selected monument.
enum class EditState { None, Move, Scale, Rotate };

std::string_view ToString(EditState state);

} // namespace velmora
