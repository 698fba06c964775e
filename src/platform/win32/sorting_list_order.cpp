#include "platform/win32/sorting_list_order.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace orvik::platform::win32 {
namespace {

constexpr DWORD kListCompareFlags = NORM_IGNORECASE;

// Sort keys compare byte by byte as CompareStringW compares the texts with
// the same flags, so each text is weighed once instead of on every
// comparison. The buffers serve one text after another; the first guess at
// a key's size fits paths, heavier texts ask for the size they need.
class SortKeys {
 public:
  explicit SortKeys(LCID locale) : locale_(locale) {}

  // The control takes a row's text up to its first NUL, converted from the
  // ANSI code page; one ANSI byte never gives more than one UTF-16 unit.
  std::string of(const std::string& ansi) {
    const int bytes = static_cast<int>(std::strlen(ansi.c_str()));
    wide_.resize(static_cast<std::size_t>(bytes) + 1);
    const int length = bytes == 0 ? 0 : ::MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), bytes, wide_.data(), bytes);
    wide_[static_cast<std::size_t>(length)] = L'\0';
    key_.resize(std::max(key_.size(), static_cast<std::size_t>(length) * 4 + 16));
    int size = map(static_cast<int>(key_.size()));
    if (size == 0) {
      size = map(0);
      key_.resize(static_cast<std::size_t>(std::max(size, 0)));
      if (size > 0) size = map(size);
    }
    return std::string(key_.data(), static_cast<std::size_t>(std::max(size, 0)));
  }

 private:
  int map(int capacity) {
    return ::LCMapStringW(locale_, LCMAP_SORTKEY | kListCompareFlags, wide_.data(), -1,
                          capacity > 0 ? reinterpret_cast<LPWSTR>(key_.data()) : nullptr, capacity);
  }

  const LCID locale_;
  std::vector<wchar_t> wide_;
  std::vector<char> key_;
};

// How many rows of each group of equal texts the control holds so far
// (groups in sorted order), as a Fenwick tree: the rows before a group, and
// the group that holds the row at an index, each in logarithmic time.
class GroupCounts {
 public:
  explicit GroupCounts(std::size_t groups) : tree_(groups + 1, 0) {
    while (top_ * 2 <= groups) top_ *= 2;
  }

  void add_row(std::size_t group) {
    for (std::size_t i = group + 1; i < tree_.size(); i += i & (~i + 1)) ++tree_[i];
  }

  std::size_t rows_before(std::size_t group) const {
    std::size_t rows = 0;
    for (std::size_t i = group; i > 0; i -= i & (~i + 1)) rows += tree_[i];
    return rows;
  }

  std::size_t group_of_row(std::size_t row) const {
    std::size_t groups_before = 0;
    for (std::size_t step = top_; step > 0; step /= 2) {
      const std::size_t next = groups_before + step;
      if (next < tree_.size() && tree_[next] <= row) {
        groups_before = next;
        row -= tree_[next];
      }
    }
    return groups_before;
  }

 private:
  std::vector<std::size_t> tree_;
  std::size_t top_ = 1;
};

// Where the control inserts a row of `group` among the `rows` it holds: its
// binary search stops at the first probed row that compares equal and
// inserts before it, or else inserts where the search ended.
std::size_t insertion_index(const GroupCounts& counts, std::size_t rows, std::size_t group) {
  std::ptrdiff_t low = 0;
  std::ptrdiff_t high = static_cast<std::ptrdiff_t>(rows) - 1;
  while (low <= high) {
    const std::ptrdiff_t middle = (low + high) / 2;
    const std::size_t probed = counts.group_of_row(static_cast<std::size_t>(middle));
    if (probed == group) return static_cast<std::size_t>(middle);
    if (probed > group) {
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  return static_cast<std::size_t>(low);
}

// Replays the adds in turn, group by group, to learn where the control
// leaves rows that it finds equal.
std::vector<std::size_t> order_with_ties(const std::vector<std::size_t>& group_of, std::size_t groups) {
  std::vector<std::vector<std::size_t>> members(groups);
  GroupCounts counts(groups);
  for (std::size_t text = 0; text < group_of.size(); ++text) {
    const std::size_t group = group_of[text];
    const std::size_t within = insertion_index(counts, text, group) - counts.rows_before(group);
    members[group].insert(members[group].begin() + static_cast<std::ptrdiff_t>(within), text);
    counts.add_row(group);
  }
  std::vector<std::size_t> order;
  order.reserve(group_of.size());
  for (const std::vector<std::size_t>& group : members) order.insert(order.end(), group.begin(), group.end());
  return order;
}

}  // namespace

std::vector<std::size_t> sorting_list_order(const std::vector<std::string>& texts, LCID locale) {
  SortKeys weigh(locale);
  std::vector<std::string> keys;
  keys.reserve(texts.size());
  for (const std::string& text : texts) keys.push_back(weigh.of(text));

  // Rows of one folder share a long leading part of their keys; comparing
  // only what follows it gives the same answers, sooner.
  std::size_t shared = keys.empty() ? 0 : keys.front().size();
  for (const std::string& key : keys) {
    shared = std::min(shared, key.size());
    shared = static_cast<std::size_t>(
        std::mismatch(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(shared), keys.front().begin()).first -
        key.begin());
  }
  std::vector<std::size_t> order(texts.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&keys, shared](std::size_t a, std::size_t b) {
    const int compared = keys[a].compare(shared, std::string::npos, keys[b], shared, std::string::npos);
    return compared != 0 ? compared < 0 : a < b;
  });

  std::vector<std::size_t> group_of(texts.size());
  std::size_t groups = 0;
  bool ties = false;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const bool same = k > 0 && keys[order[k]] == keys[order[k - 1]];
    ties = ties || same;
    if (!same) ++groups;
    group_of[order[k]] = groups - 1;
  }
  return ties ? order_with_ties(group_of, groups) : order;
}

}  // namespace orvik::platform::win32
