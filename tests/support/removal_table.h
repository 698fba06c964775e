// The table both deferred removal lists are checked with: folders and files
// made in a fresh folder, paths added to a list, and what is gone and what
// stays once the list is destroyed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/separator.h"
#include "support/file_checks.h"
#include "support/temp_folder.h"

namespace orvik::testing {

struct RemovalCase {
  const char* name;
  std::vector<std::string> folders;  // made before adding
  std::vector<std::string> files;    // made before adding
  std::vector<std::string> added;    // see place()
  std::vector<std::string> gone;
  std::vector<std::string> kept;
};

// A relative name of the tables in the folder: a trailing '/' comes back as
// the platform's separator, a trailing '|' as the other one; "" stays empty.
inline std::string place(const TempFolder& root, const std::string& relative) {
  if (relative.empty()) return relative;
  const char last = relative.back();
  if (last != '/' && last != '|') return root.at(relative);
  const char other = platform::kPathSeparator == '/' ? '\\' : '/';
  return root.at(relative.substr(0, relative.size() - 1)) + (last == '/' ? platform::kPathSeparator : other);
}

// Runs each case with a list of type `List` whose Add takes a string.
template <class List>
void check_removal_table(const std::vector<RemovalCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder root;
    for (const auto& folder : c.folders) root.make_folder(folder);
    for (const auto& file : c.files) root.write_file(file);
    {
      List list;
      for (const auto& entry : c.added) EXPECT_TRUE(list.Add(place(root, entry)));
      for (const auto& entry : c.gone) ASSERT_TRUE(present(root.at(entry))) << entry << " before";
    }
    for (const auto& entry : c.gone) EXPECT_FALSE(present(root.at(entry))) << entry;
    for (const auto& entry : c.kept) EXPECT_TRUE(present(root.at(entry))) << entry;
    EXPECT_TRUE(present(root.path()));
  }
}

}  // namespace orvik::testing
