// A temporary folder of its own for the trace tests: the platform's
// temporary folder points at a fresh folder for as long as the scene lives,
// so the trace files of a test land there and nowhere else.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "files/time_stamps.h"
#include "support/environment_scope.h"
#include "support/file_checks.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace orvik::testing {

class TraceScene {
 public:
  TraceScene() : environment_(temp_folder_pointing_at(temp.path())) {}

  // "<temp>/Varnik.tmp/_trace_/" and "<temp>/Varnik.tmp/_trace_/MB/".
  std::string trace_folder(const std::string& name = "") const { return temp.at("Varnik.tmp/_trace_/" + name); }
  std::string mb_folder(const std::string& name = "") const { return temp.at("Varnik.tmp/_trace_/MB/" + name); }
  // The hourly file of `when`.
  std::string hourly_file(std::time_t when) const { return mb_folder(format_time(when, "%m%d_%H") + ".txt"); }

  TempFolder temp;

 private:
  EnvironmentScope environment_;
};

// The pieces of the text between the separators, the last one included.
inline std::vector<std::string> split_text(const std::string& text, const std::string& separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t end = text.find(separator); end != std::string::npos; end = text.find(separator, start)) {
    pieces.push_back(text.substr(start, end - start));
    start = end + separator.size();
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

// The lines of a file that ends each with CR LF; a last line without its
// CR LF comes back with "<unended>" in front.
inline std::vector<std::string> crlf_lines(const std::string& bytes) {
  std::vector<std::string> lines = split_text(bytes, "\r\n");
  if (lines.back().empty()) {
    lines.pop_back();
  } else {
    lines.back() = "<unended>" + lines.back();
  }
  return lines;
}

// The TAB-separated fields of a line.
inline std::vector<std::string> tab_fields(const std::string& line) { return split_text(line, "\t"); }

}  // namespace orvik::testing
