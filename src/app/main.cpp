// Orvik's entry point.
#include "app/list_app.h"

int main() {
  orvik::ListApp app;
  return app.Run();
}
