#include "thumbs/thumb_services.h"

#include "thumbs/thumb_path.h"

namespace orvik {
namespace {

struct Replaced {
  ThumbPathResolver resolver;
  ThumbnailRenderer renderer;
};

Replaced& replaced() {
  static Replaced services;
  return services;
}

}  // namespace

std::string ResolveThumbPath(const std::string& itemPath) {
  return replaced().resolver ? replaced().resolver(itemPath) : ThumbPathFor(itemPath);
}

// The recorder of item pictures has not joined the program yet: until it
// does, no thumbnail is written and every pass finds the file still missing.
bool RenderThumbnailFile(const std::string& itemPath, const std::string& thumbPath) {
  if (replaced().renderer) return replaced().renderer(itemPath, thumbPath);
  return false;
}

void SetThumbServicesForTests(ThumbPathResolver resolver, ThumbnailRenderer renderer) {
  replaced() = Replaced{std::move(resolver), std::move(renderer)};
}

}  // namespace orvik
