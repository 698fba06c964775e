// The parts of the folder finder that do not depend on the platform.
#include "platform/file_system.h"

namespace orvik::platform {

std::string FileFinder::take_root(const std::string& pattern) {
  const std::size_t cut = pattern.find_last_of("/\\");
  if (cut == std::string::npos) {
    root_.clear();
    return pattern;
  }
  root_ = pattern.substr(0, cut + 1);
  return pattern.substr(cut + 1);
}

std::string FileFinder::GetFilePath() const {
  std::string path = root_;
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += separator_;
  return path + GetFileName();
}

const std::string& FileFinder::GetRoot() const { return root_; }

bool FileFinder::IsDots() const {
  const std::string name = GetFileName();
  return name == "." || name == "..";
}

bool FileFinder::IsDirectory() const { return MatchesMask(kAttrDirectory); }

}  // namespace orvik::platform
