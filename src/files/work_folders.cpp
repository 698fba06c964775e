/*
 * Works out the program's folders in steps that build on one another: the actual or recorded file
 * name gives the title, program_work_folder puts it below the temporary folder, working_folder
 * creates that path or falls back to the shared one, and dated_folder adds today's date. The
 * closing separator is added last.
 */
#include "files/work_folders.h"

#include "files/derived_names.h"
#include "files/file_version_info.h"
#include "files/folder_creation.h"
#include "files/letter_case.h"
#include "files/path_primitives.h"
#include "files/system_folders.h"
#include "files/temp_folder.h"
#include "files/time_stamps.h"
#include "platform/separator.h"

namespace orvik {
namespace {

const char kSep = platform::kPathSeparator;
constexpr const char* kDatePattern = "%Y%m%d";
constexpr const char* kWorkFolderName = "Varnik.tmp";

// `folder` with a separator, followed by `name`.
std::string below(const std::string& folder, const std::string& name) { return append_sep(folder, kSep) + name; }

std::string read_recorded_name() {
  const std::string program = module_path();
  FileVersionInfo version;
  version.set_path(program);
  if (!program.empty() && path_exists(program.c_str())) version.load();
  const std::string recorded = version.original_filename();
  return recorded.empty() ? file_part(program) : recorded;
}

}  // namespace

std::string recorded_name() {
  static const std::string name = read_recorded_name();
  return name;
}

std::string program_work_folder() {
  const std::string date = format_now(kDatePattern);
  std::string name = file_part(module_path());
  const std::string recorded = recorded_name();
  // A program recorded as `Tool.exe` but running as `other.exe` still gets the folder of
  // `Tool.exe`, while `TOOL.EXE` keeps its own spelling.
  if (!recorded.empty() && !same_name(name, recorded)) name = recorded;
  const std::string sub = name.empty() ? date : file_title(name);
  return append_sep(below(below(temp_folder(), kWorkFolderName), sub), kSep);
}

std::string working_folder() {
  std::string folder = program_work_folder();
  if (!create_folders(folder)) {
    folder = below(below(shared_temp_folder(), kWorkFolderName), file_title(module_path()));
  }
  return append_sep(folder, kSep);
}

std::string dated_folder() {
  std::string folder = below(working_folder(), format_now(kDatePattern));
  // `folder` already holds the dated path, so the working folder is worked out again, which
  // repeats the attempt to create it.
  if (!create_folders(folder)) folder = working_folder();
  return append_sep(folder, kSep);
}

}  // namespace orvik
