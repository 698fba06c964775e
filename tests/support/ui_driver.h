// Driving the real dialogs from tests the way a user would: clicks, keys and
// menu commands sent through the platform's own input handling.
#pragma once

#include <functional>
#include <string>

#include "platform/dialog.h"
#include "platform/geometry.h"
#include "platform/list_box.h"

namespace orvik::testing {

// Runs `action` once, from inside the next modal loop.
void when_shown(std::function<void()> action);

// Shows the dialog modally, runs `inspect` once it is up, then cancels it.
inline void run_dialog(platform::Dialog& dialog, const std::function<void()>& inspect) {
  when_shown([&] {
    inspect();
    dialog.EndDialog(platform::kIdCancel);
  });
  dialog.DoModal();
}

enum class Key { kEnter, kEscape };
// Sends the key to the control that has the focus in the active dialog.
void press_key(Key key);

// Clicks row `row` of the list with the primary button, scrolling it into
// view first.
void click_row(platform::ListBox& list, int row);

// Paints the window now, as the platform would for an exposed window.
void paint_now(platform::Window& window);

// Gives the window a font whose text cells are `pixels` high, for as long
// as the returned object lives.
class CellHeightFont {
 public:
  CellHeightFont(platform::Window& window, int pixels);
  ~CellHeightFont();
  CellHeightFont(const CellHeightFont&) = delete;
  CellHeightFont& operator=(const CellHeightFont&) = delete;

 private:
  platform::Window& window_;
  void* font_ = nullptr;
};

// Gives control `id` of the dialog the keyboard focus.
void focus_control(platform::Dialog& dialog, int id);

// Chooses the window menu's item `command`, as the user would.
void choose_menu_item(platform::Dialog& dialog, unsigned command);

// The caption (UTF-8) of the modal dialog in front, empty when there is none.
std::string front_dialog_caption();

// Presses the OK button of the modal dialog in front.
void press_front_ok();

// Control `id`'s rectangle in its dialog's client area.
platform::Rect control_rect(platform::Dialog& dialog, int id);
bool control_visible(platform::Dialog& dialog, int id);
std::string control_text(platform::Dialog& dialog, int id);

// A rectangle in dialog units converted with the dialog's font, as the
// platform's dialog manager converts it.
platform::Rect dialog_units_to_pixels(platform::Dialog& dialog, const platform::Rect& units);

}  // namespace orvik::testing
