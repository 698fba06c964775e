// The string table of a file's version resource, by the standard names.
// Failures are written to the standard error stream and answered with the
// empty string. Used as a local object; never copied.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvik {

class FileVersionInfo {
 public:
  FileVersionInfo() = default;
  FileVersionInfo(const FileVersionInfo&) = delete;
  FileVersionInfo& operator=(const FileVersionInfo&) = delete;

  // The slots below are in the order other code relies on.
  virtual bool open(const std::string& path);
  // Stores the path; false without a word when it is empty or missing.
  virtual bool open(const char* path);
  // The value of a string name in the first translation, loading first
  // when not loaded.
  virtual std::string query(const std::string& name);
  virtual bool load();
  virtual std::string comments();
  virtual std::string company_name();
  virtual std::string file_description();
  virtual std::string file_version();
  virtual std::string internal_name();
  virtual std::string legal_copyright();
  virtual std::string legal_trademarks();
  virtual std::string original_filename();
  virtual std::string private_build();
  virtual std::string product_name();
  virtual std::string product_version();
  virtual std::string special_build();
  virtual ~FileVersionInfo() = default;

  void set_path(const std::string& path) { path_ = path; }

 private:
  std::string path_;
  std::uint32_t handle_ = 0;
  std::uint32_t size_ = 0;
  std::vector<std::uint8_t> data_;
  // `\StringFileInfo\<language><code page>\` of the first translation;
  // empty while not loaded.
  std::string prefix_;
};

}  // namespace orvik
