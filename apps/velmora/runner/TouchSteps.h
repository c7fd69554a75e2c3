#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace velmora::runner {

class StepContext;

namespace steps {

// Touches on the screen: taps and holds on elements, points or monuments, raw touch frames, the
// gestures, and text typed into an input field. An element that is missing or off the screen fails the step.
bool Tap(StepContext& run, const nlohmann::json& body, const nlohmann::json& step, std::string& failure);
bool Hold(StepContext& run, const nlohmann::json& body, const nlohmann::json& step, std::string& failure);
bool TapMonument(StepContext& run, const nlohmann::json& body, const nlohmann::json& step,
                 std::string& failure);
bool Touches(StepContext& run, const nlohmann::json& body, const nlohmann::json& step, std::string& failure);
bool Drag(StepContext& run, const nlohmann::json& body, const nlohmann::json& step, std::string& failure);
bool Pinch(StepContext& run, const nlohmann::json& body, const nlohmann::json& step, std::string& failure);
bool Twist(StepContext& run, const nlohmann::json& body, const nlohmann::json& step, std::string& failure);
bool Type(StepContext& run, const nlohmann::json& body, const nlohmann::json& step, std::string& failure);

} // namespace steps

} // namespace velmora::runner
