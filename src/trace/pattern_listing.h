// Listing a folder through a wildcard pattern of file names, as the trace
// maintenance does to find its trace files.
#pragma once

#include <string>

#include "files/file_list.h"

namespace orvik {

// The folder's direct entries (as list_folder gives them) that are files
// and match the pattern, in the platform's order.
FileList ListMatchingFiles(const std::string& folder, const std::string& pattern);

// The entries that do not end in a separator (folders do) and match the
// pattern, in list order. Shows a progress meter captioned
// "Extract files ..." while it works.
FileList FilterByPattern(const FileList& entries, const std::string& pattern);

// Whether the file name of `path` matches the pattern, ignoring the case of
// A to Z. "*" stands for any run of characters; "" and "*" match every name,
// "*.*" every name holding a dot. The pieces between stars must occur in
// order without overlapping; a pattern that does not start (end) with a
// star also wants the name to start (end) with its first (last) piece, so
// "abc" matches "abc" and "abcxyzabc" alike.
bool MatchesPattern(const std::string& path, const std::string& pattern);

// The list without its empty strings, order kept.
FileList DropEmpty(const FileList& list);

}  // namespace orvik
