// Our recorder and player on the Linux backend, held against GDI through
// the committed fixtures: files that GDI (Wine's) recorded, with GDI's
// rendering of each beside it, and files our recorder wrote, which the
// Windows suite plays with GDI. ORVIK_WRITE_EMF_FIXTURES=<folder> writes
// our files there anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>

#include "platform/emf/recorder.h"
#include "platform/metafile.h"
#include "support/emf_scenes.h"
#include "support/gdi_scenes.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

using testing::Surface;

std::vector<std::uint8_t> read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kFixtures = std::string(ORVIK_FIXTURES) + "/emf/";

bool play_into(const std::string& path, Surface& target) {
  const auto metafile = platform::open_enh_metafile(path);
  return metafile && metafile->play(target.dc(), {0, 0, target.width, target.height});
}

// How many of a scene's 3072 pixels may differ from GDI's by more than 16
// in a channel: `unmatched` with no such pixel within one pixel's reach,
// `differing` anywhere. Wide pens and curves are rasterised by different
// hands, so a few pixels along their edges may differ; shapes and colours
// may not.
struct Allowance {
  std::int32_t unmatched = 24;
  std::int32_t differing = 300;
};

Allowance allowance_for(std::string_view scene) {
  // Where the pens lie is what this scene shows: a pen one pixel off, or
  // with other ends, must count.
  if (scene == "wide_pens") return {4, 120};
  // Pictured by drawing directly, while a played file's frame (63 pixels
  // at GDI's rounding to 1/100 mm) is stretched onto 64: edges lie up to a
  // pixel apart.
  if (scene == "masked" || scene == "parallelograms") return {24, 520};
  return {};
}

TEST(EmfFixtures, GdiRecordedFilesPlayAsGdiPlaysThem) {
  for (const char* name : testing::kGdiSceneNames) {
    Surface ours(testing::kSceneSize.width, testing::kSceneSize.height);
    ASSERT_TRUE(play_into(kFixtures + "gdi_" + name + ".emf", ours)) << name;
    Surface gdi(testing::kSceneSize.width, testing::kSceneSize.height);
    ASSERT_TRUE(testing::read_bmp_into(kFixtures + "gdi_" + name + ".bmp", gdi)) << name;
    const Allowance allowed = allowance_for(name);
    EXPECT_LE(testing::unmatched_pixels(ours, gdi, 16, 1), allowed.unmatched) << name;
    EXPECT_LE(testing::differing_pixels(ours, gdi, 16), allowed.differing) << name;
  }
}

TEST(EmfFixtures, OurRecorderWritesTheCommittedFiles) {
  const char* regenerate = std::getenv("ORVIK_WRITE_EMF_FIXTURES");
  for (const testing::Scene& scene : testing::portable_scenes()) {
    platform::emf::Recorder recorder;
    scene.draw(recorder);
    const std::vector<std::uint8_t> bytes = recorder.finish();
    const std::string path = (regenerate ? std::string(regenerate) + "/" : kFixtures) + "orvik_" + scene.name + ".emf";
    if (regenerate) {
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    }
    // The committed files are the ones GDI was shown; a recorder that
    // writes other bytes must have its files shown to GDI again.
    EXPECT_EQ(read_all(path), bytes) << scene.name;
  }
}

TEST(EmfFixtures, RecordedScenesPlayAsDrawnDirectly) {
  testing::TempFolder tmp;
  for (const testing::Scene& scene : testing::portable_scenes()) {
    Surface direct(testing::kSceneSize.width, testing::kSceneSize.height);
    scene.draw(direct.dc());
    const std::string path = tmp.at(std::string(scene.name) + ".emf");
    {
      const auto recording = platform::create_metafile_recording(path);
      ASSERT_NE(recording, nullptr);
      scene.draw(recording->context());
    }
    // The frame ends at the last pixel, as GDI writes it: played into the
    // rectangle that ends there too, the picture lands pixel for pixel.
    Surface played(testing::kSceneSize.width, testing::kSceneSize.height);
    const auto metafile = platform::open_enh_metafile(path);
    ASSERT_NE(metafile, nullptr) << scene.name;
    ASSERT_TRUE(metafile->play(played.dc(), {0, 0, played.width - 1, played.height - 1})) << scene.name;
    EXPECT_EQ(testing::differing_pixels(direct, played, 2), 0) << scene.name;
  }
}

}  // namespace
}  // namespace orvik
