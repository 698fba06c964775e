// Our EMF code held against GDI (Wine's, in this suite): files written by
// our recorder played by PlayEnhMetaFile as GDI plays its own recording of
// the same drawing, and the committed files that GDI recorded still
// rendering by GDI as their committed pictures show (the Linux suite plays
// the same files with our player against the same pictures; scenes whose
// records Wine's player cannot draw are pictured by drawing them
// directly). With ORVIK_WRITE_EMF_FIXTURES set to a folder, the GDI files
// and pictures are written there anew.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/emf/recorder.h"
#include "platform/metafile.h"
#include "platform/win32/gdi_context.h"
#include "support/emf_scenes.h"
#include "support/gdi_scenes.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

using testing::Surface;

bool write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool play_into(const std::string& path, Surface& target) {
  const auto metafile = platform::open_enh_metafile(path);
  return metafile && metafile->play(target.dc(), {0, 0, target.width, target.height});
}

// GDI's own recording of a scene, played by GDI: the picture our files
// must give. GDI maps the frame, whose right and bottom are the last
// pixel's, onto the whole target, so a recording plays a little larger
// than the scene drawn directly.
bool gdi_playback(const testing::Scene& scene, const std::string& path, Surface& played) {
  {
    const auto recording = platform::create_metafile_recording(path);
    if (recording == nullptr) return false;
    scene.draw(recording->context());
    if (!recording->close()) return false;
  }
  return play_into(path, played);
}

// Our file of a scene played by GDI against GDI's own recording of it.
// Bitmaps land on the same pixels; outlines and fills, which GDI records
// as records of its own, may fall a pixel apart.
void expect_played_as_gdi_recording(const testing::Scene& scene, const Surface& reference, const Surface& played) {
  EXPECT_EQ(testing::unmatched_pixels(reference, played, 12, 1), 0) << scene.name;
  if (std::string(scene.name) != "shapes") {
    EXPECT_EQ(testing::differing_pixels(reference, played, 12), 0) << scene.name;
  }
}

TEST(GdiCrossCheck, OurRecordingsPlayInGdiAsGdiRecordingsDo) {
  testing::TempFolder tmp;
  for (const testing::Scene& scene : testing::portable_scenes()) {
    Surface reference(testing::kSceneSize.width, testing::kSceneSize.height);
    ASSERT_TRUE(gdi_playback(scene, tmp.at(std::string("gdi_") + scene.name + ".emf"), reference)) << scene.name;
    platform::emf::Recorder recorder;
    scene.draw(recorder);
    const std::string path = tmp.at(std::string(scene.name) + ".emf");
    ASSERT_TRUE(write_file(path, recorder.finish())) << scene.name;
    Surface played(testing::kSceneSize.width, testing::kSceneSize.height);
    ASSERT_TRUE(play_into(path, played)) << scene.name;
    expect_played_as_gdi_recording(scene, reference, played);
  }
}

TEST(GdiCrossCheck, CommittedOrvikFilesPlayInGdiAsGdiRecordingsDo) {
  testing::TempFolder tmp;
  for (const testing::Scene& scene : testing::portable_scenes()) {
    Surface reference(testing::kSceneSize.width, testing::kSceneSize.height);
    ASSERT_TRUE(gdi_playback(scene, tmp.at(std::string(scene.name) + ".emf"), reference)) << scene.name;
    Surface played(testing::kSceneSize.width, testing::kSceneSize.height);
    ASSERT_TRUE(play_into(std::string(ORVIK_FIXTURES) + "/emf/orvik_" + scene.name + ".emf", played)) << scene.name;
    expect_played_as_gdi_recording(scene, reference, played);
  }
}

TEST(GdiCrossCheck, GdiRecordedFixturesRenderAsCommitted) {
  const char* regenerate = std::getenv("ORVIK_WRITE_EMF_FIXTURES");
  testing::TempFolder tmp;
  for (const testing::GdiScene& scene : testing::gdi_scenes()) {
    const std::string base = regenerate ? std::string(regenerate) + "/" : std::string(ORVIK_FIXTURES) + "/emf/";
    const std::string emf = base + "gdi_" + scene.name + ".emf", bmp = base + "gdi_" + scene.name + ".bmp";
    // Recording with GDI works on every run; only a regeneration keeps it.
    const std::string recorded = regenerate ? emf : tmp.at(std::string(scene.name) + ".emf");
    {
      const auto recording = platform::create_metafile_recording(recorded);
      ASSERT_NE(recording, nullptr) << scene.name;
      auto& gdi = dynamic_cast<platform::win32::GdiContext&>(recording->context());
      scene.draw(gdi.handle());
      ASSERT_TRUE(recording->close()) << scene.name;
    }
    Surface rendered(testing::kSceneSize.width, testing::kSceneSize.height);
    if (scene.drawn_directly) {
      scene.draw(dynamic_cast<platform::win32::GdiContext&>(rendered.dc()).handle());
    } else {
      ASSERT_TRUE(play_into(emf, rendered)) << scene.name;
    }
    if (regenerate) {
      ASSERT_TRUE(testing::write_bmp(rendered, bmp)) << scene.name;
    }
    Surface committed(testing::kSceneSize.width, testing::kSceneSize.height);
    ASSERT_TRUE(testing::read_bmp_into(bmp, committed)) << bmp;
    EXPECT_LE(testing::differing_pixels(rendered, committed, 8), 0) << scene.name;
  }
}

}  // namespace
}  // namespace orvik
