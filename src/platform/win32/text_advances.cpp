#include "platform/win32/text_advances.h"

namespace orvik::platform::win32 {
namespace {

constexpr int kUnknown = -1;
constexpr int kUnits = 0x10000;

// Latin, half-width katakana and kanji: each kind of character the rows hold.
constexpr std::string_view kSample = "Test Apy_~| \xB1\xB2 \x8A\xBF\x8E\x9A \x82\xA0";

}  // namespace

TextAdvances::TextAdvances(HDC dc) : dc_(dc) {}

// The check waits for the first text: a context only asked for heights
// never needs the table.
int TextAdvances::Width(std::string_view ansi) {
  if (dc_ == nullptr) return 0;
  if (mode_ == Mode::kUnchecked) {
    advances_.assign(kUnits, kUnknown);
    mode_ = Summed(kSample) == Whole(kSample) ? Mode::kSumming : Mode::kWhole;
  }
  return mode_ == Mode::kSumming ? Summed(ansi) : Whole(ansi);
}

int TextAdvances::Whole(std::string_view ansi) const {
  SIZE size{};
  if (dc_ == nullptr || !::GetTextExtentPoint32A(dc_, ansi.data(), static_cast<int>(ansi.size()), &size)) return 0;
  return size.cx;
}

int TextAdvances::Summed(std::string_view ansi) {
  if (ansi.empty()) return 0;
  const int bytes = static_cast<int>(ansi.size());
  wide_.resize(ansi.size());
  const int units = ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), bytes, wide_.data(), bytes);
  if (units <= 0) return Whole(ansi);
  int width = 0;
  for (int i = 0; i < units; ++i) {
    int& advance = advances_[static_cast<unsigned>(wide_[static_cast<std::size_t>(i)])];
    if (advance == kUnknown) {
      const UINT unit = wide_[static_cast<std::size_t>(i)];
      INT asked = 0;
      if (!::GetCharWidth32W(dc_, unit, unit, &asked)) return Whole(ansi);
      advance = asked;
    }
    width += advance;
  }
  return width;
}

}  // namespace orvik::platform::win32
