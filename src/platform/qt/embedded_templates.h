// The program's compiled resources as the Qt backend reads them.
#pragma once

#include <optional>
#include <vector>

#include "platform/winres/dialog_template.h"
#include "platform/winres/res_file.h"

namespace orvik::platform::qt {

// Parsed once from the program's embedded .res.
const std::vector<winres::ResEntry>& embedded_entries();
std::optional<winres::DialogTemplate> dialog_template(int id);

}  // namespace orvik::platform::qt
