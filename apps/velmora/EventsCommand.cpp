/*
 * Publishes one JSON document to a document database or prints a whole collection from it. The
 * constructor binds command-line options to members, so parsing the app fills them, and Run
 * belongs after that parse. Run first settles the address in db_, which both the publishing and
 * the printing path then read. Each path opens the database, issues one asynchronous request and
 * runs a waiting dispatcher until the callback has stored a result. What they return is the exit
 * status, with the messages already printed.
 */
#include "EventsCommand.h"

#include "events/EventDocumentCheck.h"
#include "platform/DocumentDatabase.h"
#include "platform/InputLimits.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/Settings.h"
#include "platform/cloud/DatabaseAddress.h"
#include "platform/cloud/DocumentDatabaseFactory.h"

#include "platform/WaitingDispatcher.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>

namespace velmora::cli {

namespace {

int Fail(const std::string& message, int status) {
  std::cerr << "velmora events: " << message << "\n";
  return status;
}

// The 20 s is plain text here, while RunUntil is called without a limit of its own. A different
// wait needs this sentence changed too.
std::string NoAnswer(const std::string& address) {
  return "the database " + cloud::RedactAddress(address) + " did not answer within 20 s";
}

} // namespace

// The options keep references to this object's members, so it must stay in place until the app has
// parsed. The three subcommands share db_, device_ and settings_, which cannot clash because
// require_subcommand(1) lets exactly one through.
EventsCommand::EventsCommand(CLI::App& app) {
  events_ = app.add_subcommand("events", "publish and read the event documents of a document database");
  events_->require_subcommand(1);
  auto addDatabase = [this](CLI::App* command) {
    command->add_option("--db", db_,
                        "database address (default: the setting event_db, as `velmora run` reads it)");
    command->add_option("--device", device_,
                        "the device folder a relative sqlite: path lies in (default: .)");
    command->add_option("--settings", settings_,
                        "a deployment settings file (its event_db is the default address)");
  };
  publish_ = events_->add_subcommand("publish", "create or replace the event document ID from FILE.json");
  publish_->add_option("file", file_, "the event document (JSON)")->required();
  publish_->add_option("--id", id_, "the event id (letters, digits, '-' and '_')")->required();
  addDatabase(publish_);
  list_ = events_->add_subcommand("list", "print the event documents as JSON");
  addDatabase(list_);
  answers_ = events_->add_subcommand("answers", "print the answer documents as JSON");
  addDatabase(answers_);
}

bool EventsCommand::Parsed() const { return events_->parsed(); }

// The address `velmora run` would use with the same settings file and environment, unless --db names one.
bool EventsCommand::ResolveAddress(std::string& error) {
  // With --db given the settings are skipped altogether, so a settings file named beside it is not
  // even opened.
  if (!db_.empty())
    return true;
  platform::Settings settings;
  if (!settings_.empty() && !settings.LoadFile(settings_, error))
    return false;
  settings.LoadEnvironment();
  db_ = settings.Get(platform::setting::EventDb);
  if (db_.empty()) {
    error = "no event database: the setting event_db is empty (give --db ADDRESS)";
    return false;
  }
  return true;
}

int EventsCommand::Run() {
  if (std::string error; !ResolveAddress(error))
    return Fail(error, 2);
  if (publish_->parsed())
    return Publish();
  if (list_->parsed())
    return Print("events");
  if (answers_->parsed())
    return Print("eventAnswers");
  return 2;
}

int EventsCommand::Publish() const {
  std::error_code missing;
  if (!std::filesystem::exists(file_, missing))
    return Fail(file_ + ": cannot open the file", 2);
  std::string wrong;
  auto read = platform::ReadJsonInput(file_, platform::limits::kEventDocument, wrong);
  if (!read)
    return Fail(file_ + ": " + wrong, 2);
  const nlohmann::json document = std::move(*read);
  // The id and the document are checked together before the database is created, so a rejected
  // file leaves the database untouched.
  if (const std::string wrong = CheckEventPublication(id_, document); !wrong.empty())
    return Fail(file_ + ": " + wrong, 2);

  const std::string& address = db_;
  platform::WaitingDispatcher dispatcher; // outlives the database
  auto database = cloud::CreateDocumentDatabase(address, device_, dispatcher);
  // Stays empty until the callback runs, which is how a missing answer is told apart from a write
  // that was answered with an error.
  std::optional<platform::WriteResult> result;
  database->Set("events", id_, document, [&](platform::WriteResult r) { result = std::move(r); });
  if (!dispatcher.RunUntil([&] { return result.has_value(); }))
    return Fail(NoAnswer(address), 1);
  if (!result->Ok())
    return Fail("publishing event " + id_ + " failed: " + result->error, 1);
  std::cout << "published event " << id_ << " to " << cloud::RedactAddress(address) << "\n";
  return 0;
}

int EventsCommand::Print(const std::string& collection) const {
  const std::string& address = db_;
  // Reading would create an empty database and print nothing: a mistyped folder must not look like that.
  if (const auto file = cloud::SqliteFileOf(address, device_); file && !std::filesystem::exists(*file))
    return Fail("no event database at " + file->string() +
                    " (publish an event there first, or give --device or --db)",
                1);
  platform::WaitingDispatcher dispatcher; // outlives the database
  auto database = cloud::CreateDocumentDatabase(address, device_, dispatcher);
  std::optional<platform::QuerySnapshot> first;
  // The first snapshot of a live query is the whole collection, or why it cannot be read.
  auto subscription = database->Listen(collection, [&](const platform::QuerySnapshot& snapshot) {
    // A change during the wait may bring another snapshot; the first one is kept, so the output is
    // a single state of the collection.
    if (!first)
      first = snapshot;
  });
  const bool answered = dispatcher.RunUntil([&] { return first.has_value(); });
  // One snapshot is enough, so the live query ends before the answer is examined, on the timeout
  // path as well.
  subscription.reset();
  if (!answered)
    return Fail(NoAnswer(address), 1);
  if (!first->Ok())
    return Fail("reading " + collection + " failed: " + first->error, 1);
  // Starting from an object makes an empty collection print {} instead of null. The JSON library
  // keeps object keys sorted, so documents b and a print as a, b.
  nlohmann::json out = nlohmann::json::object();
  for (const platform::Document& document : first->documents)
    out[document.Id()] = document.Data();
  std::cout << out.dump(2) << "\n";
  return 0;
}

} // namespace velmora::cli
