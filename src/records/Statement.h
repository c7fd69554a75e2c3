#pragma once

#include "records/Activity.h"
#include "records/Agent.h"
#include "records/Attachment.h"
#include "records/Context.h"
#include "records/Group.h"
#include "records/RecordInterfaces.h"
#include "records/Result.h"
#include "records/StatementReference.h"
#include "records/Timestamp.h"
#include "records/Verb.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

template <IActor TActor, IObjekt TObject> struct Statement;
template <IActor TActor, IObjekt TObject> struct SubStatement;

// The JSON text of a statement (StatementJson.cpp). Defined for the actor types Agent and Group and the
// object types Activity, Agent, Group, StatementReference and SubStatement<Agent or Group, Activity>;
// a sub-statement's own object is an Activity, Agent, Group or StatementReference.
template <IActor TActor, IObjekt TObject>
std::string SerializeStatement(const Statement<TActor, TObject>& statement);

// An xAPI statement. Absent members are left out of its JSON; its object is written as "object".
template <IActor TActor, IObjekt TObject> struct Statement {
  std::optional<TActor> actor;
  std::optional<Verb> verb;
  std::optional<TObject> objekt; // JSON "object"
  std::optional<Result> result;
  std::optional<Context> context;
  std::optional<std::string> timestamp;
  std::optional<Agent> authority;
  std::optional<std::vector<Attachment>> attachments;

  // Stamps the current time: a statement is dated when it is written, not when it is formed.
  void SetTime() { timestamp = FormatTimestamp(std::chrono::system_clock::now()); }

  std::string Serialize() {
    SetTime();
    return SerializeStatement(*this);
  }
};

// A statement used as the object of another one.
template <IActor TActor, IObjekt TObject> struct SubStatement {
  static constexpr std::string_view objectType = "SubStatement";

  std::optional<TActor> actor;
  std::optional<Verb> verb;
  std::optional<TObject> objekt; // JSON "object"
  std::optional<Result> result;
  std::optional<Context> context;
  std::optional<std::string> timestamp;
  std::optional<Agent> authority;
  std::optional<std::vector<Attachment>> attachments;
};

static_assert(IStatement<Statement<Agent, Activity>> && IStatement<SubStatement<Agent, Activity>>);
static_assert(IObjekt<SubStatement<Agent, Activity>> && IActor<Group> && IObjekt<Group>);
static_assert(IExtension<ActivityDefinition> && IExtension<Context> && IExtension<Result>);

} // namespace velmora
