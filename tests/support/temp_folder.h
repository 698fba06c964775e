// A fresh, empty folder for one test, removed with everything in it when the
// test ends.
#pragma once

#include <string>

namespace orvik::testing {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder's path, without a trailing separator.
  const std::string& path() const { return path_; }
  // The path of `relative` inside the folder, with the platform's separator.
  std::string at(const std::string& relative) const;
  // Creates a file holding `content`, and any folders above it.
  std::string write_file(const std::string& relative, const std::string& content = "x") const;
  std::string make_folder(const std::string& relative) const;

 private:
  std::string path_;
};

}  // namespace orvik::testing
