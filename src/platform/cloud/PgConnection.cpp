/*
 * Wraps one libpq connection so that callers get strings and rows instead of libpq handles, and
 * failures as text. Open has to succeed before Execute can do anything; a connection that breaks
 * later stays allocated but reports not open until Close or the next Open. Notifications take two
 * steps: ConsumeInput reads the socket, then TakeNotifications collects what was read.
 */
#include "platform/cloud/PgConnection.h"

#include "platform/cloud/DatabaseAddress.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace velmora::cloud {

namespace {

// The result is never empty: PgRows::Ok takes an empty error for success, so a failure without
// text must still say something.
std::string Trimmed(const char* text) {
  std::string message = text ? text : "";
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
    message.pop_back();
  }
  return message.empty() ? std::string("unknown error") : message;
}

// Server notices ("already exists, skipping") and the server's goodbye are not for the terminal; the
// failures that matter come back from the calls themselves.
void IgnoreNotice(void*, const char*) {}

} // namespace

PgConnection::PgConnection(std::string address)
    : address_(std::move(address)), safeAddress_(RedactAddress(address_)) {}

PgConnection::~PgConnection() { Close(); }

void PgConnection::Close() {
  if (connection_) {
    PQfinish(connection_);
    connection_ = nullptr;
  }
}

bool PgConnection::IsOpen() const { return connection_ && PQstatus(connection_) == CONNECTION_OK; }

std::string PgConnection::Open() {
  // Ends any earlier session first, and with it session state such as LISTEN or an open
  // transaction.
  Close();
  // Defaults only: the address is expanded in place of dbname, so its own settings win.
  const char* keywords[] = {"connect_timeout", "keepalives_idle", "application_name", "dbname", nullptr};
  const char* values[] = {"5", "10", "velmora", address_.c_str(), nullptr};
  connection_ = PQconnectdbParams(keywords, values, 1);
  if (!connection_) {
    return "cannot reach the document database " + safeAddress_ + ": out of memory";
  }
  if (PQstatus(connection_) != CONNECTION_OK) {
    // libpq hands back an object even when connecting failed. Its message has to be read before
    // Close frees it, and without Close it would leak.
    auto message = "cannot reach the document database " + safeAddress_ + ": " + LastError();
    Close();
    return message;
  }
  PQsetNoticeProcessor(connection_, &IgnoreNotice, nullptr);
  ++generation_;
  return {};
}

PgRows PgConnection::Execute(const char* sql, const std::vector<std::string>& parameters) {
  PgRows rows;
  if (!connection_) {
    rows.error = "not connected to the document database " + safeAddress_;
    return rows;
  }
  std::vector<const char*> values;
  values.reserve(parameters.size());
  // These pointers refer into parameters, which stays alive until PQexecParams has returned.
  for (const auto& parameter : parameters) {
    values.push_back(parameter.c_str());
  }
  std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexecParams(connection_, sql,
                                                                    static_cast<int>(values.size()), nullptr,
                                                                    values.data(), nullptr, nullptr, 0),
                                                       &PQclear);
  // A null result means libpq could not send the command or ran out of memory; the text is then on
  // the connection, not on a result.
  const auto status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    rows.error = result ? Trimmed(PQresultErrorMessage(result.get())) : LastError();
    return rows;
  }
  const int count = PQntuples(result.get());
  const int columns = PQnfields(result.get());
  rows.rows.resize(static_cast<std::size_t>(count));
  for (int row = 0; row < count; ++row) {
    auto& cells = rows.rows[static_cast<std::size_t>(row)];
    for (int column = 0; column < columns; ++column) {
      // NULL becomes an empty optional, which keeps it apart from a cell holding an empty string.
      if (PQgetisnull(result.get(), row, column)) {
        cells.emplace_back();
      } else {
        cells.emplace_back(std::string(PQgetvalue(result.get(), row, column),
                                       static_cast<std::size_t>(PQgetlength(result.get(), row, column))));
      }
    }
  }
  // PQcmdTuples gives "3" for an UPDATE that hit three rows and an empty string for a statement
  // such as BEGIN, which strtol turns into 0.
  rows.affected = std::strtol(PQcmdTuples(result.get()), nullptr, 10);
  return rows;
}

int PgConnection::Socket() const { return connection_ ? PQsocket(connection_) : -1; }

bool PgConnection::ConsumeInput() {
  return connection_ && PQconsumeInput(connection_) == 1 && PQstatus(connection_) == CONNECTION_OK;
}

std::vector<std::string> PgConnection::TakeNotifications() {
  std::vector<std::string> payloads;
  if (!connection_) {
    return payloads;
  }
  // PQnotifies hands out one queued notification per call and does not read the socket, so
  // ConsumeInput has to come first. The caller owns each one and frees it with PQfreemem.
  while (PGnotify* notify = PQnotifies(connection_)) {
    payloads.emplace_back(notify->extra ? notify->extra : "");
    PQfreemem(notify);
  }
  return payloads;
}

std::string PgConnection::LastError() const {
  return connection_ ? Trimmed(PQerrorMessage(connection_)) : std::string("not connected");
}

} // namespace velmora::cloud
