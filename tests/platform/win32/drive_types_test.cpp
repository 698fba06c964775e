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

TEST(KeptDriveTypes, OnlyFixedDrivesAreLocal) {
  const struct {
    const char* root;
    bool local;
  } cases[] = {
      {"C:\\", true}, {"Q:\\", false}, {"\\\\nosuchserver\\share\\", false}, {"//srv/share/", false}, {"C:\\", true},
  };
  for (const auto& c : cases) EXPECT_EQ(drive_is_local(c.root), c.local) << c.root;
}

// A type that comes too late makes the drive count as not local, and that
// guess is kept for the root check alone: cache naming, which asks the type
// itself, still gets the drive's real type.
TEST(KeptDriveTypes, ALateTypeIsAGuessThatOnlyTheRootCheckKeeps) {
  const std::string slow = "S:\\";
  SetDriveTypeQueryForTests([slow](const std::string& root) {
    if (root != slow) return ::GetDriveTypeA(root.c_str());
    ::Sleep(600);
    return static_cast<UINT>(DRIVE_FIXED);
  });
  EXPECT_FALSE(drive_is_local(slow)) << "the type did not come within the limit";
  const ULONGLONG before = ::GetTickCount64();
  EXPECT_FALSE(drive_is_local(slow));
  EXPECT_LT(::GetTickCount64() - before, 200u) << "the guess is kept, not waited for again";
  EXPECT_EQ(kept_drive_type(slow), static_cast<UINT>(DRIVE_FIXED)) << "not the guess";
  EXPECT_TRUE(drive_is_local(slow)) << "the real type replaces the guess";
  SetDriveTypeQueryForTests(nullptr);
}

}  // namespace
}  // namespace orvik::platform::win32
