#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace velmora::runner {

class StepContext;

namespace steps {

// The phone in the room: its pose, set at once or moved smoothly, the forced tracking state of a
// marker, and the AR session's tracking (lost for a reason, back, or failed for good).
bool Camera(StepContext& run, const nlohmann::json& body, const nlohmann::json& step, std::string& failure);
bool CameraTo(StepContext& run, const nlohmann::json& body, const nlohmann::json& step, std::string& failure);
bool Marker(StepContext& run, const nlohmann::json& body, const nlohmann::json& step, std::string& failure);
bool Tracking(StepContext& run, const nlohmann::json& body, const nlohmann::json& step, std::string& failure);

} // namespace steps

} // namespace velmora::runner
