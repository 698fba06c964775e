#include "support/test_environment.h"

namespace orvik::testing {

// Windows windows need no preparation: the suite runs on a virtual display.
void prepare_test_environment() {}

}  // namespace orvik::testing
