#include "platform/cloud/DatabaseAddress.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace velmora::cloud {
namespace {

TEST(DatabaseAddress, RedactsPasswordsOnly) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"postgresql://velmora:s3cret@db.example:5432/events",
       "postgresql://velmora:***@db.example:5432/events"},
      {"postgresql://velmora:p%40ss:w@db/events", "postgresql://velmora:***@db/events"},
      {"postgresql://db/events?user=v&password=s3cret&sslmode=require",
       "postgresql://db/events?user=v&password=***&sslmode=require"},
      {"postgresql://velmora@127.0.0.1:5432/events", "postgresql://velmora@127.0.0.1:5432/events"},
      {"sqlite:cloud/documents.sqlite", "sqlite:cloud/documents.sqlite"},
  };
  for (const auto& [address, expected] : cases) {
    EXPECT_EQ(RedactAddress(address), expected) << address;
  }
}

} // namespace
} // namespace velmora::cloud
