// The system's version service and Orvik's own reader of version blocks
// (the one the Linux build uses) give the same answers for real files: the
// system's libraries and this suite's own program file.
#include "platform/version_service.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>

#include "files/system_folders.h"
#include "platform/winres/version_block.h"
#include "platform/winres/version_resource.h"
#include "support/native_files.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

const char* const kNames[] = {"Comments",     "CompanyName",    "FileDescription", "FileVersion",
                              "InternalName", "LegalCopyright", "LegalTrademarks", "OriginalFilename",
                              "PrivateBuild", "ProductName",    "ProductVersion",  "SpecialBuild"};

// A value as either reader sees it: missing, empty by its length, or a text.
struct Reading {
  bool found = false;
  bool empty_length = false;
  std::string text;
  bool operator==(const Reading&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Reading& r) {
  return out << (r.found ? (r.empty_length ? "empty" : "\"" + r.text + "\"") : "missing");
}

std::string prefix_of(std::uint16_t language, std::uint16_t code_page) {
  char text[32] = {};
  std::snprintf(text, sizeof text, "\\StringFileInfo\\%04x%04x\\", language, code_page);
  return text;
}

class ServiceReader {
 public:
  explicit ServiceReader(const std::string& path) {
    std::uint32_t handle = 0;
    const std::uint32_t size = platform::version_block_size(path, handle);
    buffer_.resize(std::size_t{2} * size);
    if (size == 0 || !platform::read_version_block(path, handle, size, buffer_)) return;
    const auto translation = platform::query_version_data(buffer_, "\\VarFileInfo\\Translation");
    if (!translation || translation->bytes.size() < 4) return;
    const auto& b = translation->bytes;
    prefix_ = prefix_of(static_cast<std::uint8_t>(b[0]) | static_cast<std::uint8_t>(b[1]) << 8,
                        static_cast<std::uint8_t>(b[2]) | static_cast<std::uint8_t>(b[3]) << 8);
  }
  const std::string& prefix() const { return prefix_; }
  Reading read(const char* name) {
    const auto value = platform::query_version_text(buffer_, prefix_ + name);
    if (!value) return {};
    return {true, value->length == 0, value->length == 0 ? "" : value->bytes};
  }

 private:
  std::vector<std::uint8_t> buffer_;
  std::string prefix_;
};

class OwnReader {
 public:
  explicit OwnReader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), {});
    const auto block = platform::winres::find_version_block(bytes_, ".orvik_res");
    if (!block) return;
    block_ = *block;
    const auto translation = platform::winres::find_version_entry(block_, "\\VarFileInfo\\Translation");
    if (!translation || translation->value.size() < 4) return;
    const auto& v = translation->value;
    prefix_ = prefix_of(v[0] | v[1] << 8, v[2] | v[3] << 8);
  }
  const std::string& prefix() const { return prefix_; }
  Reading read(const char* name) const {
    const auto entry = platform::winres::find_version_entry(block_, prefix_ + name);
    if (!entry) return {};
    const bool empty = entry->value_length == 0;
    return {true, empty, empty ? "" : testing::ansi_from_utf8(platform::winres::version_entry_text(*entry))};
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::span<const std::uint8_t> block_;
  std::string prefix_;
};

std::string system_folder() {
  char buffer[MAX_PATH] = {};
  ::GetSystemDirectoryA(buffer, MAX_PATH);
  return buffer;
}

// Files whose version resource comes in one language, and files without
// one. With several languages (kernel32.dll has dozens) the service picks
// the user's, where the file reader takes the first one listed.
TEST(Win32VersionService, AgreesWithOrviksOwnReader) {
  const std::string system = system_folder() + "\\";
  const struct {
    std::string file;
    bool has_version;
  } cases[] = {
      {module_path(), true},           {system + "user32.dll", true}, {system + "shell32.dll", true},
      {system + "version.dll", true},  {system + "lz32.dll", true},   {system + "gdi32.dll", true},
      {system + "comctl32.dll", true}, {system + "ntdll.dll", true},  {system + "cmd.exe", false},
      {system + "notepad.exe", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ServiceReader service(c.file);
    const OwnReader own(c.file);
    EXPECT_EQ(service.prefix().empty(), !c.has_version);
    EXPECT_EQ(own.prefix(), service.prefix());
    int found = 0;
    for (const char* name : kNames) {
      const Reading expected = service.read(name);
      EXPECT_EQ(own.read(name), expected) << name;
      found += expected.found ? 1 : 0;
    }
    EXPECT_EQ(found >= 3, c.has_version);
  }
}

TEST(Win32Locations, LongPathsAndTheSharedDocuments) {
  const std::string shared = special_folder(kCommonDocuments);
  EXPECT_NE(shared.find("Documents"), std::string::npos) << shared;
  EXPECT_NE(::GetFileAttributesA(shared.c_str()), INVALID_FILE_ATTRIBUTES);

  testing::TempFolder tmp;
  const std::string long_form = tmp.write_file("a rather long file name.text");
  char short_form[MAX_PATH] = {};
  ASSERT_NE(::GetShortPathNameA(long_form.c_str(), short_form, MAX_PATH), 0u);
  ASSERT_NE(std::string(short_form), long_form);
  EXPECT_EQ(long_path(short_form), long_form);
  EXPECT_EQ(long_path(tmp.at("missing.txt")), tmp.at("missing.txt"));
}

}  // namespace
}  // namespace orvik
