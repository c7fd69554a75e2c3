/*
 * Writes event documents to the world's database and keeps a copy of the stored answers.
 * PublishEvent turns a callback-based write into a blocking call by stepping until the callback
 * has fired. WatchStoredAnswers must run before StoredAnswers can return anything but null; from
 * then on the listener replaces the copy with each good snapshot.
 */
#include "EventStoreSteps.h"

#include "StepContext.h"

#include "engine/Component.h"
#include "engine/World.h"
#include "events/EventDocumentCheck.h"
#include "platform/DocumentDatabase.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <optional>

namespace velmora::runner {

namespace {

// The watch lives on a scene object of its own: the world ends its objects before its services, so the
// live query stops while the database still exists.
class AnswerWatch final : public engine::Component {
public:
  std::unique_ptr<platform::Subscription> subscription;
  // Shared with the listener, which holds its own reference and so does not depend on this
  // component's lifetime. The empty array means watched with nothing seen.
  std::shared_ptr<nlohmann::json> documents = std::make_shared<nlohmann::json>(nlohmann::json::array());
};

} // namespace

bool PublishEvent(engine::World& world, const nlohmann::json& document, const std::string& id,
                  const std::function<void()>& step, std::string& failure) {
  if (const std::string wrong = CheckEventPublication(id, document); !wrong.empty()) {
    failure = "publish_event: " + wrong;
    return false;
  }
  platform::DocumentDatabase* database = world.Services().documentDatabase.get();
  if (!database) {
    failure = "publish_event: no event database (the setting event_db is empty)";
    return false;
  }
  // Shared with the callback because the wait can time out first: a late completion then still has
  // a valid place to write to.
  auto result = std::make_shared<std::optional<platform::WriteResult>>();
  database->Set("events", id, document, [result](platform::WriteResult r) { *result = std::move(r); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // The deadline is looked at between steps, so a slow one can overrun the 60 s; a result that is
  // in wins over a passed deadline.
  while (!result->has_value()) {
    if (std::chrono::steady_clock::now() > deadline) {
      failure = "publish_event: the write of event " + id + " did not complete within 60 s";
      return false;
    }
    step();
  }
  if (!(*result)->Ok()) {
    failure = "publish_event: writing event " + id + " failed: " + (*result)->error;
    return false;
  }
  world.Log().Info("Scenario published event " + id);
  return true;
}

void WatchStoredAnswers(engine::World& world) {
  platform::DocumentDatabase* database = world.Services().documentDatabase.get();
  if (!database)
    return;
  auto& watch = world.CreateObject("Scenario Answer Watch").AddComponent<AnswerWatch>();
  watch.subscription = database->Listen(
      "eventAnswers", [documents = watch.documents](const platform::QuerySnapshot& snapshot) {
        if (!snapshot.Ok())
          return; // the query retries; keep what was seen
        // Built apart and then moved in whole, so entries missing from the new snapshot go. Data
        // that is not an object leaves just the id.
        nlohmann::json seen = nlohmann::json::array();
        for (const platform::Document& document : snapshot.documents) {
          nlohmann::json entry = {{"id", document.Id()}};
          if (document.Data().is_object())
            for (const auto& [key, value] : document.Data().items())
              entry[key] = value;
          seen.push_back(std::move(entry));
        }
        *documents = std::move(seen);
      });
}

nlohmann::json StoredAnswers(engine::World& world) {
  const auto* watch = world.FindObjectOfType<AnswerWatch>(true);
  return watch ? *watch->documents : nlohmann::json(nullptr);
}

bool steps::PublishEvent(StepContext& run, const nlohmann::json& body, const nlohmann::json& step,
                         std::string& failure) {
  // The step must hold "id", since operator[] on a const object does not check for the key. The
  // runner:: picks the function above rather than this one.
  return runner::PublishEvent(
      run.World(), body, step["id"].get<std::string>(), [&run] { run.Step(); }, failure);
}

} // namespace velmora::runner
