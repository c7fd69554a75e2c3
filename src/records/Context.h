/*
 * Plain data for the circumstances of a statement, with optional parts so that unset differs from
 * empty; the publisher fills registration, platform and extensions.
 */
#pragma once

#include "records/Activity.h"
#include "records/Agent.h"
#include "records/Extension.h"
#include "records/StatementReference.h"

#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct ContextActivity {
  std::optional<std::vector<Activity>> parent;
  std::optional<std::vector<Activity>> grouping;
  std::optional<std::vector<Activity>> category;
  std::optional<std::vector<Activity>> other;
};

struct Context {
  std::optional<std::string> registration;
  std::optional<Agent> instructor;
  std::optional<ContextActivity> contextActivities;
  std::optional<std::string> revision;
  // The publisher puts the game id here; the device's platform name goes into extensions.
  std::optional<std::string> platform;
  std::optional<std::string> language;
  std::optional<StatementReference> statement;
  std::optional<Extension> extensions;
};

} // namespace velmora
