// The percentage cells as the Windows build's C library prints them.
#include "tests/support/percent_sweep.h"

namespace {

TEST(ResultPercent, CellsAreThoseOfTheCLibrary) { ExpectPercentsAsPrintf(); }

}  // namespace
