/*
 * Builds a button component from template properties, carrying the answer text.
 */
#include "events/PromptAnswerButton.h"

#include <nlohmann/json.hpp>

namespace velmora {

std::unique_ptr<PromptAnswerButton> PromptAnswerButton::FromJson(const nlohmann::json& properties,
                                                                 const engine::TemplateContext&) {
  auto button = std::make_unique<PromptAnswerButton>();
  // A missing or non-string value, such as the number 4, leaves the answer empty.
  if (const auto answer = properties.find("answer"); answer != properties.end() && answer->is_string())
    button->answer = answer->get<std::string>();
  return button;
}

} // namespace velmora
