#include "app/list_app.h"

#include "app/main_dialog.h"

namespace orvik {

// Answers false so that the application ends once the dialog has closed.
bool ListApp::InitInstance() {
  EnableControlContainer();
  MainDialog dialog(nullptr);
  SetMainWindow(&dialog);
  dialog.DoModal();
  SetMainWindow(nullptr);
  return false;
}

}  // namespace orvik
