#pragma once

#include "engine/Component.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace velmora::engine {
struct TemplateContext;
}

namespace velmora {

// The answer an answer button of the prompt modal passes when pressed; set on the button in the
// modal's template ({"type": "PromptAnswerButton", "answer": "4"}).
class PromptAnswerButton : public engine::Component {
public:
  std::string answer;

  static std::unique_ptr<PromptAnswerButton> FromJson(const nlohmann::json& properties,
                                                      const engine::TemplateContext& context);
};

} // namespace velmora
