// PNG text chunks come from files that other programs left in the shared
// thumbnail cache: any bytes must be read safely, and what is read must
// write back into a PNG that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/posix/png_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvik::platform::posix;
  const std::optional<PngText> text = read_png_text({data, size});
  if (!text) return 0;
  PngText writable;
  for (const auto& entry : *text)
    if (!entry.first.empty() && entry.first.size() <= 79 && entry.first.find('\0') == std::string::npos)
      writable.push_back(entry);
  const std::vector<std::uint8_t> again = with_png_text({data, size}, writable);
  if (again.empty()) return 0;
  const std::optional<PngText> reread = read_png_text(again);
  // Added chunks come first; the file's own follow unless its head was cut.
  if (!reread || reread->size() < writable.size()) std::abort();
  for (std::size_t i = 0; i < writable.size(); ++i)
    if ((*reread)[i] != writable[i]) std::abort();
  return 0;
}
