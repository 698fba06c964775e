/*
 * Looks for version data among the PE resources first and, only when there is none, in the named
 * ELF section, read as a .res container.
 */
#include "platform/winres/version_resource.h"

#include "platform/winres/elf_sections.h"
#include "platform/winres/pe_resources.h"
#include "platform/winres/res_file.h"
#include "platform/winres/version_block.h"

namespace orvik::platform::winres {
namespace {

std::optional<std::span<const std::uint8_t>> from_res_container(std::span<const std::uint8_t> container) {
  const auto entry = find_resource(parse_res_file(container), kTypeVersion, kVersionInfoName);
  if (!entry) return std::nullopt;
  return entry->data;
}

}  // namespace

std::optional<std::span<const std::uint8_t>> find_version_block(std::span<const std::uint8_t> file,
                                                                std::string_view resource_section) {
  std::optional<std::span<const std::uint8_t>> block = find_pe_resource(file, kTypeVersion, kVersionInfoName);
  if (!block) {
    const auto section = find_elf_section(file, resource_section);
    if (section) block = from_res_container(*section);
  }
  if (!block) return std::nullopt;
  // Bytes behind the root's own length are dropped. A block that was found but has an unusable
  // header gives nothing; the ELF section is not tried in its place.
  return trim_version_block(*block);
}

}  // namespace orvik::platform::winres
