// The file list of a drag on Linux: `text/uri-list` with file:// URIs, read
// from and written to its raw bytes. Paths are byte strings (any bytes but
// NUL), so nothing here assumes UTF-8.
#pragma once

#include <string>
#include <vector>

namespace orvik::platform::posix {

// The local files a uri-list names, in its order, duplicates kept. Lines end
// in CR LF or LF; empty lines and comments ('#') are skipped. A line counts
// only when it is file:///path, file://localhost/path or file:/path (scheme
// and host in any case) and its escapes decode to a path that keeps its
// shape: a URI with a bad or truncated escape, %00 (no path holds NUL), %2F
// (an escaped slash would name another file once decoded), a raw control
// byte, a query or a fragment is left out, as is one naming another host.
std::vector<std::string> local_files_in_uri_list(const std::string& uri_list);

// A uri-list naming `paths` in order as file:///... URIs, each line ending in
// CR LF, every byte but the unreserved ones and '/' percent-escaped. Paths
// that no URI can name (not absolute, or holding NUL) are left out.
std::string uri_list_of_files(const std::vector<std::string>& paths);

}  // namespace orvik::platform::posix
