/*
 * Builds one trace message from a fixed text and the folder, and writes it while holding the trace
 * lock.
 */
#include "thumbs/folder_failure_report.h"

#include "files/derived_names.h"
#include "files/letter_case.h"
#include "files/system_folders.h"
#include "platform/text_encoding.h"
#include "trace/trace_lock.h"
#include "trace/trace_log.h"

namespace orvik {

void ReportUncreatableFolder(const std::string& folder) {
  const std::string message = platform::program_text("フォルダが作成できません") + folder;
  TraceLock lock;
  lock.Lock(kInfiniteTimeout);
  // Declared after the lock, so it is destroyed first, while the lock it points to still exists.
  const TraceUnlocker unlock_on_exception(&lock);
  if (to_lower(file_extension(module_path())) != "dll") Trace(message);
  lock.Unlock();
}

}  // namespace orvik
