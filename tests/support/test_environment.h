// Settings every test program makes before anything else runs.
#pragma once

namespace orvik::testing {

// On Linux the tests draw off screen unless QT_QPA_PLATFORM says otherwise.
void prepare_test_environment();

}  // namespace orvik::testing
