#include "support/test_environment.h"

#include <cstdlib>

namespace orvik::testing {

void prepare_test_environment() { ::setenv("QT_QPA_PLATFORM", "offscreen", 0); }

}  // namespace orvik::testing
