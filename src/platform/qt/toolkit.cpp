#include "platform/qt/toolkit.h"

#include <QApplication>
#include <QFont>

#include <memory>
#include <vector>

#include "platform/process.h"

namespace orvik::platform::qt {
namespace {

// The dialog templates name the Windows font; on Linux its metric-compatible
// face is IPA P Gothic (fonts-ipafont-gothic).
void map_template_fonts() {
  QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
}

struct Toolkit {
  Toolkit() : arguments(process_arguments()) {
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argc = static_cast<int>(argv.size());
    argv.push_back(nullptr);
    app = std::make_unique<QApplication>(argc, argv.data());
    map_template_fonts();
  }
  // QApplication keeps argc and argv for its lifetime.
  std::vector<std::string> arguments;
  std::vector<char*> argv;
  int argc = 0;
  std::unique_ptr<QApplication> app;
};

}  // namespace

void ensure_application() {
  if (QCoreApplication::instance() != nullptr) return;
  static Toolkit toolkit;
}

}  // namespace orvik::platform::qt
