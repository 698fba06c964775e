// Windows (and Wine): the real orvik.exe started on a folder of pictures,
// icons and a folder, its dialog found among the desktop's windows, its
// client area captured from the screen and its controls measured.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "e2e/startup_screen.h"
#include "support/environment_scope.h"
#include "support/temp_folder.h"

namespace orvik::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kSquare = 20;
// Ids for GetDlgItem. start_and_close reads the lists in this order, so index 0 is the plain list
// in Shown::lists.
constexpr int kPlainList = 1000;
constexpr int kItemList = 1001;
constexpr int kDropList = 1002;

// Owns one kernel handle and closes it unless it is null. CreateFile reports failure as
// INVALID_HANDLE_VALUE, not null, so code that holds a file handle here compares with that value.
class Handle {
 public:
  explicit Handle(HANDLE handle = nullptr) : handle_(handle) {}
  ~Handle() {
    if (handle_ != nullptr) ::CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

struct WindowSearch {
  DWORD process = 0;
  HWND found = nullptr;
};

// Called by EnumWindows for one top-level window after another. FALSE ends the enumeration at the
// first match, TRUE goes on; the result travels back through the WindowSearch behind the LPARAM.
BOOL CALLBACK take_dialog(HWND window, LPARAM search_address) {
  auto* search = reinterpret_cast<WindowSearch*>(search_address);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  char title[64] = {};
  ::GetWindowTextA(window, title, sizeof title);
  if (owner != search->process || !::IsWindowVisible(window) || std::string(title) != "test ListBox click") {
    return TRUE;
  }
  search->found = window;
  return FALSE;
}

// Looks every 10 ms and at least once, even with a limit of 0. The search starts afresh each
// round, as the dialog may not exist or be visible yet.
HWND wait_for_dialog(DWORD process, int limit_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
  do {
    WindowSearch search{process, nullptr};
    ::EnumWindows(take_dialog, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr) return search.found;
    ::Sleep(10);
  } while (std::chrono::steady_clock::now() < deadline);
  return nullptr;
}

struct ScreenDC {
  ScreenDC() : dc(::GetDC(nullptr)) {}
  ~ScreenDC() { ::ReleaseDC(nullptr, dc); }
  ScreenDC(const ScreenDC&) = delete;
  ScreenDC& operator=(const ScreenDC&) = delete;
  HDC dc;
};

struct MemoryDC {
  explicit MemoryDC(HDC like) : dc(::CreateCompatibleDC(like)) {}
  ~MemoryDC() { ::DeleteDC(dc); }
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;
  HDC dc;
};

// GDI does not delete a bitmap that is still selected into a DC, so capture_client selects the
// previous object back before this destructor runs.
struct Bitmap {
  explicit Bitmap(HBITMAP handle) : bitmap(handle) {}
  ~Bitmap() { ::DeleteObject(bitmap); }
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
  HBITMAP bitmap;
};

// The client area as the screen shows it: the dialog is in front on the
// test display, which nothing else uses while this suite runs.
std::optional<Screenshot> capture_client(HWND dialog) {
  RECT client{};
  ::GetClientRect(dialog, &client);
  POINT origin{0, 0};
  ::ClientToScreen(dialog, &origin);
  Screenshot shot;
  // A client rectangle starts at 0,0, so right and bottom are its width and height.
  shot.width = client.right;
  shot.height = client.bottom;
  if (shot.width <= 0 || shot.height <= 0) return std::nullopt;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = shot.width;
  // A negative height makes the rows run from top to bottom, so the first pixel in memory is the
  // top left one. A positive height would give the picture upside down.
  info.bmiHeader.biHeight = -shot.height;
  info.bmiHeader.biPlanes = 1;
  // At 32 bits a pixel the rows need no padding, so the whole picture can be copied as one run of
  // width * height values.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const ScreenDC screen;
  const MemoryDC memory(screen.dc);
  void* bits = nullptr;
  const Bitmap bitmap(::CreateDIBSection(screen.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (bitmap.bitmap == nullptr) return std::nullopt;
  const HGDIOBJ previous = ::SelectObject(memory.dc, bitmap.bitmap);
  // GDI may batch its drawing, so GdiFlush has to come before the bitmap's memory is read directly
  // below.
  const bool copied = ::BitBlt(memory.dc, 0, 0, shot.width, shot.height, screen.dc, origin.x, origin.y, SRCCOPY);
  ::GdiFlush();
  ::SelectObject(memory.dc, previous);
  if (!copied) return std::nullopt;
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  // `bits` belongs to the bitmap and goes with it, so the pixels are copied out here. The cast
  // comes first so that the product is computed in size_t, not int.
  shot.pixels.assign(pixels, pixels + static_cast<std::size_t>(shot.width) * shot.height);
  // The top byte of a BI_RGB pixel carries no colour. Clearing it lets two pixels be compared as
  // plain numbers.
  for (std::uint32_t& pixel : shot.pixels) pixel &= 0xFFFFFFu;
  return shot;
}

// Returns once the picture has stayed the same for `settle_ms`; each change starts that time
// again. With 500, a last change seen at 300 ms means a return at about 800 ms at the earliest. At
// the deadline the latest picture is returned although it may not have settled. Only a failed
// first capture gives nothing; a later failure gives the last good picture.
std::optional<Screenshot> capture_settled(HWND dialog, int settle_ms, int limit_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
  std::optional<Screenshot> last = capture_client(dialog);
  auto same_since = std::chrono::steady_clock::now();
  while (last && std::chrono::steady_clock::now() < deadline) {
    ::Sleep(20);
    std::optional<Screenshot> now = capture_client(dialog);
    if (!now) return last;
    if (now->pixels != last->pixels) {
      last = std::move(now);
      same_since = std::chrono::steady_clock::now();
    } else if (std::chrono::steady_clock::now() - same_since >= std::chrono::milliseconds(settle_ms)) {
      return last;
    }
  }
  return last;
}

// A control's rectangle in the dialog's client area, as pixel spans.
Box control_box(HWND dialog, int id) {
  // GetWindowRect answers in screen coordinates. MapWindowPoints then treats the RECT as two
  // points and moves both into the dialog's client area. Right and bottom are exclusive, so the
  // spans end one past the last pixel.
  RECT rect{};
  ::GetWindowRect(::GetDlgItem(dialog, id), &rect);
  ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return {{rect.left, rect.right}, {rect.top, rect.bottom}};
}

// What one run showed. `lists` is empty without a capture and has three entries with one.
// `exit_code` stays empty when the program did not start or had to be terminated.
struct Shown {
  bool shown = false;
  std::optional<Screenshot> shot;
  std::vector<ListReading> lists;  // plain, item, drop
  std::optional<DWORD> exit_code;
};

// Starts the program with TMP and TEMP (what GetTempPathA asks) in a
// folder of the test's own, looks at its dialog and closes it.
Shown start_and_close(const std::string& program, const std::string& temp) {
  Shown outcome;
  // CreateProcessA gets no environment block below, so the child inherits this process's
  // variables; they must be set before that call.
  const EnvironmentScope private_temp({{"TMP", temp}, {"TEMP", temp}});
  // The quotes keep a path with spaces together as one argument. The string is not const because
  // CreateProcessA takes a writable command line.
  std::string command = "\"" + program + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!::CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
    return outcome;
  }
  const Handle process(started.hProcess);
  const Handle thread(started.hThread);
  const HWND dialog = wait_for_dialog(started.dwProcessId, 60000);
  outcome.shown = dialog != nullptr;
  if (dialog != nullptr) {
    outcome.shot = capture_settled(dialog, 500, 15000);
    if (outcome.shot) {
      for (const int id : {kPlainList, kItemList, kDropList}) {
        outcome.lists.push_back(read_list(*outcome.shot, control_box(dialog, id), kSquare));
      }
    }
    ::PostMessageA(dialog, WM_CLOSE, 0, 0);
  }
  // PostMessage does not wait for the dialog to close, so the process gets 15 seconds to end. A
  // process whose dialog never came also arrives here. After a forced end the function returns
  // without an exit code, so the 1 given to TerminateProcess is not taken for the program's own.
  if (::WaitForSingleObject(process.get(), 15000) != WAIT_OBJECT_0) {
    ::TerminateProcess(process.get(), 1);
    ::WaitForSingleObject(process.get(), 5000);
    return outcome;
  }
  DWORD code = 0;
  if (::GetExitCodeProcess(process.get(), &code)) outcome.exit_code = code;
  return outcome;
}

// Two marks are equal only when all three fields agree. A file replaced by one of the same size
// and time can still differ in `index`.
struct FileMark {
  std::int64_t written = 0;
  std::uint64_t index = 0;  // the file system's identity of the file
  std::int64_t size = 0;
  bool operator==(const FileMark&) const = default;
};

FileMark mark_of(const fs::path& path) {
  FileMark mark;
  // An access of 0 is enough to ask for a file's attributes, and full sharing keeps this from
  // getting in the way of others that have it open. A file that cannot be opened or queried gives
  // the all-zero mark.
  const Handle file(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (file.get() == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(file.get(), &info)) return mark;
  // Joins the two 32-bit halves: high 1 and low 5 give 4294967301.
  mark.written = (static_cast<std::int64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime;
  mark.index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  mark.size = (static_cast<std::int64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  return mark;
}

// The cache's files (folders left out) by path below `root`.
std::map<std::string, FileMark> cache_files(const std::string& root) {
  std::map<std::string, FileMark> marks;
  std::error_code error;
  // With the error_code forms a missing root or a failed step ends the loop instead of throwing,
  // so a cache that does not exist gives an empty map.
  for (auto it = fs::recursive_directory_iterator(root, error); it != fs::recursive_directory_iterator();
       it.increment(error)) {
    if (it->is_regular_file(error)) marks[fs::relative(it->path(), root).string()] = mark_of(it->path());
  }
  return marks;
}

// File names created, renamed, removed or written in one folder while the
// object lives, as the file system reports them. A re-rendering shows here
// even where it leaves the old file in place (a rename that does not
// replace): its temporary file comes and goes. Folders made and removed
// are not reported. One folder each: Wine does not report the changes
// below the folder watched.
class FileChanges {
 public:
  explicit FileChanges(const std::string& folder)
      : folder_(::CreateFileA(folder.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr)),
        event_(::CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
    // arm() runs only when both handles are good, and needs the members below to be initialised,
    // which they are by the time the constructor's body starts.
    watching_ = folder_.get() != INVALID_HANDLE_VALUE && event_.get() != nullptr && arm();
  }
  // While a request is pending the system may still write to `overlapped_` and `buffer_`. It is
  // cancelled and then waited for, so that neither is freed too early. CancelIo reaches only
  // requests of the calling thread, so the object must be destroyed on the thread that last armed
  // it.
  ~FileChanges() {
    if (!pending_) return;
    ::CancelIo(folder_.get());
    DWORD ignored = 0;
    ::GetOverlappedResult(folder_.get(), &overlapped_, &ignored, TRUE);
  }
  FileChanges(const FileChanges&) = delete;
  FileChanges& operator=(const FileChanges&) = delete;

  bool watching() const { return watching_; }

  // What was reported so far; "(lost)" when the reports overflowed.
  std::vector<std::string> take() {
    std::vector<std::string> names;
    DWORD bytes = 0;
    // Each round waits up to 200 ms for another report, so the call returns after the first quiet
    // 200 ms.
    while (pending_ && ::WaitForSingleObject(event_.get(), 200) == WAIT_OBJECT_0) {
      pending_ = false;
      if (!::GetOverlappedResult(folder_.get(), &overlapped_, &bytes, FALSE)) break;
      // A completed request with no bytes means that the changes did not fit. The entry keeps the
      // result from looking like "nothing changed".
      if (bytes == 0) names.push_back("(lost)");
      // The records form a chain: NextEntryOffset counts from the current record, and 0 marks the
      // last. With 40 in the first, the second is read at offset 40.
      for (DWORD offset = 0; bytes > 0;) {
        const auto* entry = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(buffer_ + offset);
        // FileNameLength is in bytes and the name has no terminator: 24 bytes are 12 characters.
        const std::wstring name(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
        names.push_back(fs::path(name).string());
        if (entry->NextEntryOffset == 0) break;
        offset += entry->NextEntryOffset;
      }
      // One request delivers one batch, so a new one is needed for later changes. It reuses
      // `buffer_`, so the names must have been copied out by now.
      if (!arm()) break;
    }
    return names;
  }

 private:
  // The event is a manual-reset one and would stay signalled from the previous batch without the
  // reset. The FALSE leaves out subfolders.
  bool arm() {
    ::ResetEvent(event_.get());
    overlapped_ = {};
    overlapped_.hEvent = event_.get();
    pending_ = ::ReadDirectoryChangesW(folder_.get(), buffer_, sizeof buffer_, FALSE,
                                       FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE |
                                           FILE_NOTIFY_CHANGE_SIZE,
                                       nullptr, &overlapped_, nullptr) != 0;
    return pending_;
  }

  Handle folder_;
  Handle event_;
  OVERLAPPED overlapped_{};
  // ReadDirectoryChangesW requires a buffer aligned to a DWORD.
  alignas(DWORD) BYTE buffer_[64 * 1024];
  bool pending_ = false;
  bool watching_ = false;
};

// Each test works in folders of its own. `temp_` stays the same for all starts within a test, so a
// second start meets the cache left by the first.
class StartedOnSamples : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = work_.make_folder("shown");
    fs::copy(ORVIK_SAMPLES, folder_, fs::copy_options::recursive);
    std::error_code ignored;
    fs::remove(folder_ + "\\README.md", ignored);
    program_ = folder_ + "\\orvik.exe";
    fs::copy_file(ORVIK_PROGRAM, program_);
    temp_ = work_.make_folder("temp");
  }

  // Uses EXPECT because ASSERT cannot be used in a function that returns a value; callers get the
  // outcome even after a failure.
  Shown start() {
    Shown outcome = start_and_close(program_, temp_);
    EXPECT_TRUE(outcome.shown);
    EXPECT_EQ(outcome.exit_code, std::optional<DWORD>(0));
    return outcome;
  }

  TempFolder work_;
  std::string folder_;
  std::string program_;
  std::string temp_;
};

void expect_filled_to_the_bottom(const Shown& shown) {
  ASSERT_TRUE(shown.shot);
  ASSERT_EQ(shown.lists.size(), 3u);
  const char* names[] = {"plain list", "item list", "drop list"};
  const Screenshot& shot = *shown.shot;
  // The dialog's own colour, taken halfway between the first two lists at half height: with one
  // ending at 200 and the next beginning at 210, x is 205. This relies on a gap between them.
  const std::uint32_t face = shot.at((shown.lists[0].box.x.end + shown.lists[1].box.x.begin) / 2, shot.height / 2);
  for (std::size_t i = 0; i < shown.lists.size(); ++i) {
    const ListReading& list = shown.lists[i];
    SCOPED_TRACE(std::string(names[i]) + ": " + describe(list));
    EXPECT_EQ(list.box.y.end, shot.height) << "the list ends above the client area's bottom edge";
    // Its frame, not the dialog's face, is what the last row shows there.
    EXPECT_NE(shot.at((list.box.x.begin + list.box.x.end) / 2, shot.height - 1), face);
    EXPECT_GT(list.label_ink, 300) << "labels missing";
    if (i == 0) {
      EXPECT_LT(list.thumbnail_colour, 40) << "the plain list shows text only";
    } else {
      EXPECT_GT(list.thumbnail_colour, 150) << "no coloured thumbnails";
    }
  }
}

TEST_F(StartedOnSamples, BothOwnerDrawnListsShowThumbnailsAndLabelsDownToTheBottomEdge) {
  expect_filled_to_the_bottom(start());
}

TEST_F(StartedOnSamples, ASecondStartRendersNothingAgain) {
  start();
  const std::string cache = temp_ + "\\Cache.tmp";
  const auto rendered = cache_files(cache);
  ASSERT_GE(rendered.size(), 7u) << "the first start left too few thumbnails";
  // Held by pointer because a pending request refers to the object's own buffer, so it must not
  // move when the vector grows.
  std::vector<std::unique_ptr<FileChanges>> changes;
  // The iterator yields only what lies below the cache folder, so the folder itself is put in
  // first.
  std::vector<std::string> folders{cache};
  for (const auto& entry : fs::recursive_directory_iterator(cache)) {
    if (entry.is_directory()) folders.push_back(entry.path().string());
  }
  for (const std::string& folder : folders) {
    // All watches must be running before the second start, or its first changes would be missed.
    changes.push_back(std::make_unique<FileChanges>(folder));
    ASSERT_TRUE(changes.back()->watching()) << folder;
  }
  const Shown second = start();
  expect_filled_to_the_bottom(second);
  EXPECT_EQ(cache_files(cache), rendered);
  for (std::size_t i = 0; i < changes.size(); ++i) {
    EXPECT_EQ(changes[i]->take(), std::vector<std::string>{}) << folders[i];
  }
}

// The edited picture's cache file is written again (under Wine the shell
// draws a JPEG as its type's icon, so only the file shows it); every other
// cache file stays as it was.
TEST_F(StartedOnSamples, AnEditedPictureIsRenderedAgain) {
  start();
  const std::string cache = temp_ + "\\Cache.tmp";
  auto expected = cache_files(cache);
  std::string cached;
  for (const auto& [path, mark] : expected) {
    // The suffix is 14 characters long, and at least one more must precede it.
    if (path.size() > 14 && path.compare(path.size() - 14, 14, "clouds.jpg.emf") == 0) cached = path;
  }
  ASSERT_FALSE(cached.empty()) << "the first start left no thumbnail of the JPEG";
  const fs::path picture = folder_ + "\\clouds.jpg";
  {
    // The inner block closes the stream before the time is set; a later write on closing could
    // change that time again.
    std::ofstream edited(picture, std::ios::binary | std::ios::app);
    edited << "data after the picture's end, as an editor may leave";
  }
  // Seconds later than the thumbnail, whatever the file system's resolution.
  fs::last_write_time(picture, fs::file_time_type::clock::now() + std::chrono::seconds(5));
  start();
  const auto now = cache_files(cache);
  // Has to stop the test here, since at() below throws for a missing key.
  ASSERT_EQ(now.count(cached), 1u);
  EXPECT_FALSE(now.at(cached) == expected.at(cached)) << "the cache file was not written again";
  // With the edited picture's entry taken out of both maps, the rest must match exactly, so an
  // added or missing file fails too.
  expected.erase(cached);
  auto others = now;
  others.erase(cached);
  EXPECT_EQ(others, expected);
}

}  // namespace
}  // namespace orvik::testing
