// WMF files recorded by GDI (Wine's, in this suite) and GDI's playback of
// each into a 64 × 48 picture, as a program plays a metafile into a
// rectangle: the scene's frame as the window, the picture as the viewport.
// The Linux suite plays the committed files with our player against these
// pictures. With ORVIK_WRITE_EMF_FIXTURES set to a folder, files and
// pictures are written there anew.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/win32/gdi_context.h"
#include "support/gdi_scenes.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

using testing::Surface;

struct MetafileHandle {
  explicit MetafileHandle(HMETAFILE h) : handle(h) {}
  ~MetafileHandle() {
    if (handle != nullptr) ::DeleteMetaFile(handle);
  }
  MetafileHandle(const MetafileHandle&) = delete;
  MetafileHandle& operator=(const MetafileHandle&) = delete;
  HMETAFILE handle;
};

bool record_scene(void (*draw)(void*), const std::string& path) {
  const HDC dc = ::CreateMetaFileA(path.c_str());
  if (dc == nullptr) return false;
  draw(dc);
  const MetafileHandle closed(::CloseMetaFile(dc));
  return closed.handle != nullptr;
}

bool gdi_play(const std::string& path, const testing::WmfScene& scene, Surface& target) {
  const MetafileHandle metafile(::GetMetaFileA(path.c_str()));
  if (metafile.handle == nullptr) return false;
  const HDC dc = dynamic_cast<platform::win32::GdiContext&>(target.dc()).handle();
  const HBRUSH white = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
  const RECT all{0, 0, target.width, target.height};
  ::FillRect(dc, &all, white);
  const int saved = ::SaveDC(dc);
  ::SetMapMode(dc, MM_ANISOTROPIC);
  ::SetWindowOrgEx(dc, scene.frame.left, scene.frame.top, nullptr);
  ::SetWindowExtEx(dc, scene.frame.right, scene.frame.bottom, nullptr);
  ::SetViewportOrgEx(dc, 0, 0, nullptr);
  ::SetViewportExtEx(dc, target.width, target.height, nullptr);
  const bool played = ::PlayMetaFile(dc, metafile.handle) != FALSE;
  ::RestoreDC(dc, saved);
  return played;
}

TEST(GdiWmfCrossCheck, GdiRecordedWmfFixturesPlayAsCommitted) {
  const char* regenerate = std::getenv("ORVIK_WRITE_EMF_FIXTURES");
  const std::string base = regenerate ? std::string(regenerate) + "/" : std::string(ORVIK_FIXTURES) + "/emf/";
  testing::TempFolder tmp;
  std::size_t index = 0;
  for (const testing::WmfScene& scene : testing::kGdiWmfScenes) {
    const auto draw = testing::gdi_wmf_drawings().at(index++);
    const std::string wmf = base + "gdi_" + scene.name + ".wmf", bmp = base + "gdi_" + scene.name + ".bmp";
    // Recording with GDI works on every run; only a regeneration keeps it.
    ASSERT_TRUE(record_scene(draw, regenerate ? wmf : tmp.at(std::string(scene.name) + ".wmf"))) << scene.name;
    Surface played(testing::kSceneSize.width, testing::kSceneSize.height);
    ASSERT_TRUE(gdi_play(wmf, scene, played)) << scene.name;
    if (regenerate) {
      ASSERT_TRUE(testing::write_bmp(played, bmp)) << scene.name;
    }
    Surface committed(testing::kSceneSize.width, testing::kSceneSize.height);
    ASSERT_TRUE(testing::read_bmp_into(bmp, committed)) << bmp;
    EXPECT_EQ(testing::differing_pixels(played, committed, 8), 0) << scene.name;
  }
}

}  // namespace
}  // namespace orvik
