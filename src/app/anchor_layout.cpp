/*
 * Turns anchor flags and a millimetre margin into a rectangle for a child window. AnchorToParent
 * takes the child's screen rectangle, shifts it into the parent's client coordinates, replaces the
 * flagged edges and hands the result to MoveToRect. Every measurement comes before the move, so a
 * failed lookup leaves the child where it was.
 */
#include "app/anchor_layout.h"

#include "platform/window_dpi.h"
#include "platform/window_placement.h"

namespace orvik {
namespace {

// Inches per millimetre as the layout has always used it: the reciprocal of
// 25.3996, not of 25.4, so that margins keep their pixel sizes.
constexpr double kInchesPerMillimetre = 0.039370698751161434;

}  // namespace

std::int32_t MillimetresToPixels(int dpi, double millimetres) {
  // At 96 dpi, 10 mm comes to about 37.8 and is cut to 37.
  return static_cast<std::int32_t>(dpi * millimetres * kInchesPerMillimetre);
}

platform::Rect AnchorToParent(platform::NativeWindow parent, platform::NativeWindow child, std::uint32_t flags,
                              double marginMillimetres) {
  const std::int32_t margin = MillimetresToPixels(platform::GetWindowDpi(child), marginMillimetres);
  const platform::Rect unmoved;
  if (!platform::is_window(parent) || !platform::is_window(child)) return unmoved;
  const auto outer = platform::window_screen_rect(child);
  if (!outer) return unmoved;
  const auto client = platform::client_rect(parent);
  if (!client) return unmoved;
  const auto origin = platform::screen_to_client(parent, {outer->left, outer->top});
  if (!origin) return unmoved;

  platform::Rect r{origin->x, origin->y, origin->x + outer->width(), origin->y + outer->height()};
  if (flags & ANCHOR_TOP) r.top = client->top + margin;
  if (flags & ANCHOR_LEFT) r.left = client->left + margin;
  // The opposite edge stays unless flagged too, so this resizes the child: a client bottom of 300
  // and a margin of 37 put it at 263.
  if (flags & ANCHOR_BOTTOM) r.bottom = client->bottom - margin;
  if (flags & ANCHOR_RIGHT) r.right = client->right - margin;
  MoveToRect(child, r, true);
  return r;
}

bool MoveToRect(platform::NativeWindow window, const platform::Rect& rect, bool repaint) {
  return platform::is_window(window) && platform::move_window(window, rect, repaint);
}

}  // namespace orvik
