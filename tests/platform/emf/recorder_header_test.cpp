// The header and EOF records our recorder writes, held against the files
// GDI (Wine's) recorded of the same scenes and against frames GDI wrote
// for other bounds. The two reference devices differ (GDI's is the screen
// it ran on), so frames are compared through GDI's rule, not as numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/emf/file_reader.h"
#include "platform/emf/record_fields.h"
#include "platform/emf/record_writer.h"
#include "platform/emf/recorder.h"
#include "support/emf_scenes.h"
#include "support/gdi_scenes.h"

namespace orvik {
namespace {

using platform::Rect;
using platform::Size;
using platform::emf::frame_of_bounds;
using platform::emf::RecordFields;

std::vector<std::uint8_t> read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string gdi_fixture(const char* name) { return std::string(ORVIK_FIXTURES) + "/emf/gdi_" + name + ".emf"; }

// The header and EOF records of a file, whole.
struct Ends {
  std::vector<std::uint8_t> header, eof;
};

Ends ends_of(std::span<const std::uint8_t> file) {
  Ends ends;
  platform::emf::RecordCursor cursor(file);
  bool first = true;
  while (const auto record = cursor.next()) {
    std::vector<std::uint8_t> bytes(record->bytes.begin(), record->bytes.end());
    if (first) ends.header = std::move(bytes);
    else ends.eof = std::move(bytes);
    first = false;
  }
  return ends;
}

TEST(RecorderHeader, FrameFollowsGdisRule) {
  // Frames GDI wrote without being given one, for the bounds it measured,
  // on a 1024 × 768 screen of 271 × 203 mm.
  struct Case {
    const char* name;
    Rect bounds, frame;
  } cases[] = {
      {"empty picture", {0, 0, -1, -1}, {0, 0, -26, -26}},
      {"one pixel", {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"left of and above the origin", {-50, -37, -4, -3}, {-1323, -977, -105, -79}},
      {"around the origin", {-1, -1, 1, 1}, {-26, -26, 26, 26}},
      {"away from the origin", {10, 7, 63, 47}, {264, 185, 1667, 1242}},
      {"a thumbnail", {0, 0, 511, 511}, {0, 0, 13523, 13506}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(frame_of_bounds(c.bounds, {1024, 768}, {271, 203}), c.frame) << c.name;

  // And in every file GDI recorded for the fixtures, on its own screen.
  for (const char* name : testing::kGdiSceneNames) {
    const std::vector<std::uint8_t> file = read_all(gdi_fixture(name));
    const std::optional<platform::emf::Header> gdi = platform::emf::read_header(file);
    ASSERT_TRUE(gdi.has_value()) << name;
    EXPECT_EQ(frame_of_bounds(gdi->bounds, gdi->device, gdi->millimetres), gdi->frame) << name;
  }
}

TEST(RecorderHeader, FieldsAsGdiWritesThemForTheSameScene) {
  // GDI recorded some of the portable scenes too, under their own names.
  for (const testing::Scene& scene : testing::portable_scenes()) {
    if (std::find_if(std::begin(testing::kGdiSceneNames), std::end(testing::kGdiSceneNames),
                     [&](const char* name) { return std::string(name) == scene.name; }) ==
        std::end(testing::kGdiSceneNames))
      continue;
    const std::vector<std::uint8_t> gdi_file = read_all(gdi_fixture(scene.name));
    ASSERT_FALSE(gdi_file.empty()) << gdi_fixture(scene.name);
    platform::emf::Recorder recorder;
    scene.draw(recorder);
    const std::vector<std::uint8_t> our_file = recorder.finish();

    const Ends gdi = ends_of(gdi_file), ours = ends_of(our_file);
    ASSERT_FALSE(gdi.header.empty() || gdi.eof.empty()) << scene.name;
    ASSERT_FALSE(ours.header.empty() || ours.eof.empty()) << scene.name;
    EXPECT_EQ(ours.eof, gdi.eof) << scene.name << ": the EOF record, palette offset included";
    ASSERT_EQ(ours.header.size(), gdi.header.size()) << scene.name;

    const RecordFields g(gdi.header), o(ours.header);
    // Offsets into ENHMETAHEADER: bounds, signature, version, nHandles,
    // nDescription, offDescription, nPalEntries, cbPixelFormat,
    // offPixelFormat, bOpenGL.
    for (std::size_t at : {8, 12, 16, 20, 40, 44, 56, 60, 64, 68, 88, 92, 96})
      EXPECT_EQ(o.u32(at), g.u32(at)) << scene.name << " at offset " << at;
    for (std::size_t at : {100, 104})  // micrometres, from the millimetres
      EXPECT_EQ(o.i32(at), o.i32(at - 20) * 1000) << scene.name << " at offset " << at;

    const std::optional<platform::emf::Header> header = platform::emf::read_header(our_file);
    ASSERT_TRUE(header.has_value()) << scene.name;
    EXPECT_EQ(header->frame, frame_of_bounds(header->bounds, header->device, header->millimetres)) << scene.name;
  }
}

}  // namespace
}  // namespace orvik
