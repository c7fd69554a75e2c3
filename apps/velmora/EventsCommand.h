#pragma once

#include <string>

namespace CLI {
class App;
}

namespace velmora::cli {

// `velmora events`: the operators' side of the event feed on a document database.
//   velmora events publish FILE.json --id ID [--db ADDRESS] [--device DIR] [--settings FILE]
//   velmora events list [--db ADDRESS] [--device DIR] [--settings FILE]      the event documents as JSON
//   velmora events answers [--db ADDRESS] [--device DIR] [--settings FILE]   the answer documents as JSON
// ADDRESS defaults to the setting event_db (settings file, then environment, then the built-in default),
// so an event published with --device DIR reaches `velmora run --device DIR`; a relative "sqlite:" path
// lies in DIR (default: the current folder). Reading a "sqlite:" file that does not exist fails.
class EventsCommand {
public:
  explicit EventsCommand(CLI::App& app);
  EventsCommand(const EventsCommand&) = delete;
  EventsCommand& operator=(const EventsCommand&) = delete;

  bool Parsed() const;
  // Exit status: 0 done, 1 the database failed or cannot be reached, 2 bad input.
  int Run();

private:
  bool ResolveAddress(std::string& error);
  int Publish() const;
  int Print(const std::string& collection) const;

  CLI::App* events_ = nullptr;
  CLI::App* publish_ = nullptr;
  CLI::App* list_ = nullptr;
  CLI::App* answers_ = nullptr;
  std::string file_;
  std::string id_;
  std::string db_;
  std::string device_ = ".";
  std::string settings_;
};

} // namespace velmora::cli
