// The trace log: diagnostic entries the user can look up later, one line
// each, appended to the hour's file below the trace folder (see
// trace_folders.h). Lines end with CR LF, fields are separated by TABs, and
// a file begins with a header line naming the user, the temporary folder,
// the current folder and the program. Texts are bytes in the ANSI code page.
//
// Nothing stays open between entries, so several processes can share a
// file: each entry is appended in a single write while the file's lock is
// held, so lines never interleave and a new file gets exactly one header.
// A holder that keeps the lock longer than a second (a stopped process) is
// not waited for: the entry is then appended without it.
//
// The trace folders are walked and checked (see open_folders): in a tree
// that someone else controls nothing is written and nothing pruned.
// The first entry of a process schedules trace files older than 10 days for
// removal at its normal end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvik {

inline constexpr const char* kTraceIndent = "\t\t";
inline constexpr int kTraceKeepDays = 10;
inline constexpr int kTraceOpenSeconds = 10;
inline constexpr std::uint32_t kTraceLockWaitMs = 1000;

// Appends "<local time> TAB <program file name> TAB <text> CR LF", the
// text's line breaks flattened. True when the file could be opened.
bool Trace(const std::string& text);

// Trace between Lock and Unlock of a TraceLock of its own, as the program's
// call sites do; the result of Trace is not asked for.
void TraceLocked(const std::string& text);

// Appends the bytes to the hour's trace file (the hour at the call's
// start), after the header when the file is empty. On the first call of
// the process, whatever comes of it, old trace files of the sound trace
// folders are scheduled for removal first. False when the file could not be
// opened within 10 seconds, and at once when a trace folder is not sound or
// the file is not the user's own regular file.
bool WriteTraceBytes(const std::vector<char>& bytes);

// The text with every CR replaced by the first character of `indent` and
// every LF by the rest of it: with two TABs a CR LF becomes two TABs.
std::string FlattenLineBreaks(const std::string& text, const std::string& indent);

// "<local time> TAB <user> TAB TAB <temp> TAB TAB <current folder> TAB TAB
// <program path> TAB TAB CR LF".
std::string TraceHeader();

}  // namespace orvik
