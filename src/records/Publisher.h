#pragma once

#include "records/DeviceMetadata.h"
#include "records/LearningRecordSettings.h"
#include "records/Statement.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {
class HttpClient;
class Log;
class MainThreadDispatcher;
class Preferences;
struct HttpResult;
} // namespace velmora::platform

namespace velmora {

// The device services a publisher works with. All of them must outlive the publisher and every send
// it started (the sends finish on the main thread after the publisher may be gone).
struct PublisherServices {
  platform::HttpClient& http;
  platform::MainThreadDispatcher& dispatcher;
  platform::Log& log;
  const platform::Preferences& preferences;
  DeviceMetadata device;
};

// Forms learning-record statements from the identity in the preferences and the device metadata and
// hands them to the sender. Creating one starts the location lookup. Sends are started from the main
// thread and not awaited; they go on when the publisher is dropped right after the call. Once neither
// the publisher nor a send needs it any more, an unfinished lookup is cancelled.
class Publisher {
public:
  static constexpr std::string_view VERB_URI = "http://adlnet.gov/expapi/verbs/";
  using BasicStatement = Statement<Agent, Activity>;
  using StatementReady = std::function<void(std::optional<BasicStatement>)>;

  Publisher(const LearningRecordSettings& settings, PublisherServices services);
  ~Publisher();
  Publisher(const Publisher&) = delete;
  Publisher& operator=(const Publisher&) = delete;

  void SendStartedStatement();
  void SendCompletedStatement();
  // The same verbs with the statement's activity replaced by the given id and name.
  void SendStartedStatement(std::string activityID, std::string activityDisplay);
  void SendCompletedStatement(std::string activityID, std::string activityDisplay);
  // Forms a statement from exactly these values (no preference reads for them) and sends it.
  void SendCustomStatement(std::string verbId, std::string verbDisplay, Agent user, std::string gameId,
                           std::string gameDisplay, std::string registrationIdentifier);
  // Serialises and sends a statement formed elsewhere; the store's answer is not logged.
  template <IActor TActor, IObjekt TObject> void SendScratchStatement(Statement<TActor, TObject>& statement) {
    SendText(statement.Serialize());
  }

  static std::string formVerbId(std::string_view verb);
  // The learner from the preferences: the e-mail identity wins over the account. Throws
  // std::invalid_argument when neither is there (nothing must be sent then).
  Agent formAgent() const;
  Agent user() const { return formAgent(); }
  static Activity FormActivity(std::string activityID, std::string activityDescription, Extension extension);

  // Calls `ready` on the main thread with the statement, or with nothing when it needs the location
  // and the lookup failed (which is logged).
  void FormBasicStatement(std::string verbId, std::string verbDisplay, Agent user, std::string gameId,
                          std::string gameDisplay, std::string registrationIdentifier,
                          StatementReady ready) const;

  // Logs the statement text, the answer's body and the name of its transport status.
  void DebugStatements(const std::string& statement, const platform::HttpResult& response) const;

private:
  struct State;
  struct ActivityOverride {
    std::string id;
    std::string display;
  };

  void SendStatement(const std::string& verbId, const std::string& verbDisplay,
                     std::optional<ActivityOverride> activity = std::nullopt);
  void SendText(std::string statement) const;
  // Hands the text to the sender; the answer is logged with DebugStatements when asked for.
  static void Post(const std::shared_ptr<State>& state, std::string statement, bool logExchange);

  std::shared_ptr<State> state_;
};

} // namespace velmora
