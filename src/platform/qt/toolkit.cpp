#include "platform/qt/toolkit.h"

#include <QApplication>
#include <QFont>

#include <memory>
#include <vector>

#include "platform/application.h"
#include "platform/process.h"

namespace orvik::platform {
namespace {

// The dialog templates name the Windows font; on Linux its metric-compatible
// face is IPA P Gothic (fonts-ipafont-gothic).
void map_template_fonts() {
  QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
}

}  // namespace

// QApplication keeps argc and argv for its lifetime, so they live here too.
struct ToolkitSession::State {
  State() : arguments(process_arguments()) {
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argc = static_cast<int>(argv.size());
    argv.push_back(nullptr);
    if (QCoreApplication::instance() != nullptr) return;
    app = std::make_unique<QApplication>(argc, argv.data());
    map_template_fonts();
  }
  std::vector<std::string> arguments;
  std::vector<char*> argv;
  int argc = 0;
  std::unique_ptr<QApplication> app;
};

ToolkitSession::ToolkitSession() : state_(std::make_unique<State>()) {}
ToolkitSession::~ToolkitSession() = default;

bool qt::toolkit_ready() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace orvik::platform
