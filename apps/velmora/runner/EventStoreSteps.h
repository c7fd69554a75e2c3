#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>

namespace velmora::engine {
class World;
}

namespace velmora::runner {

class StepContext;

// The `publish_event` step: creates or replaces the event document `id` in the world's document
// database and advances frames (through `step`) until the write has completed. False with the reason
// when there is no database, the write fails or it does not complete within 60 s of wall time.
bool PublishEvent(engine::World& world, const nlohmann::json& document, const std::string& id,
                  const std::function<void()>& step, std::string& failure);

// Follows the "eventAnswers" collection for the snapshot (the answer documents the run stored), from
// now until the world ends. Does nothing when the world has no document database.
void WatchStoredAnswers(engine::World& world);

// The answer documents seen last, in the database's order: [{"id": ..., <content>...}]; null when not
// watched.
nlohmann::json StoredAnswers(engine::World& world);

namespace steps {
// {"publish_event": {...}, "id": "ev1"}: PublishEvent in the run's world.
bool PublishEvent(StepContext& run, const nlohmann::json& body, const nlohmann::json& step,
                  std::string& failure);
} // namespace steps

} // namespace velmora::runner
