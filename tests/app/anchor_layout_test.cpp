#include "app/anchor_layout.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/main_dialog.h"
#include "platform/window_dpi.h"
#include "support/ui_driver.h"
#include "thumbs/cache_root.h"

namespace orvik {
namespace {

TEST(MillimetresToPixels, TruncatesTowardZero) {
  struct Case {
    int dpi;
    double millimetres;
    std::int32_t pixels;
  } const cases[] = {
      {96, 0.0, 0},    {144, 0.0, 0},   {96, 5.0, 18},  {144, 2.5, 14},
      {96, 25.4, 96},  {96, -5.0, -18}, {192, 1.0, 7}, {96, 25.3996, 96},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dpi << " dpi, " << c.millimetres << " mm");
    EXPECT_EQ(MillimetresToPixels(c.dpi, c.millimetres), c.pixels);
  }
}

// The Cancel button of the template serves as the child.
constexpr int kProbeId = platform::kIdCancel;
const platform::Rect kProbeStart{10, 30, 110, 80};

// Runs the main dialog, calls `inspect` once it shows, then closes it.
using testing::run_dialog;

// Anchors a control of the dialog, put back at the same place before each
// case, and compares with the client area.
TEST(AnchorToParent, MovesOnlyTheFlaggedEdges) {
  const testing::CacheRoot cache;
  MainDialog dialog;
  run_dialog(dialog, [&] {
    const platform::NativeWindow probe = dialog.GetDlgItem(kProbeId);
    platform::Rect client;
    ASSERT_TRUE(dialog.GetClientRect(client));
    const int dpi = platform::GetWindowDpi(probe);
    const std::int32_t m5 = MillimetresToPixels(dpi, 5.0);
    const std::int32_t m25 = MillimetresToPixels(dpi, 2.5);
    ASSERT_GT(m5, 0);
    struct Case {
      const char* what;
      std::uint32_t flags;
      double millimetres;
      platform::Rect expected;
    } const cases[] = {
        {"bottom", ANCHOR_BOTTOM, 0.0, {10, 30, 110, client.bottom}},
        {"bottom at 5 mm", ANCHOR_BOTTOM, 5.0, {10, 30, 110, client.bottom - m5}},
        {"top and bottom", ANCHOR_TOP | ANCHOR_BOTTOM, 2.5, {10, client.top + m25, 110, client.bottom - m25}},
        {"left and right", ANCHOR_LEFT | ANCHOR_RIGHT, 5.0, {client.left + m5, 30, client.right - m5, 80}},
        {"all four", ANCHOR_LEFT | ANCHOR_TOP | ANCHOR_RIGHT | ANCHOR_BOTTOM, 0.0, client},
        {"none", 0, 5.0, kProbeStart},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      ASSERT_TRUE(MoveToRect(probe, kProbeStart, true));
      ASSERT_EQ(testing::control_rect(dialog, kProbeId), kProbeStart);
      EXPECT_EQ(AnchorToParent(dialog.Handle(), probe, c.flags, c.millimetres), c.expected);
      EXPECT_EQ(testing::control_rect(dialog, kProbeId), c.expected);
    }
  });
}

TEST(AnchorToParent, MissingWindowsMoveNothing) {
  const testing::CacheRoot cache;
  MainDialog dialog;
  run_dialog(dialog, [&] {
    const platform::NativeWindow probe = dialog.GetDlgItem(kProbeId);
    ASSERT_TRUE(MoveToRect(probe, kProbeStart, true));
    const platform::Rect zero;
    EXPECT_EQ(AnchorToParent(nullptr, probe, ANCHOR_BOTTOM, 0.0), zero);
    EXPECT_EQ(AnchorToParent(dialog.Handle(), nullptr, ANCHOR_BOTTOM, 0.0), zero);
    EXPECT_EQ(AnchorToParent(nullptr, nullptr, ANCHOR_TOP | ANCHOR_BOTTOM, 5.0), zero);
    EXPECT_EQ(testing::control_rect(dialog, kProbeId), kProbeStart);
    EXPECT_FALSE(MoveToRect(nullptr, kProbeStart, true));
  });
}

}  // namespace
}  // namespace orvik
