#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace velmora::testing {

// The PostgreSQL server of this test program, started on loopback by scripts/pg-test-server.sh the
// first time a test asks for it and removed when the program ends (a GoogleTest global environment).
class PgTestServer final : public ::testing::Environment {
public:
  static PgTestServer& Instance();

  // The server's address; on failure empty, with the reason in error.
  std::string Address(std::string& error);
  // Stops the server and starts it again on the same port with the same data.
  bool Restart(std::string& error);
  // The two halves of Restart, for a test that works while the server is away.
  bool Stop(std::string& error);
  bool Start(std::string& error);

  void TearDown() override;

private:
  bool RunScript(const std::string& action, std::string& output);

  std::filesystem::path folder_;
  std::string address_;
  std::string error_;
};

} // namespace velmora::testing
