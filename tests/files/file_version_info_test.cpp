/*
 * Checks the reader of version resources: the values it returns, the messages it writes to
 * std::cerr and the order of its virtual functions. The program's own resources supply the good
 * case, while faulty files are assembled in memory, written to a temporary folder and opened like
 * any other. Messages are compared after each step, so a changed wording or an extra line fails a
 * test just as a wrong value does.
 */
#include "files/file_version_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iostream>

#include "files/system_folders.h"
#include "support/native_files.h"
#include "support/stream_capture.h"
#include "support/temp_folder.h"
#include "support/version_images.h"

namespace orvik {
namespace {

using namespace orvik::testing;

// The suite carries Orvik's own resources, so its version block holds the
// values of src/res/orvik.rc.
TEST(FileVersionInfo, ReadsTheProgramsOwnVersionValues) {
  using Accessor = std::string (FileVersionInfo::*)();
  // An empty value and a missing name both answer "", and only the message tells them apart:
  // CompanyName is stored as empty text and stays silent, while Comments is absent and is
  // reported.
  const struct {
    Accessor accessor;
    const char* name;
    const char* value;  // UTF-8; nullptr where the block lacks the name
  } cases[] = {
      {&FileVersionInfo::comments, "Comments", nullptr},
      {&FileVersionInfo::company_name, "CompanyName", ""},
      {&FileVersionInfo::file_description, "FileDescription",
       "Orvik MFC \uff71\uff8c\uff9f\uff98\uff79\uff70\uff7c\uff6e\uff9d"},
      {&FileVersionInfo::file_version, "FileVersion", "1, 0, 0, 1"},
      {&FileVersionInfo::internal_name, "InternalName", "Orvik"},
      {&FileVersionInfo::legal_copyright, "LegalCopyright", "Copyright (C) 2026 The Orvik developers"},
      {&FileVersionInfo::legal_trademarks, "LegalTrademarks", ""},
      {&FileVersionInfo::original_filename, "OriginalFilename", "Orvik.EXE"},
      {&FileVersionInfo::private_build, "PrivateBuild", nullptr},
      {&FileVersionInfo::product_name, "ProductName", "Orvik \uff71\uff8c\uff9f\uff98\uff79\uff70\uff7c\uff6e\uff9d"},
      {&FileVersionInfo::product_version, "ProductVersion", "1, 0, 0, 1"},
      {&FileVersionInfo::special_build, "SpecialBuild", nullptr},
  };
  FileVersionInfo version;
  StreamCapture err(std::cerr);
  ASSERT_TRUE(version.open(module_path()));
  EXPECT_EQ(err.take(), "");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The accessors answer in the ANSI code page, so the expected UTF-8 text is converted before
    // the comparison.
    EXPECT_EQ((version.*c.accessor)(), c.value != nullptr ? ansi_from_utf8(c.value) : "");
    EXPECT_EQ(err.take(), c.value != nullptr ? "" : std::string("::VerQueryValue ...   ") + c.name + "\n");
  }
}

// Files built here, each with one fault, read through the platform's
// service: the messages and answers are the same on both platforms.
TEST(FileVersionInfo, FailuresOfEachStep) {
  // Wraps a version block in a program file, next to a string resource that the reader has to pass
  // over.
  const auto resources_with = [](Bytes block) {
    return pe_file({{kResourceString, 1, 0x0409, Bytes(16, 0)}, {kResourceVersion, 1, 0x0409, std::move(block)}}).bytes;
  };
  // The sound block from which the faulty ones are made. A string table's key is the language and
  // code page in hex, so the first translation, 0x0409 with 0x04E4, leads to "040904e4" and thus
  // to "English Co". Each call builds a new tree, so a change to one variant leaves the others
  // alone.
  const auto usual = [] {
    return version_root({string_file_info({string_table(u"040904e4", {text_entry(u"CompanyName", u"English Co")}),
                                           string_table(u"041104b0", {text_entry(u"CompanyName", u"Japanese Co")})}),
                         var_file_info({translation_entry({{0x0409, 0x04E4}, {0x0411, 0x04B0}})})});
  };
  VersionNode empty_value = usual();
  // children[0] holds the string tables and its first child is the table that queries use; in the
  // second table the entry would not be found.
  empty_value.children[0].children[0].children.push_back(VersionNode{u"Comments", 1, {}, {}, {}, {}, true});
  VersionNode no_var_file_info = usual();
  // The translation list is the last child of the root, so this removes it and keeps the strings.
  no_var_file_info.children.pop_back();
  VersionNode empty_translation = usual();
  // The translation entry stays but has no bytes, which is reported differently from a missing
  // entry.
  empty_translation.children[1].children[0].value.clear();

  const std::string size_failed = "::GetFileVersionInfoSize ... 0\n";
  const struct {
    const char* what;
    Bytes file;
    const char* name;
    bool opened;
    const char* value;
    std::string open_says;
    std::string query_says;
  } cases[] = {
      {"the first translation's table", resources_with(encode(usual())), "CompanyName", true, "English Co", "", ""},
      {"a missing name", resources_with(encode(usual())), "PrivateBuild", true, "", "",
       "::VerQueryValue ...   PrivateBuild\n"},
      {"an empty value", resources_with(encode(empty_value)), "Comments", true, "", "",
       "::VerQueryValue len=0 Comments\n"},
      {"no version resource", pe_file({{kResourceString, 1, 0x0409, Bytes(16, 0)}}).bytes, "CompanyName", false, "",
       size_failed, size_failed},
      {"not a program file", Bytes{'h', 'e', 'l', 'l', 'o'}, "CompanyName", false, "", size_failed, size_failed},
      {"no translation list", resources_with(encode(no_var_file_info)), "CompanyName", false, "",
       "::VerQueryValue ... false\n", "::VerQueryValue ... false\n"},
      {"an empty translation list", resources_with(encode(empty_translation)), "CompanyName", false, "",
       "::VerQueryValue   len = 0\n", "::VerQueryValue   len = 0\n"},
  };
  TempFolder tmp;
  int n = 0;
  // After a failed open the query fails at the same step and gives the same message again, so in
  // those rows both expected texts are equal.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = tmp.at("file" + std::to_string(n++) + ".dll");
    ASSERT_TRUE(write_bytes(path, c.file));
    StreamCapture err(std::cerr);
    FileVersionInfo version;
    EXPECT_EQ(version.open(path), c.opened);
    EXPECT_EQ(err.take(), c.open_says);
    EXPECT_EQ(version.query(c.name), c.value);
    // take() hands over only what was written since the previous take(), so this text belongs to
    // the query alone.
    EXPECT_EQ(err.take(), c.query_says);
  }
}

// open() turns away empty, null and missing paths before the platform's service is asked, hence
// the silence.
TEST(FileVersionInfo, OpenWithoutAFileSaysNothing) {
  TempFolder tmp;
  StreamCapture err(std::cerr);
  FileVersionInfo version;
  EXPECT_FALSE(version.open(""));
  EXPECT_FALSE(version.open(static_cast<const char*>(nullptr)));
  EXPECT_FALSE(version.open(tmp.at("missing.exe")));
  EXPECT_EQ(err.take(), "");
}

TEST(FileVersionInfo, ALaterFailedLoadKeepsTheEarlierTable) {
  FileVersionInfo version;
  ASSERT_TRUE(version.open(module_path()));
  TempFolder tmp;
  StreamCapture err(std::cerr);
  // set_path() followed by load() skips the check that open() makes, so the missing file reaches
  // the service and is reported. The values read earlier must survive that.
  version.set_path(tmp.at("missing.exe"));
  EXPECT_FALSE(version.load());
  EXPECT_EQ(err.take(), "::GetFileVersionInfoSize ... 0\n");
  EXPECT_EQ(version.original_filename(), "Orvik.EXE");
  EXPECT_EQ(err.take(), "");
}

// Other code relies on the order of the virtual operations. In the ABI both
// builds use, a pointer to a virtual member holds 1 + its slot's offset.
template <typename Member>
std::ptrdiff_t slot_of(Member member) {
  // Such a pointer is two words wide, the slot word and an adjustment of this. With 8-byte
  // pointers a slot word of 17 gives (17 - 1) / 8 = 2, the third virtual function.
  std::ptrdiff_t raw[2] = {};
  static_assert(sizeof(Member) == sizeof raw);
  std::memcpy(raw, &member, sizeof raw);
  return (raw[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

TEST(FileVersionInfo, VirtualOperationsInSlotOrder) {
  using V = FileVersionInfo;
  // The place in this list is the expected slot. The casts choose between the two overloads of
  // open, of which the std::string one comes first.
  const std::ptrdiff_t slots[] = {
      slot_of(static_cast<bool (V::*)(const std::string&)>(&V::open)),
      slot_of(static_cast<bool (V::*)(const char*)>(&V::open)),
      slot_of(&V::query),
      slot_of(&V::load),
      slot_of(&V::comments),
      slot_of(&V::company_name),
      slot_of(&V::file_description),
      slot_of(&V::file_version),
      slot_of(&V::internal_name),
      slot_of(&V::legal_copyright),
      slot_of(&V::legal_trademarks),
      slot_of(&V::original_filename),
      slot_of(&V::private_build),
      slot_of(&V::product_name),
      slot_of(&V::product_version),
      slot_of(&V::special_build),
  };
  // A virtual function declared ahead of these, a destructor included, would shift the slots and
  // fail here. New ones belong after the last.
  for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(std::size(slots)); ++i) EXPECT_EQ(slots[i], i);
}

}  // namespace
}  // namespace orvik
