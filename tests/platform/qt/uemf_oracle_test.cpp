// libUEMF (GPL, linked into this test only, never into Orvik) as an
// independent reader of what our recorder writes: every record passes its
// size and safety checks, and it reads the same records, header counts and
// bitmap and text fields that our own reader does.
#include <gtest/gtest.h>

#include <uemf.h>
#include <uemf_endian.h>
#include <uemf_safe.h>

#include <cstring>
#include <vector>

#include "platform/emf/file_reader.h"
#include "platform/emf/player.h"
#include "platform/emf/recorder.h"
#include "support/emf_scenes.h"
#include "support/emf_test_files.h"
#include "support/environment_scope.h"
#include "support/temp_folder.h"
#include "thumbs/item_picture.h"
#include "thumbs/thumbnail_checks.h"

namespace orvik {
namespace {

using platform::emf::Recorder;

struct Drawing {
  const char* name;
  void (*draw)(platform::DrawingContext& dc);
};

void thumbnail(platform::DrawingContext& dc) {
  // A 512 × 512 picture as thumbnail rendering records it.
  std::vector<std::uint8_t> info(40, 0), bits(512 * 3 * 512);
  const std::int32_t header[] = {40, 512, 512};
  std::memcpy(info.data(), header, sizeof header);
  info[12] = 1, info[14] = 24;
  for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<std::uint8_t>(i * 7 / 3);
  dc.set_stretch_mode(platform::StretchMode::Halftone);
  dc.stretch_dib_bits({0, 0, 512, 512}, {0, 0, 512, 512}, bits.data(), info, platform::kSrcCopy);
}

void text(platform::DrawingContext& dc) {
  platform::SelectedObject font(dc, platform::FontStyle{"DejaVu Sans", -14, 700, true});
  dc.set_text_colour(platform::rgb(10, 20, 30));
  dc.set_background_mode(platform::BackgroundMode::Transparent);
  dc.text_out({3, 4}, "Orvik");
  dc.draw_text({0, 20, 60, 40}, "ラベル.txt", platform::kTextSingleLine | platform::kTextVCentre);
}

// Real thumbnails as rendering records them: a decoded picture and a theme
// icon, drawn by ItemPicture into the 512 box.
void rendered(platform::DrawingContext& dc, const std::string& name, const std::string& content) {
  const testing::TempFolder folder;
  const testing::EnvironmentScope cache({{"XDG_CACHE_HOME", folder.at("cache")}});
  ItemPicture picture;
  picture.SetPath(folder.write_file(name, content));
  EXPECT_TRUE(picture.DrawInto(&dc, 0, 0, 512, 512)) << name;
}
void rendered_picture(platform::DrawingContext& dc) { rendered(dc, "wide.bmp", testing::quadrant_bmp(900, 500)); }
void rendered_icon(platform::DrawingContext& dc) { rendered(dc, "notes.txt", "plain words\n"); }

std::vector<Drawing> drawings() {
  std::vector<Drawing> all = {{"thumbnail", thumbnail}, {"text", text}, {"rendered picture", rendered_picture},
                              {"rendered icon", rendered_icon}};
  for (const testing::Scene& s : testing::portable_scenes()) all.push_back({s.name, s.draw});
  return all;
}

struct Seen {
  std::uint32_t type, size;
  bool operator==(const Seen&) const = default;
};

TEST(UemfOracle, EveryRecordPassesItsChecksAndReadsTheSame) {
  for (const Drawing& drawing : drawings()) {
    Recorder recorder;
    drawing.draw(recorder);
    std::vector<std::uint8_t> file = recorder.finish();
    const char* const begin = reinterpret_cast<const char*>(file.data());
    const char* const end = begin + file.size();

    std::vector<Seen> theirs;
    for (const char* at = begin; at < end;) {
      std::uint32_t size = 0, type = 0;
      // torev 1: the record is in this machine's byte order, as written.
      ASSERT_NE(U_emf_record_sizeok(at, end, &size, &type, 1), 0) << drawing.name << " at " << (at - begin);
      ASSERT_NE(U_emf_record_safe(at), 0) << drawing.name << " type " << type;
      theirs.push_back({type, size});
      at += size;
    }
    std::vector<Seen> ours;
    platform::emf::RecordCursor cursor(file);
    while (const auto r = cursor.next()) ours.push_back({r->type, static_cast<std::uint32_t>(r->bytes.size())});
    EXPECT_FALSE(cursor.malformed()) << drawing.name;
    EXPECT_EQ(ours, theirs) << drawing.name;
    ASSERT_GE(theirs.size(), 2u);
    EXPECT_EQ(theirs.front().type, static_cast<std::uint32_t>(U_EMR_HEADER)) << drawing.name;
    EXPECT_EQ(theirs.back().type, static_cast<std::uint32_t>(U_EMR_EOF)) << drawing.name;

    U_EMRHEADER header;
    std::memcpy(&header, begin, sizeof header);
    const std::optional<platform::emf::Header> mine = platform::emf::read_header(file);
    ASSERT_TRUE(mine.has_value());
    EXPECT_EQ(header.dSignature, static_cast<std::uint32_t>(U_ENHMETA_SIGNATURE)) << drawing.name;
    EXPECT_EQ(header.nBytes, file.size()) << drawing.name;
    EXPECT_EQ(header.nRecords, theirs.size()) << drawing.name;
    EXPECT_EQ(header.nHandles, mine->handles) << drawing.name;
    EXPECT_EQ(header.rclBounds.right, mine->bounds.right) << drawing.name;
    EXPECT_EQ(header.rclFrame.bottom, mine->frame.bottom) << drawing.name;
    EXPECT_EQ(header.szlMicrometers.cx, header.szlMillimeters.cx * 1000) << drawing.name;

    // Bitmaps and texts as libUEMF reads them, against what our player
    // hands to its canvas. The frame ends at the bounds' last pixel, so
    // played into the bounds themselves, pixels map one to one.
    testing::LoggingCanvas canvas;
    platform::emf::play(file, canvas, mine->bounds);
    const auto images = canvas.of(testing::CanvasCall::Kind::Image);
    const auto texts = canvas.of(testing::CanvasCall::Kind::Text);
    std::size_t image = 0, string = 0;
    for (const char* at = begin; at < end; at += reinterpret_cast<const U_EMR*>(at)->nSize) {
      const std::uint32_t type = reinterpret_cast<const U_EMR*>(at)->iType;
      if (type == U_EMR_STRETCHDIBITS) {
        U_EMRSTRETCHDIBITS r;
        std::memcpy(&r, at, sizeof r);
        ASSERT_LT(image, images.size()) << drawing.name;
        EXPECT_NEAR(images[image].points[0].x, r.Dest.x, 0.5) << drawing.name;
        EXPECT_NEAR(images[image].points[1].x - images[image].points[0].x, r.cDest.x, 1) << drawing.name;
        EXPECT_EQ(images[image].source.width, r.cSrc.x) << drawing.name;
        EXPECT_EQ(r.offBmiSrc + r.cbBmiSrc, r.offBitsSrc) << drawing.name;
        ++image;
      } else if (type == U_EMR_ALPHABLEND) {
        U_EMRALPHABLEND r;
        std::memcpy(&r, at, sizeof r);
        ASSERT_LT(image, images.size()) << drawing.name;
        EXPECT_NEAR(images[image].points[2].y - images[image].points[0].y, r.cDest.y, 1) << drawing.name;
        EXPECT_EQ(images[image].source.height, r.cSrc.y) << drawing.name;
        EXPECT_EQ(r.Blend.Op, 1) << drawing.name;  // per-pixel alpha
        EXPECT_EQ(r.Blend.Global, 255) << drawing.name;
        ++image;
      } else if (type == U_EMR_EXTTEXTOUTW) {
        U_EMREXTTEXTOUTW r;
        std::memcpy(&r, at, sizeof r);
        ASSERT_LT(string, texts.size()) << drawing.name;
        std::u16string chars(r.emrtext.nChars, u'\0');
        std::memcpy(chars.data(), at + r.emrtext.offString, 2 * chars.size());
        EXPECT_EQ(chars, texts[string].text) << drawing.name;
        ++string;
      }
    }
    EXPECT_EQ(image, images.size()) << drawing.name;
    EXPECT_EQ(string, texts.size()) << drawing.name;
  }
}

// The EMF's own records cost little beside the pixels of a thumbnail.
TEST(UemfOracle, ThumbnailOverheadIsUnderOnePercent) {
  Recorder recorder;
  thumbnail(recorder);
  const std::size_t size = recorder.finish().size(), pixels = 512 * 512 * 3;
  EXPECT_LT(size - pixels, pixels / 100);
}

}  // namespace
}  // namespace orvik
