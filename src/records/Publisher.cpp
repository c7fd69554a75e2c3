/*
 * Builds learning record statements from the preferences, the device data and the caller's values,
 * and gives them to the sender. A send first checks that the store is configured.
 * FormBasicStatement then completes the statement and passes it to a callback, at once or after
 * the location lookup, and Post sends the serialized text. SendText skips the forming and posts
 * its text as given. The callbacks hold the shared State, not the publisher, so a statement
 * waiting for its location can outlive the publisher.
 */
#include "records/Publisher.h"

#include "core/PreferenceKeys.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "records/LocationLookup.h"
#include "records/Sender.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>
#include <utility>

namespace velmora {

// Shared by the publisher and the statements still waiting for the location, and by nothing else: once
// they are gone the lookup is cancelled and joined, while the HTTP client is still there.
struct Publisher::State {
  // Constructing locationTask starts its worker at once, so the lookup is under way before a
  // statement asks for the location.
  State(const LearningRecordSettings& settings, PublisherServices services)
      : sender(services.http, settings.lrsUrl, settings.lrsKey, settings.lrsSecret), log(services.log),
        preferences(services.preferences), device(std::move(services.device)),
        locationTask(services.http, services.dispatcher, settings.ipEchoUrl, settings.geolocationUrl) {}

  Sender sender;
  platform::Log& log;
  const platform::Preferences& preferences;
  DeviceMetadata device;
  LocationLookup locationTask; // last: it is stopped and joined before the rest goes
};

namespace {

// local@domain.tld with no spaces: what a store takes as an mbox.
bool IsMailAddress(std::string_view address) {
  const auto at = address.find('@');
  if (at == std::string_view::npos || at == 0 || address.find('@', at + 1) != std::string_view::npos)
    return false;
  const std::string_view domain = address.substr(at + 1);
  const auto dot = domain.find('.');
  if (dot == std::string_view::npos || dot == 0 || domain.back() == '.')
    return false;
  // Refusing ':' also turns away a value that already starts with "mailto:", which formAgent would
  // otherwise prefix a second time.
  return std::none_of(address.begin(), address.end(),
                      [](char c) { return std::isspace(static_cast<unsigned char>(c)) || c == ':'; });
}

// scheme ":" rest, the scheme a letter followed by letters, digits, "+", "-" or ".", and no spaces.
bool IsAbsoluteIri(std::string_view iri) {
  const auto colon = iri.find(':');
  // "museum" fails for lack of a colon and "https:" because nothing follows it. A colon beyond
  // position 0 also proves the text is not empty, so front() is valid.
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == iri.size() ||
      !std::isalpha(static_cast<unsigned char>(iri.front())))
    return false;
  const std::string_view scheme = iri.substr(0, colon);
  const bool schemeOk = std::all_of(scheme.begin(), scheme.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  });
  return schemeOk && std::none_of(iri.begin(), iri.end(),
                                  [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// Writes three entries at Info level, whether or not the send succeeded; without a response the
// transport result is the one that tells why.
void LogExchange(platform::Log& log, const std::string& statement, const platform::HttpResult& response) {
  log.Info(statement);
  log.Info(response.response.body);
  log.Info(platform::ToString(response.transport));
}

} // namespace

Publisher::Publisher(const LearningRecordSettings& settings, PublisherServices services)
    : state_(std::make_shared<State>(settings, std::move(services))) {}

// Gives up only the publisher's share of the state; a statement still waiting for the location
// keeps its own.
Publisher::~Publisher() = default;

void Publisher::SendStartedStatement() { SendStatement(formVerbId("initialized"), "Initialized"); }

void Publisher::SendCompletedStatement() { SendStatement(formVerbId("completed"), "Completed"); }

// The given id and display replace the activity after the statement is formed, so they win over
// the game's activity and over one set in the preferences.
void Publisher::SendStartedStatement(std::string activityID, std::string activityDisplay) {
  SendStatement(formVerbId("initialized"), "Initialized",
                ActivityOverride{std::move(activityID), std::move(activityDisplay)});
}

void Publisher::SendCompletedStatement(std::string activityID, std::string activityDisplay) {
  SendStatement(formVerbId("completed"), "Completed",
                ActivityOverride{std::move(activityID), std::move(activityDisplay)});
}

// Verb, user, game and registration come from the caller, but the activity and location settings
// in the preferences still apply, because FormBasicStatement reads them.
void Publisher::SendCustomStatement(std::string verbId, std::string verbDisplay, Agent user,
                                    std::string gameId, std::string gameDisplay,
                                    std::string registrationIdentifier) {
  if (!state_->sender.IsEnabled()) {
    state_->log.Info("Learning record store not configured; statement not sent");
    return;
  }
  FormBasicStatement(std::move(verbId), std::move(verbDisplay), std::move(user), std::move(gameId),
                     std::move(gameDisplay), std::move(registrationIdentifier),
                     [state = state_](std::optional<BasicStatement> statement) {
                       // An empty statement means the location lookup failed; that has been logged
                       // already.
                       if (statement) {
                         Post(state, statement->Serialize(), true);
                       }
                     });
}

// Nothing is put between the two parts, so any separator has to be the end of VERB_URI.
std::string Publisher::formVerbId(std::string_view verb) { return std::string(VERB_URI) + std::string(verb); }

Agent Publisher::formAgent() const {
  const auto& preferences = state_->preferences;
  Agent agent;
  const std::string email = preferences.HasKey(prefs::LRSEmail) ? preferences.GetString(prefs::LRSEmail) : "";
  const bool mailUsable = IsMailAddress(email);
  // An absent key gives an empty address, which is unusable too; testing the key again limits the
  // error to a value that was set but is malformed.
  if (preferences.HasKey(prefs::LRSEmail) && !mailUsable)
    state_->log.Error("LRSEmail \"" + email + "\" is not an e-mail address; the account identity is used");
  if (mailUsable) {
    agent.mbox = "mailto:" + email;
  } else if (preferences.HasKey(prefs::LRSAccountId) && preferences.HasKey(prefs::LRSHomepage)) {
    agent.account =
        AgentAccount{preferences.GetString(prefs::LRSHomepage), preferences.GetString(prefs::LRSAccountId)};
  } else {
    throw std::invalid_argument(
        "Either LRSAccountId together with LRSHomepage, or LRSEmail, must be supplied "
        "in the preferences");
  }
  agent.name = preferences.GetString(prefs::LRSUsernameDisplay);
  return agent;
}

// The description becomes the definition's American English name. SendStatement relies on
// definition and name being set here when it replaces the display.
Activity Publisher::FormActivity(std::string activityID, std::string activityDescription,
                                 Extension extension) {
  Activity activity;
  activity.id = std::move(activityID);
  ActivityDefinition definition;
  definition.name = LanguageMap{std::move(activityDescription)};
  definition.extensions = std::move(extension);
  activity.definition = std::move(definition);
  return activity;
}

// Passes ready the finished statement, or nullopt after a failed lookup. Without the location
// setting ready runs before this method returns; with it, ready may run later from the dispatcher,
// so callbacks must not refer to the caller's locals.
void Publisher::FormBasicStatement(std::string verbId, std::string verbDisplay, Agent user,
                                   std::string gameId, std::string gameDisplay,
                                   std::string registrationIdentifier, StatementReady ready) const {
  const auto& preferences = state_->preferences;
  const auto& device = state_->device;

  // The device data is split: the platform goes into the context's extensions, the XR data into
  // the activity's. The location joins the context later.
  Extension contextExtension;
  contextExtension.platformSettingsMetadata = PlatformSettings{device.platform};
  Extension objectExtension;
  objectExtension.vrSettingsMetadata = VRSettings{device.loadedDeviceName};
  objectExtension.vrSubsystemMetadata = VRSubsystems{device.xrDisplayRunning};

  // Both keys are needed for a custom activity; with only one of them the game stays the activity.
  bool hasCustomActivityEnv =
      preferences.HasKey(prefs::LRSActivityId) && preferences.HasKey(prefs::LRSActivityDefinition);
  if (hasCustomActivityEnv && !IsAbsoluteIri(preferences.GetString(prefs::LRSActivityId))) {
    state_->log.Error("LRSActivityId \"" + preferences.GetString(prefs::LRSActivityId) +
                      "\" is not an absolute IRI; the default activity is used");
    hasCustomActivityEnv = false;
  }
  // Id and name switch together, so a custom id is not paired with the game's name. gameId is
  // copied here because it is still needed as the context's platform below.
  std::string activityId = hasCustomActivityEnv ? preferences.GetString(prefs::LRSActivityId) : gameId;
  std::string activityName =
      hasCustomActivityEnv ? preferences.GetString(prefs::LRSActivityDefinition) : gameDisplay;

  BasicStatement statement;
  statement.actor = std::move(user);
  statement.verb = Verb{std::move(verbId), LanguageMap{std::move(verbDisplay)}};
  statement.objekt = FormActivity(std::move(activityId), std::move(activityName), std::move(objectExtension));
  Context context;
  context.registration = std::move(registrationIdentifier);
  context.platform = std::move(gameId);
  context.extensions = std::move(contextExtension);
  statement.context = std::move(context);

  // The presence of the key decides; its value is not read.
  if (!preferences.HasKey(prefs::LRSEnableUserLocation)) {
    ready(std::move(statement));
    return;
  }
  // The captured state keeps the lookup and the log alive until this has run. The lambda is
  // mutable so that the statement can be moved on to ready, which makes it good for one call only.
  state_->locationTask.Then([state = state_, statement = std::move(statement),
                             ready = std::move(ready)](const LocationOutcome& outcome) mutable {
    if (!outcome.location) {
      state->log.Error("Learning record statement not sent: location lookup failed: " + outcome.error);
      ready(std::nullopt);
      return;
    }
    // Context and extensions were both set before the statement was captured, so neither access
    // meets an empty optional.
    statement.context->extensions->location = *outcome.location;
    ready(std::move(statement));
  });
}

void Publisher::DebugStatements(const std::string& statement, const platform::HttpResult& response) const {
  LogExchange(state_->log, statement, response);
}

void Publisher::SendStatement(const std::string& verbId, const std::string& verbDisplay,
                              std::optional<ActivityOverride> activity) {
  // Tested before the identity is formed, so an installation without a store logs no error about
  // missing identity preferences.
  if (!state_->sender.IsEnabled()) {
    state_->log.Info("Learning record store not configured; statement not sent");
    return;
  }
  Agent agent;
  // formAgent throws when the preferences hold no identity; catching it here costs the caller a
  // statement, not an exception.
  try {
    agent = formAgent();
  } catch (const std::exception& error) {
    state_->log.Error(std::string("Learning record statement not sent: ") + error.what());
    return;
  }
  const auto& preferences = state_->preferences;
  // The game and session values are read now, so a statement that waits for the location keeps
  // those of the moment it was requested.
  FormBasicStatement(
      verbId, verbDisplay, std::move(agent), preferences.GetString(prefs::LRSGameId),
      preferences.GetString(prefs::LRSGameDisplay), preferences.GetString(prefs::LRSSessionIdentifier),
      [state = state_, activity = std::move(activity)](std::optional<BasicStatement> statement) {
        if (!statement) {
          return;
        }
        if (activity) {
          // FormActivity has filled objekt, its definition and the name, so these accesses are
          // valid; the extensions stay as formed.
          statement->objekt->id = activity->id;
          statement->objekt->definition->name->enUS = activity->display;
        }
        Post(state, statement->Serialize(), true);
      });
}

void Publisher::SendText(std::string statement) const {
  if (!state_->sender.IsEnabled()) {
    state_->log.Info("Learning record store not configured; statement not sent");
    return;
  }
  // The text goes out unchanged, and with false neither it nor the store's answer is logged.
  Post(state_, std::move(statement), false);
}

void Publisher::Post(const std::shared_ptr<State>& state, std::string statement, bool logExchange) {
  // Copied before the statement is moved into the sender below, and only when the exchange will be
  // logged.
  std::string text = logExchange ? statement : std::string();
  // The answer needs only the log, which outlives every send. Holding the state here would keep the
  // location lookup running after the publisher is gone, on a client that may be gone too by then.
  platform::Log& log = state->log;
  state->sender.SendStatement(std::move(statement), [&log, logExchange, text = std::move(text)](
                                                        const platform::HttpResult& response) {
    if (logExchange) {
      LogExchange(log, text, response);
    }
  });
}

} // namespace velmora
