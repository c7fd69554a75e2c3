#pragma once

#include <optional>
#include <string>
#include <vector>

struct pg_conn;

namespace velmora::cloud {

// Rows of a statement's result, all columns as text (NULL as empty).
struct PgRows {
  std::vector<std::vector<std::optional<std::string>>> rows;
  long affected = 0; // rows changed by INSERT, UPDATE or DELETE
  std::string error;
  bool Ok() const { return error.empty(); }
};

// One libpq connection. Statements always go through PQexecParams: values travel as parameters, and
// a statement text is a constant of this program.
class PgConnection {
public:
  explicit PgConnection(std::string address);
  ~PgConnection();
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  std::string Open(); // (re)connects; empty on success, else a message naming the redacted address
  void Close();
  bool IsOpen() const; // connected and not broken
  const std::string& SafeAddress() const { return safeAddress_; }
  // Counts successful connections, so a user of session state (LISTEN) sees that it was reconnected.
  unsigned Generation() const { return generation_; }

  PgRows Execute(const char* sql, const std::vector<std::string>& parameters = {});

  // For LISTEN: the socket to wait on, reading what arrived (false once the connection broke), and the
  // payloads of the notifications received so far.
  int Socket() const;
  bool ConsumeInput();
  std::vector<std::string> TakeNotifications();
  std::string LastError() const;

private:
  std::string address_;
  std::string safeAddress_;
  pg_conn* connection_ = nullptr;
  unsigned generation_ = 0;
};

} // namespace velmora::cloud
