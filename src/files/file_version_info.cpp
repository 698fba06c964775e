/*
 * Reads a file's version block, builds a key prefix from its first translation and looks up named
 * strings under that prefix. A non-empty prefix_ is the mark of a loaded block: query calls load
 * while it is empty, so set_path followed by a query works without open. The lookups read from
 * data_, which load fills.
 */
#include "files/file_version_info.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <utility>

#include "files/path_primitives.h"
#include "platform/version_service.h"
#include "platform/winres/byte_reader.h"

namespace orvik {
namespace {

void report(const std::string& line) { std::cerr << line << std::endl; }

// The first (language, code page) pair; bytes the service did not answer
// read as 0.
std::pair<std::uint16_t, std::uint16_t> first_translation(const std::string& bytes) {
  // Starts zeroed, so a short answer is safe to decode: bytes 09 04 E4 give 0x0409 and 0x00E4.
  std::array<std::uint8_t, 4> pair{};
  std::copy_n(bytes.begin(), std::min(bytes.size(), pair.size()), pair.begin());
  return {platform::winres::load_little_endian<std::uint16_t>(pair.data()),
          platform::winres::load_little_endian<std::uint16_t>(pair.data() + 2)};
}

std::string hex4(std::uint16_t value) {
  // Four digits and the terminator; a 16-bit value never needs more.
  char text[5] = {};
  std::snprintf(text, sizeof text, "%04x", static_cast<unsigned>(value));
  return text;
}

}  // namespace

bool FileVersionInfo::open(const std::string& path) { return open(path.c_str()); }

bool FileVersionInfo::open(const char* path) {
  // The path is stored before the checks, so it stays set even when open answers false.
  path_ = path != nullptr ? path : "";
  if (path_.empty() || !path_exists(path_.c_str())) return false;
  return load();
}

// Each step needs the one before it: the size to make the buffer, the filled buffer to find the
// translation, the translation to form the prefix.
bool FileVersionInfo::load() {
  const std::string file = native_form(path_);
  handle_ = 0;
  size_ = 0;
  size_ = platform::version_block_size(file, handle_);
  if (size_ == 0) {
    report("::GetFileVersionInfoSize ... 0");
    return false;
  }
  // Twice the block: the service keeps its converted texts after it.
  data_.resize(std::size_t{2} * size_);
  if (!platform::read_version_block(file, handle_, size_, data_)) {
    report("::GetFileVersionInfo ... false");
    return false;
  }
  const auto translation = platform::query_version_data(data_, "\\VarFileInfo\\Translation");
  if (!translation) {
    report("::VerQueryValue ... false");
    return false;
  }
  // An entry that exists but is empty is reported apart from a missing one.
  if (translation->length == 0) {
    report("::VerQueryValue   len = 0");
    return false;
  }
  // Pairs of words, language then code page; the first pair is used.
  const auto [language, code_page] = first_translation(translation->bytes);
  // Language 0x0409 with code page 0x04b0 gives \StringFileInfo\040904b0\. It is set last, so a
  // first load that fails leaves it empty.
  prefix_ = "\\StringFileInfo\\" + hex4(language) + hex4(code_page) + "\\";
  return true;
}

std::string FileVersionInfo::query(const std::string& name) {
  // While nothing is loaded, each query tries again and reports the failure again.
  if (prefix_.empty() && !load()) return {};
  const auto value = platform::query_version_text(data_, prefix_ + name);
  if (!value) {
    report("::VerQueryValue ...   " + name);
    return {};
  }
  // An empty value gives the same result as a missing one; only the reported line differs.
  if (value->length == 0) {
    report("::VerQueryValue len=0 " + name);
    return {};
  }
  return value->bytes;
}

// These getters pass the fixed key names of the string table to the virtual query, so an override
// of query affects them all.
std::string FileVersionInfo::comments() { return query("Comments"); }
std::string FileVersionInfo::company_name() { return query("CompanyName"); }
std::string FileVersionInfo::file_description() { return query("FileDescription"); }
std::string FileVersionInfo::file_version() { return query("FileVersion"); }
std::string FileVersionInfo::internal_name() { return query("InternalName"); }
std::string FileVersionInfo::legal_copyright() { return query("LegalCopyright"); }
std::string FileVersionInfo::legal_trademarks() { return query("LegalTrademarks"); }
std::string FileVersionInfo::original_filename() { return query("OriginalFilename"); }
std::string FileVersionInfo::private_build() { return query("PrivateBuild"); }
std::string FileVersionInfo::product_name() { return query("ProductName"); }
std::string FileVersionInfo::product_version() { return query("ProductVersion"); }
std::string FileVersionInfo::special_build() { return query("SpecialBuild"); }

}  // namespace orvik
