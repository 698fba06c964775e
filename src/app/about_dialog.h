// The about box, opened from the main dialog's window menu.
#pragma once

#include "platform/dialog.h"
#include "res/resource_ids.h"

namespace orvik {

class AboutDialog : public platform::Dialog {
 public:
  AboutDialog() : Dialog(IDD_ABOUTBOX, nullptr) {}
};

}  // namespace orvik
