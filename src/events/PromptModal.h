#pragma once

#include <string>

namespace velmora {

// The kinds of prompt the prompt modal shows, one sub-panel each, plus the thank-you card.
enum class PromptModal {
  LinkerScale = 0,
  ThumbsUpDown = 1,
  TextFieldInput = 2,
  ThumbsUpDownOnBoard = 3,
  AfterPromptResponse = 4
};

// A prompt waiting to be shown: its index in the live event's question list and the slot's text.
struct PromptQuestion {
  int questionIndex = 0;
  std::string question;
};

} // namespace velmora
