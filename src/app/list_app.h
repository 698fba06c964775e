// The application object: shows the main dialog and ends when it closes.
#pragma once

#include "platform/application.h"

namespace orvik {

class ListApp : public platform::Application {
 protected:
  bool InitInstance() override;
};

}  // namespace orvik
