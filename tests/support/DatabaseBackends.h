#pragma once

#include "support/PgTestServer.h"
#include "support/TempFolder.h"

#include "platform/cloud/PgConnection.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace velmora::testing {

// Each back end the shared database suite runs against: where its database lives, a fresh empty one for
// every test, and an address of the same kind that cannot be reached.
struct SqliteBackend {
  void Prepare() {}
  std::string Address() const { return "sqlite:cloud/documents.sqlite"; }
  std::filesystem::path DatabaseFile() const { return device.Path() / "cloud" / "documents.sqlite"; }
  std::string UnreachableAddress() const {
    // A folder that cannot be created because a file holds its name.
    std::ofstream(device.Path() / "occupied") << "not a folder";
    return "sqlite:occupied/documents.sqlite";
  }

  TempFolder device;
};

struct PostgresBackend {
  void Prepare() {
    std::string error;
    address = PgTestServer::Instance().Address(error);
    ASSERT_TRUE(error.empty()) << error;
    cloud::PgConnection admin(address);
    ASSERT_EQ(admin.Open(), "");
    // Every test starts without the schema, so creating it is exercised too.
    ASSERT_TRUE(admin.Execute("DROP TABLE IF EXISTS velmora_documents").Ok());
    ASSERT_TRUE(admin.Execute("DROP FUNCTION IF EXISTS velmora_documents_notify()").Ok());
  }
  std::string Address() const { return address; }
  std::string UnreachableAddress() const { return "postgresql://velmora:s3cret@127.0.0.1:1/velmora"; }

  TempFolder device;
  std::string address;
};

} // namespace velmora::testing
