#pragma once

#include <string_view>

namespace velmora {

// A monument's content state as its quick-add button shows it and as the download manager announces it.
// Values from 0 in this order.
enum class QuickAddState { ReadyToAdd, Undownloaded, Downloading, Deletable, Disabled, Cancelled, None };

// What tapping a quick-add button does: choose its monument, or (delete mode) delete downloaded content.
enum class QuickAddSelectMode { AddToSceneMode, DeleteMode };

std::string_view ToString(QuickAddState state) noexcept;
std::string_view ToString(QuickAddSelectMode mode) noexcept;

} // namespace velmora
