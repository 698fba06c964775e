// The progress display of a long pass: a stack object that shows a caption,
// the shared counts and a bar in the main window's status bar or, when it
// has none, in its title, and restores what it changed when it ends.
#pragma once

#include <string>

#include "platform/drawing.h"
#include "progress/progress_counter.h"

namespace orvik {

inline constexpr platform::Colour kDefaultBarColour = 0x8000;

class ProgressMeter : public ProgressCounter {
 public:
  ProgressMeter(const std::string& caption, std::uint32_t n);
  ~ProgressMeter() override;

  bool Reset() override;
  bool Paint() override;
  virtual bool InitWithColour(const std::string& caption, std::uint32_t total, platform::Colour colour);
  virtual bool SetBarColour(platform::Colour colour);
  virtual platform::Colour GetBarColour() const;
  virtual bool PaintTitle();
  virtual bool PaintStatusBar();

  // Looks the main window's status bar up while none has been found. Every
  // meter forgets the answer of the ones before it: their window may be
  // gone, or a new one have a bar.
  static void FindStatusBar();

 private:
  void RestoreDisplay();

  std::string saved_title_;
  platform::Colour bar_colour_ = kDefaultBarColour;
};

}  // namespace orvik
