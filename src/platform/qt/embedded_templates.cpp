/*
 * Finds a dialog by number among the embedded resources and parses it anew on each call, while the
 * entry list is built on first use and kept.
 */
#include "platform/qt/embedded_templates.h"

#include "platform/posix/embedded_resources.h"

namespace orvik::platform::qt {

const std::vector<winres::ResEntry>& embedded_entries() {
  static const std::vector<winres::ResEntry> entries = winres::parse_res_file(posix::embedded_resources());
  return entries;
}

std::optional<winres::DialogTemplate> dialog_template(int id) {
  // The lookup takes 16-bit ids, so higher bits of `id` are dropped.
  const auto found = winres::find_resource(embedded_entries(), winres::kTypeDialog, static_cast<std::uint16_t>(id));
  if (!found) return std::nullopt;
  return winres::parse_dialog_template(found->data);
}

}  // namespace orvik::platform::qt
