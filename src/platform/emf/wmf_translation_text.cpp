// Fonts and text of a WMF: LOGFONT16 becomes LOGFONTW, and the text's
// bytes, characters of the selected font's code page, become UTF-16, each
// character with the advance of the bytes it was made of.
#include <algorithm>
#include <string_view>

#include "platform/code_page_text.h"
#include "platform/emf/emf_records.h"
#include "platform/emf/playback.h"
#include "platform/emf/wmf_charsets.h"
#include "platform/emf/wmf_records.h"
#include "platform/emf/wmf_translation.h"

namespace orvik::platform::emf {
namespace {

constexpr std::uint8_t kDefaultCharset = 1;
constexpr std::size_t kFontFixedWords = 9;  // LOGFONT16 up to its face name
constexpr std::size_t kFaceBytes = 32;
constexpr std::uint32_t kEtoOpaque = 0x2, kEtoClipped = 0x4, kEtoGlyphIndex = 0x10, kEtoPdy = 0x2000;
constexpr std::uint32_t kCompatibleGraphics = 1;

std::string_view as_chars(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Text in UTF-16 with one advance (logical units) per unit, or none.
struct WideText {
  std::u16string text;
  std::vector<std::int32_t> advances;
};

// `dx` holds one advance per byte, or is empty. A character of two bytes
// advances by both; a character of several units advances at its first.
WideText widen(std::span<const std::uint8_t> bytes, std::uint8_t charset, const std::vector<std::int32_t>& dx) {
  std::optional<DecodedText> decoded;
  if (const std::optional<int> code_page = code_page_of_charset(charset))
    decoded = decode_code_page(*code_page, as_chars(bytes));
  if (!decoded) {
    // Symbol fonts, and code pages the platform lacks: one character per byte.
    decoded.emplace();
    for (std::uint8_t b : bytes) decoded->text.push_back(b), decoded->characters.push_back({1, 1});
  }
  WideText wide{std::move(decoded->text), {}};
  if (dx.empty()) return wide;
  std::size_t byte = 0;
  for (const DecodedCharacter& c : decoded->characters) {
    std::int32_t advance = 0;
    for (std::size_t i = 0; i < c.bytes; ++i) advance += dx[byte++];
    for (std::size_t i = 0; i < c.units; ++i) wide.advances.push_back(i == 0 ? advance : 0);
  }
  return wide;
}

RecordBuilder text_record(std::int32_t x, std::int32_t y, std::uint32_t options, const Rect& box, const WideText& wide) {
  const auto count = static_cast<std::uint32_t>(wide.text.size());
  const auto string_at = static_cast<std::uint32_t>(kExtTextOutFixed);
  const std::uint32_t dx_at = wide.advances.empty() ? 0 : string_at + (count * 2 + 3) / 4 * 4;
  RecordBuilder r(kExtTextOutW);
  r.rect({0, 0, -1, -1}).u32(kCompatibleGraphics).f32(0).f32(0);
  r.i32(x).i32(y).u32(count).u32(string_at).u32(options).rect(box).u32(dx_at);
  for (char16_t unit : wide.text) r.u16(static_cast<std::uint16_t>(unit));
  r.pad();
  for (std::int32_t advance : wide.advances) r.i32(advance);
  return r;
}

}  // namespace

WmfTranslation::WmfTranslation(RecordWriter& out) : out_(out), charset_(kDefaultCharset) {}

bool WmfTranslation::create_font(const WmfRecord& record) {
  const WmfWords w(record.params);
  if (!w.has(kFontFixedWords)) return false;
  const std::optional<std::uint16_t> slot = objects_.take(WmfObjectTable::Kind::Drawn);
  if (!slot) return true;
  const std::uint8_t charset = static_cast<std::uint8_t>(w.u16(6) >> 8);
  font_charsets_[*slot] = charset;

  // The face name is ANSI text; writers may store fewer than its 32 bytes.
  std::span<const std::uint8_t> face = w.from(kFontFixedWords);
  face = face.first(std::min(face.size(), kFaceBytes));
  for (std::size_t i = 0; i < face.size(); ++i)
    if (face[i] == 0) face = face.first(i);
  std::u16string wide_face;
  if (const std::optional<DecodedText> decoded = decode_code_page(kSystemCodePage, as_chars(face)))
    wide_face = decoded->text;
  wide_face.resize(std::min(wide_face.size(), kFaceBytes - 1));

  RecordBuilder r(kExtCreateFontIndirectW);
  r.u32(std::uint32_t{*slot} + 1);
  for (std::size_t field = 0; field < 5; ++field) r.i32(w.i16(field));  // height, width, escapement, orientation, weight
  for (std::size_t word = 5; word < kFontFixedWords; ++word) r.u16(w.u16(word));  // the eight one-byte fields
  for (std::size_t i = 0; i < kFaceBytes; ++i) r.u16(i < wide_face.size() ? wide_face[i] : 0);
  out_.add(std::move(r));
  return true;
}

void WmfTranslation::save_state() {
  if (saved_charsets_.size() < kMaxSavedStates) saved_charsets_.push_back(charset_);
}

// As the player restores: negative counts back from the latest save,
// positive names a level, anything else is passed over.
void WmfTranslation::restore_state(std::int32_t which) {
  const auto saved = static_cast<std::int64_t>(saved_charsets_.size());
  const std::int64_t level = which < 0 ? saved + which : std::int64_t{which} - 1;
  if (level < 0 || level >= saved) return;
  charset_ = saved_charsets_[static_cast<std::size_t>(level)];
  saved_charsets_.resize(static_cast<std::size_t>(level));
}

bool WmfTranslation::text(const WmfRecord& record, bool& handled) {
  const WmfWords w(record.params);
  handled = true;
  switch (record.function) {
    case kWmfTextOut: {
      if (!w.has(1)) return false;
      const std::size_t count = w.u16(0), string_words = (count + 1) / 2;
      if (!w.has(1 + string_words + 2)) return false;
      const WideText wide = widen(w.from(1).first(count), charset_, {});
      out_.add(text_record(w.i16(2 + string_words), w.i16(1 + string_words), 0, {0, 0, -1, -1}, wide));
      return true;
    }
    case kWmfExtTextOut: {
      if (!w.has(4)) return false;
      const std::size_t count = w.u16(2), string_words = (count + 1) / 2;
      const std::uint32_t options = w.u16(3);
      const bool has_box = (options & (kEtoOpaque | kEtoClipped)) != 0;
      const std::size_t string_at = has_box ? 8 : 4;
      if (!w.has(string_at + string_words)) return false;
      // Glyph indices name no characters we could draw.
      if (options & kEtoGlyphIndex) return true;
      const Rect box = has_box ? Rect{w.i16(4), w.i16(5), w.i16(6), w.i16(7)} : Rect{0, 0, -1, -1};
      // The advances, one per byte, are optional.
      std::vector<std::int32_t> dx;
      const std::size_t dx_at = string_at + string_words;
      if (w.has(dx_at + count))
        for (std::size_t i = 0; i < count; ++i) dx.push_back(w.i16(dx_at + i));
      const WideText wide = widen(w.from(string_at).first(count), charset_, dx);
      out_.add(text_record(w.i16(1), w.i16(0), options & ~kEtoPdy, box, wide));
      return true;
    }
    default: handled = false; return true;
  }
}

}  // namespace orvik::platform::emf
