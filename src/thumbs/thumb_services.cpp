/*
 * Forwards path lookups and renders to replacement functions where set, else to the program's own.
 * Both read one static pair without a lock, so it must not be changed while other threads may call
 * in.
 */
#include "thumbs/thumb_services.h"

#include "thumbs/render_gate.h"
#include "thumbs/render_thumbnail.h"
#include "thumbs/thumb_freshness.h"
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

bool RenderThumbnailFile(const std::string& itemPath, const std::string& thumbPath) {
  // Held until the return, so the gate covers the freshness test and the render together.
  const RenderGate gate(thumbPath);
  // The render this one waited for has just made the file.
  if (gate.Waited() && ThumbnailStands(itemPath, thumbPath)) return true;
  if (replaced().renderer) return replaced().renderer(itemPath, thumbPath);
  return RenderThumbnail(itemPath, thumbPath);
}

void SetThumbServicesForTests(ThumbPathResolver resolver, ThumbnailRenderer renderer) {
  replaced() = Replaced{std::move(resolver), std::move(renderer)};
}

}  // namespace orvik
