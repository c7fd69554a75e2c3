/*
 * Drives a PostgreSQL server for the test program through a shell script that takes an action and
 * a folder. The first Address call creates the folder and starts the server, and later calls
 * return the stored address or error. Restart, Stop and Start reuse that folder, so Address has to
 * come first. TearDown has the script remove the server after the tests.
 */
#include "support/PgTestServer.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace velmora::testing {

namespace {

// Registered during static initialization, so it is in place before main runs the tests.
// GoogleTest owns the object and deletes it.
PgTestServer* const server =
    static_cast<PgTestServer*>(::testing::AddGlobalTestEnvironment(new PgTestServer));

std::filesystem::path Script() {
  return std::filesystem::path(VELMORA_CONTENT_DIR).parent_path() / "scripts" / "pg-test-server.sh";
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; } // paths of our own making

} // namespace

PgTestServer& PgTestServer::Instance() { return *server; }

bool PgTestServer::RunScript(const std::string& action, std::string& output) {
  const auto command = Quoted(Script().string()) + " " + action + " " + Quoted(folder_.string()) + " 2>&1";
  std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), &pclose);
  if (!pipe) {
    output = "cannot run " + Script().string();
    return false;
  }
  output.clear();
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe.get())) {
    output += buffer;
  }
  // Released first so that the smart pointer does not close the pipe a second time; the exit
  // status is needed here.
  const int status = pclose(pipe.release());
  while (!output.empty() && output.back() == '\n') {
    output.pop_back();
  }
  return status == 0;
}

std::string PgTestServer::Address(std::string& error) {
  // Both empty means no attempt was made yet. A failure is kept, so later tests get the same
  // reason at once.
  if (address_.empty() && error_.empty()) {
    auto pattern = (std::filesystem::temp_directory_path() / "velmora-pg-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      error_ = "cannot create a folder for the PostgreSQL test server";
    } else {
      // Set before the script runs, so TearDown also cleans up after a failed start.
      folder_ = pattern;
      std::string output;
      if (RunScript("start", output)) {
        // The address is the last line of output: in "ready\nhost:1" the newline is at 5, so the
        // text from 6 on is taken. Without a newline, npos + 1 wraps to 0 and the whole output is
        // used.
        address_ = output.substr(output.rfind('\n') + 1);
      } else {
        error_ = "the PostgreSQL test server did not start: " + output;
      }
    }
  }
  error = error_;
  return address_;
}

bool PgTestServer::Restart(std::string& error) {
  std::string output;
  if (!RunScript("stop", output) || !RunScript("start", output)) {
    error = "restarting the PostgreSQL test server failed: " + output;
    return false;
  }
  return true;
}

bool PgTestServer::Stop(std::string& error) {
  std::string output;
  if (!RunScript("stop", output)) {
    error = "stopping the PostgreSQL test server failed: " + output;
    return false;
  }
  return true;
}

bool PgTestServer::Start(std::string& error) {
  std::string output;
  if (!RunScript("start", output)) {
    error = "starting the PostgreSQL test server again failed: " + output;
    return false;
  }
  return true;
}

void PgTestServer::TearDown() {
  if (!folder_.empty()) {
    std::string output;
    if (!RunScript("remove", output)) {
      std::fprintf(stderr, "removing the PostgreSQL test server failed: %s\n", output.c_str());
    }
  }
}

} // namespace velmora::testing
