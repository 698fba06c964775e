// A temporary folder of its own for the trace tests: the platform's
// temporary folder points at a fresh folder for as long as the scene lives,
// so the trace files of a test land there and nowhere else.
#pragma once

#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/time_stamps.h"
#include "support/environment_scope.h"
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

inline std::string file_bytes(const std::string& path) {
  std::ifstream in(native_path(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lines of a file that ends each with CR LF; a last line without its
// CR LF comes back with "<unended>" in front.
inline std::vector<std::string> crlf_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = bytes.find("\r\n"); end != std::string::npos; end = bytes.find("\r\n", start)) {
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  if (start < bytes.size()) lines.push_back("<unended>" + bytes.substr(start));
  return lines;
}

// The TAB-separated fields of a line.
inline std::vector<std::string> tab_fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  fields.push_back(line.substr(start));
  return fields;
}

}  // namespace orvik::testing
