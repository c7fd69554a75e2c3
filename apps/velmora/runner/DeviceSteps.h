#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace velmora::runner {

class StepContext;

namespace steps {

// Events of the device outside the application: focus, permissions and their system dialog, network
// reachability.
bool Focus(StepContext& run, const nlohmann::json& body, const nlohmann::json& step, std::string& failure);
bool Permission(StepContext& run, const nlohmann::json& body, const nlohmann::json& step,
                std::string& failure);
bool AnswerPermissionRequest(StepContext& run, const nlohmann::json& body, const nlohmann::json& step,
                             std::string& failure);
bool Network(StepContext& run, const nlohmann::json& body, const nlohmann::json& step, std::string& failure);

} // namespace steps

} // namespace velmora::runner
