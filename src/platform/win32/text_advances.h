// Widths of ANSI texts in the font selected into a context, from the
// advance of each character, asked of GDI once per character and summed.
// For a font that GDI does not kern in its extents (none of the list fonts)
// that is the width GetTextExtentPoint32A answers, at a fraction of its cost
// when thousands of rows are fitted; where the two differ for a sample text
// (another font, extra character spacing), every text is measured whole.
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

namespace orvik::platform::win32 {

class TextAdvances {
 public:
  // The context and its font must stay as they are while the object lives.
  explicit TextAdvances(HDC dc);

  // 0 when the text cannot be measured.
  int Width(std::string_view ansi);
  // Whether the widths come from the advances, known after the first Width.
  bool SumsAdvances() const { return mode_ == Mode::kSumming; }

 private:
  int Summed(std::string_view ansi);
  int Whole(std::string_view ansi) const;

  enum class Mode { kUnchecked, kSumming, kWhole };

  HDC dc_;
  std::vector<int> advances_;  // per UTF-16 unit, -1 until asked
  std::vector<wchar_t> wide_;  // the text being measured
  Mode mode_ = Mode::kUnchecked;
};

}  // namespace orvik::platform::win32
