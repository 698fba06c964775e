#include "platform/qt/qt_errors.h"

#include "platform/drawing.h"

namespace orvik::platform {
namespace {
thread_local std::uint32_t last_error = 0;
}

std::uint32_t last_drawing_error() { return last_error; }

void qt::set_error(std::uint32_t code) { last_error = code; }

}  // namespace orvik::platform
