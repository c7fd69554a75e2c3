/*
 * Checks that GiveDriverEveryCore sets LP_NUM_THREADS, the thread count of Mesa's llvmpipe driver,
 * to the number of usable cores unless the user has already chosen a value.
 */
#include "platform/render/DriverThreads.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace velmora::render {
namespace {

// Puts the variable back as the test found it.
class DriverThreadsTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (const char* value = std::getenv("LP_NUM_THREADS"))
      saved_ = value;
  }
  void TearDown() override {
    if (saved_)
      ::setenv("LP_NUM_THREADS", saved_->c_str(), 1);
    else
      ::unsetenv("LP_NUM_THREADS");
  }
  // Returns an empty string both for an unset variable and for an empty one.
  static std::string Threads() {
    const char* value = std::getenv("LP_NUM_THREADS");
    return value ? value : "";
  }

private:
  // Empty when the variable was not set, so that TearDown removes it instead of leaving an empty
  // value behind.
  std::optional<std::string> saved_;
};

TEST_F(DriverThreadsTest, EveryUsableCoreUnlessTheUserChose) {
  EXPECT_GE(UsableCores(), 1);
  ::unsetenv("LP_NUM_THREADS");
  GiveDriverEveryCore();
  EXPECT_EQ(Threads(), std::to_string(UsableCores()));
  ::setenv("LP_NUM_THREADS", "", 1);
  GiveDriverEveryCore();
  EXPECT_EQ(Threads(), std::to_string(UsableCores())) << "an empty value chooses nothing";
  ::setenv("LP_NUM_THREADS", "7", 1);
  GiveDriverEveryCore();
  EXPECT_EQ(Threads(), "7");
}

} // namespace
} // namespace velmora::render
