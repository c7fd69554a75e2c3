/*
 * Compares vectors component by component against an inclusive tolerance, so it bounds the error
 * on each axis and not the distance between the points.
 */
#pragma once

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <sstream>

namespace velmora::testing {

// EXPECT_TRUE(Near(actual, expected)) with both vectors printed when they differ.
template <int N>
::testing::AssertionResult Near(const glm::vec<N, float>& actual, const glm::vec<N, float>& expected,
                                float tolerance = 1e-4f) {
  // A NaN component makes its comparison false, so the result is a failure even when both vectors
  // hold NaN there.
  bool close = true;
  for (int i = 0; i < N; ++i)
    close = close && std::abs(actual[i] - expected[i]) <= tolerance;
  if (close)
    return ::testing::AssertionSuccess();
  std::ostringstream text;
  text << "(";
  for (int i = 0; i < N; ++i)
    text << (i ? ", " : "") << actual[i];
  text << ") is not within " << tolerance << " of (";
  for (int i = 0; i < N; ++i)
    text << (i ? ", " : "") << expected[i];
  text << ")";
  return ::testing::AssertionFailure() << text.str();
}

} // namespace velmora::testing
