/*
 * Checks that the embedded resource container holds the entries the program looks up, and that the
 * container reader copes with cut or lying input by answering fewer entries.
 */
#include "platform/posix/embedded_resources.h"

#include <gtest/gtest.h>

#include "platform/winres/res_file.h"
#include "res/resource_ids.h"

namespace orvik::platform {
namespace {

using namespace winres;

TEST(EmbeddedResources, CarryTheTemplatesStringsIconAndVersion) {
  const auto entries = parse_res_file(posix::embedded_resources());
  // A string is found by its block of 16, hence the name id / 16 + 1 instead of the id.
  const struct {
    std::uint16_t type;
    std::uint16_t name;
  } wanted[] = {
      {kTypeDialog, IDD_ORVIK_MAIN}, {kTypeDialog, IDD_ABOUTBOX},  {kTypeGroupIcon, IDR_MAINFRAME},
      {kTypeVersion, 1},             {kTypeString, IDS_ABOUTBOX / 16 + 1},
  };
  for (const auto& w : wanted) {
    const auto found = find_resource(entries, w.type, w.name);
    ASSERT_TRUE(found) << w.type << "/" << w.name;
    EXPECT_FALSE(found->data.empty());
    EXPECT_EQ(found->language, 0x0411);
  }
}

TEST(ResFile, DamagedContainersAnswerWhatCameBeforeTheDamage) {
  const auto whole = posix::embedded_resources();
  const std::size_t all = parse_res_file(whole).size();
  ASSERT_GT(all, 5u);
  for (std::size_t cut : {std::size_t{0}, std::size_t{7}, std::size_t{33}, whole.size() / 2, whole.size() - 1}) {
    EXPECT_LT(parse_res_file(whole.first(cut)).size(), all) << cut;
  }
  std::vector<std::uint8_t> lying(whole.begin(), whole.begin() + 64);
  // The size is little-endian, so 0xFF in its lowest byte and 0x7F in its highest claim at least
  // 0x7F0000FF bytes, where 64 are present.
  lying[32] = 0xFF;  // the second entry claims far more data than there is
  lying[35] = 0x7F;
  EXPECT_TRUE(parse_res_file(lying).empty());
}

}  // namespace
}  // namespace orvik::platform
