/*
 * Gives a software GL driver its thread count through the environment, using the process's CPU
 * affinity unless a count is already set.
 */
#include "platform/render/DriverThreads.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace velmora::render {

int UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0)
    return CPU_COUNT(&set);
  // hardware_concurrency() may return 0 when the count is unknown.
  return std::max(1u, std::thread::hardware_concurrency());
}

void GiveDriverEveryCore() {
  const char* chosen = std::getenv("LP_NUM_THREADS");
  if (chosen && *chosen)
    return;
  setenv("LP_NUM_THREADS", std::to_string(UsableCores()).c_str(), 1);
}

} // namespace velmora::render
