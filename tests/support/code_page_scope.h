// Runs a test under a chosen ANSI code page and restores the platform's.
#pragma once

#include "files/multibyte.h"

namespace orvik::testing {

class CodePageScope {
 public:
  explicit CodePageScope(int code_page) { set_active_code_page(code_page); }
  ~CodePageScope() { set_active_code_page(0); }
  CodePageScope(const CodePageScope&) = delete;
  CodePageScope& operator=(const CodePageScope&) = delete;
};

}  // namespace orvik::testing
