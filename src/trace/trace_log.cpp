#include "trace/trace_log.h"

#include "files/folder_creation.h"
#include "files/path_primitives.h"
#include "files/system_folders.h"
#include "files/temp_folder.h"
#include "files/time_stamps.h"
#include "platform/separator.h"
#include "trace/open_file.h"
#include "trace/trace_folders.h"
#include "trace/trace_lock.h"
#include "trace/trace_pruning.h"
#include "trace/user_name.h"

namespace orvik {
namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kTimePattern = "%Y/%m/%d %H:%M:%S";

// Cleared by the first WriteTraceBytes of the process.
bool maintenance_pending = true;

// Old files are scheduled only in a sound folder: one that someone else
// controls is left as it is.
void prune_once(const platform::OpenFolder& folder, const std::string& path) {
  if (maintenance_pending && folder.sound()) {
    PruneOldFiles((append_sep(path, platform::kPathSeparator) + kTraceFileExtension).c_str(), kTraceKeepDays);
  }
}

}  // namespace

bool Trace(const std::string& text) {
  const std::string line = format_now(kTimePattern) + '\t' + file_part(module_path()) + '\t' +
                           FlattenLineBreaks(text, kTraceIndent) + kLineEnd;
  return WriteTraceBytes(std::vector<char>(line.begin(), line.end()));
}

void TraceLocked(const std::string& text) {
  TraceLock lock;
  lock.Lock(kInfiniteTimeout);
  const TraceUnlocker unlock_on_exception(&lock);
  Trace(text);
  lock.Unlock();
}

bool WriteTraceBytes(const std::vector<char>& bytes) {
  // First, so that an entry made across the hour goes to the earlier file.
  const std::string stamp = format_now(kTraceFilePattern);
  const std::string folder = WorkSubfolderPath(kTraceFolderName);
  prune_once(open_folders(folder), folder);
  const std::string hourly_folder = append_sep(folder, platform::kPathSeparator) + kTraceSubfolderName;
  const platform::OpenFolder hourly = open_folders(hourly_folder);
  prune_once(hourly, hourly_folder);
  maintenance_pending = false;

  platform::FileStream stream = Open_File(hourly, stamp + kTraceFileExtension, "ab", kTraceOpenSeconds);
  if (!stream.is_open()) return false;
  // Under the lock no other writer can add to the file between the size
  // check and the write, so an empty file gets exactly one header, first. A
  // holder that does not let go (a stopped process) is waited for only so
  // long: the entry still goes out in one appending write.
  stream.lock_within(kTraceLockWaitMs);
  std::string entry;
  if (stream.size() <= 0) entry = TraceHeader();
  entry.append(bytes.begin(), bytes.end());
  stream.write(entry.data(), entry.size());
  return true;
}

std::string FlattenLineBreaks(const std::string& text, const std::string& indent) {
  const std::string for_cr = indent.substr(0, 1);
  const std::string for_lf = indent.size() > 1 ? indent.substr(1) : std::string();
  std::string flat;
  flat.reserve(text.size());
  for (const char c : text) {
    if (c == '\r') {
      flat += for_cr;
    } else if (c == '\n') {
      flat += for_lf;
    } else {
      flat += c;
    }
  }
  return flat;
}

std::string TraceHeader() {
  const std::string items =
      CurrentUserName() + kLineEnd + temp_folder() + kLineEnd + current_dir() + kLineEnd + module_path() + kLineEnd;
  return format_now(kTimePattern) + '\t' + FlattenLineBreaks(items, kTraceIndent) + kLineEnd;
}

}  // namespace orvik
