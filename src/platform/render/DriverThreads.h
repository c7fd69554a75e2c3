#pragma once

namespace velmora::render {

// The software GL driver draws with as many threads as it is told to when its context is made. Unless
// the user chose a count already (LP_NUM_THREADS), this gives it every core the process may run on.
// Call before the first GL context is made; later calls change nothing the driver sees.
void GiveDriverEveryCore();

// The cores this process may run on (its CPU affinity), at least one.
int UsableCores();

} // namespace velmora::render
