#pragma once

#include "FieldKind.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace velmora::runner {

class StepContext;

// Carries out one step: `body` is the value of the step's action key, `step` the whole step (for
// fields such as "seconds" beside the action). False with the reason when the step fails.
using StepHandler = bool (*)(StepContext& run, const nlohmann::json& body, const nlohmann::json& step,
                             std::string& failure);

struct StepField {
  std::string name;
  FieldKind kind;
  bool required = false;
};

// One kind of step: what its file form may hold and what runs it. Reading a scenario checks a step
// against its definition; running it calls the handler.
struct StepDefinition {
  std::string name; // the action key
  FieldKind body;
  // The fields of an object body, when it has a fixed shape; empty: any object of the kind.
  std::vector<StepField> bodyFields;
  // Fields the step may carry beside its action key and "note".
  std::vector<StepField> stepFields;
  StepHandler handler;
};

// Every step a scenario may use, in the order the documentation lists them.
const std::vector<StepDefinition>& StepDefinitions();

// The definition of an action key; nullptr when there is none.
const StepDefinition* FindStep(std::string_view name);

} // namespace velmora::runner
