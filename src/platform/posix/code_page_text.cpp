#include "platform/code_page_text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace orvik::platform {
namespace {

constexpr int kMacRoman = 10000;
constexpr std::size_t kLongestCharacter = 4;  // bytes, in any Windows code page
constexpr char16_t kReplacement = u'\uFFFD';

std::string iconv_name(int code_page) { return code_page == kMacRoman ? "MACINTOSH" : "CP" + std::to_string(code_page); }

// One conversion descriptor; a descriptor is not shared between threads,
// so each decoding opens its own.
class Converter {
 public:
  explicit Converter(int code_page) : cd_(::iconv_open("UTF-16LE", iconv_name(code_page).c_str())) {}
  ~Converter() {
    if (ok()) ::iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Appends the character that starts `bytes` and answers its length in
  // bytes: the shortest prefix that converts whole. 0 when none does.
  std::size_t character(std::string_view bytes, std::u16string& text) {
    const std::size_t longest = std::min(bytes.size(), kLongestCharacter);
    for (std::size_t length = 1; length <= longest; ++length) {
      ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      char* in = const_cast<char*>(bytes.data());
      std::size_t in_left = length;
      char units[16];
      char* out = units;
      std::size_t out_left = sizeof units;
      if (::iconv(cd_, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1)) {
        if (errno == EINVAL) continue;  // a lead byte: the character needs more
        return 0;
      }
      // Code pages that combine marks hold the last character back.
      ::iconv(cd_, nullptr, nullptr, &out, &out_left);
      for (const char* unit = units; unit + 1 < out; unit += 2)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(unit[0]) | static_cast<unsigned char>(unit[1]) << 8));
      return length;
    }
    return 0;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::optional<DecodedText> decode_code_page(int code_page, std::string_view bytes) {
  Converter converter(code_page);
  if (!converter.ok()) return std::nullopt;
  DecodedText decoded;
  while (!bytes.empty()) {
    const std::size_t before = decoded.text.size();
    std::size_t length = converter.character(bytes, decoded.text);
    if (length == 0) {
      decoded.text.resize(before);
      decoded.text.push_back(kReplacement);
      length = 1;
    }
    decoded.characters.push_back({length, decoded.text.size() - before});
    bytes.remove_prefix(length);
  }
  return decoded;
}

}  // namespace orvik::platform
