#include "records/LocationCache.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace velmora {
namespace {

Location At(const std::string& city) {
  Location location;
  location.city = city;
  return location;
}

TEST(LocationCacheTest, TheFirstValueStoredStays) {
  LocationCache cache;
  EXPECT_FALSE(cache.Find("location").has_value());
  EXPECT_EQ(cache.AddIfAbsent("location", At("Berlin")).city, "Berlin");
  EXPECT_EQ(cache.AddIfAbsent("location", At("Paris")).city, "Berlin");
  EXPECT_EQ(cache.Find("location")->city, "Berlin");
  cache.Clear();
  EXPECT_FALSE(cache.Find("location").has_value());
}

TEST(LocationCacheTest, ConcurrentLookupsAllSeeTheOneValueThatWon) {
  LocationCache cache;
  std::vector<std::string> seen(16);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&cache, &seen, i] {
      seen[i] = cache.AddIfAbsent("location", At("city" + std::to_string(i))).city.value_or("");
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  const std::string winner = cache.Find("location")->city.value_or("none");
  for (const auto& city : seen) {
    EXPECT_EQ(city, winner);
  }
}

TEST(LocationCacheTest, SharedIsOneInstanceForTheProcess) {
  LocationCache::Shared().Clear();
  LocationCache::Shared().AddIfAbsent(LocationCache::LocationKey, At("Oslo"));
  std::string fromAnotherThread;
  std::thread([&] {
    fromAnotherThread = LocationCache::Shared().Find("location")->city.value_or("");
  }).join();
  EXPECT_EQ(fromAnotherThread, "Oslo");
  LocationCache::Shared().Clear();
}

} // namespace
} // namespace velmora
