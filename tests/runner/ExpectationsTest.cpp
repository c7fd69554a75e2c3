/*
 * Runs CheckExpectations on small JSON snapshots and looks for the telling part of each failure
 * text.
 */
#include "runner/Expectations.h"

#include <gmock/gmock.h>

namespace velmora::runner {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

TEST(ExpectationsTest, APointerWithoutItsSlashIsNamedAsTheMistake) {
  const json snapshot = {{"app", {{"state", "Home"}}}};
  std::string failure;
  EXPECT_TRUE(CheckExpectations({{"/app/state", "Home"}}, snapshot, failure)) << failure;
  EXPECT_FALSE(CheckExpectations({{"app/state", "Home"}}, snapshot, failure));
  EXPECT_THAT(failure, HasSubstr("starts with \"/\""));
  EXPECT_THAT(failure, HasSubstr("\"/app/state\""));
  // A well-formed pointer that leads nowhere must get its own message, not the one about the
  // slash.
  EXPECT_FALSE(CheckExpectations({{"/app/mode", "Home"}}, snapshot, failure));
  EXPECT_THAT(failure, HasSubstr("found nothing"));
}

// 2 is 1 away from 1, far beyond 0.01. The comma in the sought text rules out a longer print such
// as 0.010000.
TEST(ExpectationsTest, ATolerancePrintsAsWritten) {
  std::string failure;
  EXPECT_FALSE(CheckExpectations({{"/x", {{"approx", 1}, {"tol", 0.01}}}}, {{"x", 2}}, failure));
  EXPECT_THAT(failure, HasSubstr("within 0.01,"));
}

} // namespace
} // namespace velmora::runner
