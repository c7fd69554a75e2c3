#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace velmora::runner {

class StepContext;

namespace steps {

// Time and checks: advancing simulated time, waiting for expectations, checking the state snapshot and
// the log.
bool Wait(StepContext& run, const nlohmann::json& body, const nlohmann::json& step, std::string& failure);
bool Frames(StepContext& run, const nlohmann::json& body, const nlohmann::json& step, std::string& failure);
bool WaitUntil(StepContext& run, const nlohmann::json& body, const nlohmann::json& step,
               std::string& failure);
bool Expect(StepContext& run, const nlohmann::json& body, const nlohmann::json& step, std::string& failure);
bool ExpectLog(StepContext& run, const nlohmann::json& body, const nlohmann::json& step,
               std::string& failure);
bool ExpectNoLog(StepContext& run, const nlohmann::json& body, const nlohmann::json& step,
                 std::string& failure);

} // namespace steps

} // namespace velmora::runner
