/*
 * Shows the progress of a pass in the main window, in its status bar if one is found and in its
 * title otherwise. Paint, reached through the base class's SetPos, chooses between the two. Both
 * ways set shown_, by which RestoreDisplay knows whether there is anything to undo. The status bar
 * pointer is shared by all living meters, while each keeps its own saved title.
 */
#include "progress/progress_meter.h"

#include <memory>

#include "platform/application.h"
#include "platform/status_bar.h"
#include "platform/window.h"
#include "progress/progress_painter.h"

namespace orvik {
namespace {

constexpr int kBarLength = 25;
constexpr int kStatusBarId = 59393;  // the framework's standard status bar
constexpr int kClearShade = 85;

platform::Window* live_main_window() {
  platform::Window* window = platform::main_window();
  return window != nullptr && window->HasWindow() ? window : nullptr;
}

platform::StatusBar status_bar() { return platform::StatusBar(progress_totals().statusBar); }

void clear_pane(platform::DrawingContext& dc, const platform::Rect& rect) {
  PaintBevelRect(dc, rect, platform::system_colour(platform::SystemColour::ButtonFace), kClearShade, 0, 0);
}

}  // namespace

ProgressMeter::ProgressMeter(const std::string& text, std::uint32_t n) {
  caption_ = text;
  SetTotal(n);
  progress_totals().statusBar = nullptr;
  FindStatusBar();
  platform::Window* window = live_main_window();
  // The title is saved only when it will serve as the display. A meter started inside another
  // saves the title as the outer one left it, and puts that text back.
  if (progress_totals().statusBar == nullptr && window != nullptr) saved_title_ = window->GetWindowText();
}

// This runs before the base destructor, so the shared totals still count this meter while the
// display is restored.
ProgressMeter::~ProgressMeter() { RestoreDisplay(); }

void ProgressMeter::FindStatusBar() {
  ProgressTotals& shared = progress_totals();
  if (shared.statusBar != nullptr) return;
  if (platform::Window* window = live_main_window()) shared.statusBar = platform::find_descendant(*window, kStatusBarId);
}

void ProgressMeter::RestoreDisplay() {
  if (shown_) {
    FindStatusBar();
    platform::StatusBar bar = status_bar();
    if (bar.HasWindow()) {
      platform::Rect pane = bar.PaneRect(0);
      pane = {pane.left + 1, pane.top + 1, pane.right - 1, pane.bottom - 1};
      if (auto dc = bar.ClientContext()) clear_pane(*dc, pane);
      bar.Invalidate();
      // The pane is left empty; the text it had before the pass is not kept.
      bar.SetText(std::string());
    } else if (progress_totals().statusBar == nullptr) {
      if (platform::Window* window = live_main_window()) window->SetWindowText(saved_title_);
    }
  }
  // With 0 here the next meter's constructor starts a new interval. If an outer meter is still
  // running, its next SetPos finds the interval long over and repaints what was cleared here.
  progress_totals().lastPaint = 0;
}

bool ProgressMeter::Reset() {
  // Must come before the base Reset, which clears shown_ and would leave the painted progress
  // standing.
  RestoreDisplay();
  ProgressCounter::Reset();
  bar_colour_ = kDefaultBarColour;
  return true;
}

bool ProgressMeter::Paint() {
  FindStatusBar();
  return progress_totals().statusBar == nullptr ? PaintTitle() : PaintStatusBar();
}

bool ProgressMeter::InitWithColour(const std::string& text, std::uint32_t n, platform::Colour colour) {
  SetCaption(text);
  SetTotal(n);
  SetBarColour(colour);
  return true;
}

bool ProgressMeter::SetBarColour(platform::Colour colour) {
  bar_colour_ = colour;
  return true;
}

platform::Colour ProgressMeter::GetBarColour() const { return bar_colour_; }

bool ProgressMeter::PaintTitle() {
  platform::Window* window = live_main_window();
  if (window == nullptr) return false;
  std::string bar(kBarLength, '.');
  if (total_ > 0) {
    // Half of the shared total gives 12 stars, from 12.5 rounded down. The count never exceeds
    // kBarLength, so the replacement stays inside the string.
    const std::uint32_t stars = GlobalFractionOf(kBarLength);
    if (stars > 0) bar.replace(0, stars, stars, '*');
  }
  window->SetWindowText(saved_title_ + "    " + caption_ + "  " + GlobalCountText() + "  " + bar + "  ");
  platform::peek_message_queue();
  shown_ = true;
  return true;
}

bool ProgressMeter::PaintStatusBar() {
  platform::StatusBar bar = status_bar();
  if (live_main_window() == nullptr || !bar.HasWindow()) return false;
  const std::string text = caption_ + "  " + GlobalCountText() + "  ";
  platform::Rect rc = bar.PaneRect(0);
  // Without a usable pane the bar's client area stands in, cut to three quarters of its width: 400
  // wide becomes 300. The width can serve as the right edge because client areas start at 0.
  if (rc.width() <= 0 || rc.height() <= 0) {
    bar.GetClientRect(rc);
    rc.right = (rc.right - rc.left) * 3 / 4;
    if (rc.bottom - rc.top > 20) {
      rc.top += 3;
      rc.bottom -= 3;
    } else {
      rc.top += 1;
      rc.bottom -= 1;
    }
  }
  rc.left += 1;
  rc.right -= 1;
  rc.bottom -= 1;
  // A bar that cannot be drawn into (Qt's) still shows the text.
  const std::unique_ptr<platform::DrawingContext> dc = bar.ClientContext();
  if (dc && pos_ == 0) clear_pane(*dc, rc);
  bar.SetText(text);
  // SetTotal refuses anything below 10, so this passes for every meter that has accepted a total.
  if (dc && total_ > 2) {
    // The bar uses the right half of the pane and leaves the left half to the text. It is drawn
    // after SetText so that the text does not cover it.
    rc.left += (rc.right - rc.left) / 2;
    if (pos_ == 0) {
      clear_pane(*dc, rc);
    } else {
      rc.top += 3;
      rc.bottom -= 3;
      rc.right = rc.left + static_cast<std::int32_t>(GlobalFractionOf(static_cast<std::uint32_t>(rc.right - rc.left)));
      // A bar narrower than it is high is kept a square around its middle.
      if (rc.right - rc.left < rc.bottom - rc.top) {
        // A bar 6 wide between 0 and 14 has its middle at 7 and half at 3, and so runs from 4 to
        // 10.
        const std::int32_t middle = (rc.top + rc.bottom) / 2;
        const std::int32_t half = (rc.right - rc.left) / 2;
        rc.top = middle - half;
        rc.bottom = middle + half;
      }
      // Style 5 is kEdgeRaised. The corner size of 100 is cut to the bar's shorter side, which
      // rounds its ends fully.
      PaintRoundEdge(*dc, rc, bar_colour_, 5, 100, 100);
    }
  }
  platform::peek_message_queue();
  shown_ = true;
  return true;
}

}  // namespace orvik
