#pragma once

#include "platform/DocumentDatabase.h"

namespace velmora::platform {
class MainThreadDispatcher;
}

namespace velmora::cloud {

// Stands in when the address names no database this build can use: every operation completes with the
// same error, so callers keep a working service and report the cause.
class UnavailableDocumentDatabase final : public platform::DocumentDatabase {
public:
  UnavailableDocumentDatabase(platform::MainThreadDispatcher& dispatcher, std::string error);

  std::unique_ptr<platform::Subscription> Listen(const std::string& collection,
                                                 SnapshotCallback onSnapshot) override;
  void Get(const std::string& collection, const std::string& id,
           std::function<void(platform::GetResult)> done) override;
  std::string Add(const std::string& collection, const nlohmann::json& document,
                  std::function<void(platform::AddResult)> done) override;
  void Set(const std::string& collection, const std::string& id, const nlohmann::json& document,
           std::function<void(platform::WriteResult)> done) override;
  void Update(const std::string& collection, const std::string& id, const std::string& field,
              const nlohmann::json& value, std::function<void(platform::WriteResult)> done) override;

private:
  template <class Callback, class Result> void Fail(Callback done, Result result);

  platform::MainThreadDispatcher& dispatcher_;
  std::string error_;
};

} // namespace velmora::cloud
