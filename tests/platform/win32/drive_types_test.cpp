// Drive types are kept for a while, each under its own root: a kept answer
// for one drive is never handed out for another.
#include "platform/win32/drive_types.h"

#include <gtest/gtest.h>

namespace orvik::platform::win32 {
namespace {

TEST(KeptDriveTypes, EachRootKeepsItsOwnType) {
  const char* roots[] = {"C:\\", "C:", "\\\\nosuchserver\\share\\", "Q:\\", "C:\\"};
  for (int round = 0; round < 2; ++round) {
    for (const char* root : roots) {
      EXPECT_EQ(kept_drive_type(root), ::GetDriveTypeA(root)) << root << ", round " << round;
    }
  }
  EXPECT_EQ(kept_drive_type("C:\\"), static_cast<UINT>(DRIVE_FIXED));
  EXPECT_NE(kept_drive_type("\\\\nosuchserver\\share\\"), static_cast<UINT>(DRIVE_FIXED));
}

}  // namespace
}  // namespace orvik::platform::win32
