// Thumbnail extraction against a test double of the shell: which sizes are
// asked for and with which flags, when Extract runs, the one CoInitialize
// retry, and that every interface and identifier list obtained is released,
// the last one obtained first, on every path.
#include "platform/win32/shell_thumbnail.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/shell_picture.h"

namespace orvik::platform::win32 {
namespace {

// "+name" when a fake hands out a reference or a list, "-name" when it gets
// it back.
using Log = std::vector<std::string>;

// The length of -1 makes both calls count the terminator: 表 is three bytes in UTF-8, so `length`
// is 4 and the final resize drops the NUL again.
std::string utf8_of(const wchar_t* wide) {
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), length, nullptr, nullptr);
  text.resize(text.size() - 1);
  return text;
}

// One GetLocation call, with the flags as they came in, before the fake adds its own.
struct Attempt {
  LONG width;
  LONG height;
  DWORD flags;
  bool operator==(const Attempt&) const = default;
};

// What the double answers at each step.
struct Script {
  // The defaults describe a shell where every step works, so a case names just the fields that
  // differ. A failing step hands out nothing and logs no "+name".
  HRESULT malloc = S_OK;
  HRESULT desktop = S_OK;
  HRESULT parse_folder = S_OK;
  HRESULT bind = S_OK;
  HRESULT parse_child = S_OK;
  // GetUIObjectOf answers CO_E_NOTINITIALIZED until CoInitialize was called,
  // or always.
  enum class Com { Initialised, AfterCoInitialize, Never } com = Com::Initialised;
  // Looked at only after `com` has let the request through.
  HRESULT extractor = S_OK;
  // Returned after the attempt has been recorded. E_PENDING is a failure code to FAILED(), yet the
  // tests expect Extract to follow it.
  HRESULT location = S_OK;
  // Extract makes a bitmap only for squares or sizes up to this side.
  LONG largest_extracted = std::numeric_limits<LONG>::max();
};

// One record is shared by reference among all the fakes of a shell, so `log` holds their events in
// a single sequence and can show the order of releases across objects. It is declared outside the
// shell and can still be read when the shell is gone.
struct Record {
  Log log;
  std::vector<std::string> parsed_names;
  std::vector<Attempt> attempts;
  int extracts = 0;
  int extractor_requests = 0;
  int co_initializes = 0;
  // Set by a fake that gets an argument it does not expect, and never cleared; the call still goes
  // on, so the rest of the sequence is recorded too.
  bool wrong_arguments = false;
};

// The reference counting every fake shares: the test holds the first
// reference, and the fake logs every one it hands out and gets back.
template <typename Interface>
class Fake : public Interface {
 public:
  Fake(Record& record, std::string name) : record_(record), name_(std::move(name)) {}
  // Refuses every interface, so the code under test can reach the fakes only through the calls
  // that the script controls.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return hand_out(); }
  // Never deletes, since the fakes are members of FakeShell. A reference handed out and given back
  // takes the count from 1 to 2 and back to 1; leaks are found from the log, not from the count.
  ULONG STDMETHODCALLTYPE Release() override {
    record_.log.push_back("-" + name_);
    return --references_;
  }
  // Used by AddRef and by every fake that answers with an interface, so an extra AddRef also shows
  // as another "+name" in the log.
  ULONG hand_out() {
    record_.log.push_back("+" + name_);
    return ++references_;
  }

 protected:
  Record& record_;

 private:
  const std::string name_;
  ULONG references_ = 1;
};

// The fakes tell the two lists apart by address alone and never read their contents. They are
// static objects, so Free must only log them.
ITEMIDLIST folder_id = {};
ITEMIDLIST child_id = {};

class FakeMalloc final : public Fake<IMalloc> {
 public:
  explicit FakeMalloc(Record& record) : Fake(record, "allocator") {}
  void* STDMETHODCALLTYPE Alloc(SIZE_T) override { return nullptr; }
  void* STDMETHODCALLTYPE Realloc(void*, SIZE_T) override { return nullptr; }
  // A block that is neither list is logged under a name that was never handed out, which makes
  // released_newest_first fail.
  void STDMETHODCALLTYPE Free(void* block) override {
    record_.log.push_back(block == &folder_id ? "-folder list" : block == &child_id ? "-child list" : "-unknown list");
  }
  SIZE_T STDMETHODCALLTYPE GetSize(void*) override { return 0; }
  int STDMETHODCALLTYPE DidAlloc(void*) override { return -1; }
  void STDMETHODCALLTYPE HeapMinimize() override {}
};

// Hands out 32-bit bitmaps of the size last located, each pixel holding
// the width in its low bytes.
class FakeExtractor final : public Fake<IExtractImage> {
 public:
  FakeExtractor(Record& record, const Script& script) : Fake(record, "extractor"), script_(script) {}
  HRESULT STDMETHODCALLTYPE GetLocation(LPWSTR buffer, DWORD length, DWORD* priority, const SIZE* size, DWORD depth,
                                        DWORD* flags) override {
    if (buffer == nullptr || length != MAX_PATH || priority != nullptr || depth != 32 || flags == nullptr)
      record_.wrong_arguments = true;
    // Recorded before IEIFLAG_ASPECT is added below, so the first attempt shows the caller's own
    // flags and later ones show whether the addition was carried over.
    record_.attempts.push_back({size->cx, size->cy, *flags});
    // Extract takes no size, so it depends on the one remembered here by the latest GetLocation.
    located_ = *size;
    // A real extractor may add flags; they must reach the next attempt.
    *flags |= IEIFLAG_ASPECT;
    return script_.location;
  }
  HRESULT STDMETHODCALLTYPE Extract(HBITMAP* bitmap) override {
    // Counted before the size check, so refused calls count too: with a limit of 256, the attempts
    // at 512, 512 and 384 fail and the one at 256 succeeds, which makes 4.
    ++record_.extracts;
    *bitmap = nullptr;
    if (located_.cx > script_.largest_extracted || located_.cy > script_.largest_extracted) return E_FAIL;
    BITMAPINFO info = {};
    // A positive height means the bottom row comes first, which does not matter here because all
    // pixels are equal.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), located_.cx, located_.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    *bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // On success the bitmap belongs to the caller; the fake keeps no handle to it.
    if (*bitmap == nullptr) return E_OUTOFMEMORY;
    auto* pixels = static_cast<std::uint32_t*>(bits);
    // A width of 300 is 0x12C, so each pixel becomes 0xFF00012C and the test can tell from the
    // picture which attempt produced it.
    for (LONG i = 0; i < located_.cx * located_.cy; ++i)
      pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(located_.cx);
    return S_OK;
  }

 private:
  const Script& script_;
  SIZE located_ = {};
};

class FakeFolder final : public Fake<IShellFolder> {
 public:
  FakeFolder(Record& record, const Script& script, std::string name) : Fake(record, std::move(name)), script_(script) {}
  // The desktop parses the folder's name, the bound folder the child's.
  HRESULT STDMETHODCALLTYPE ParseDisplayName(HWND window, IBindCtx* context, LPWSTR name, ULONG*,
                                             PIDLIST_RELATIVE* list, ULONG* attributes) override {
    if (window != nullptr || context != nullptr || attributes != nullptr) record_.wrong_arguments = true;
    record_.parsed_names.push_back(utf8_of(name));
    *list = nullptr;
    // One class plays both folders: `bound_` is set only on the desktop, so a null one means that
    // this is the bound folder parsing the child's name.
    const HRESULT answer = bound_ != nullptr ? script_.parse_folder : script_.parse_child;
    if (SUCCEEDED(answer)) {
      *list = bound_ != nullptr ? &folder_id : &child_id;
      record_.log.push_back(bound_ != nullptr ? "+folder list" : "+child list");
    }
    return answer;
  }
  HRESULT STDMETHODCALLTYPE EnumObjects(HWND, SHCONTF, IEnumIDList**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE BindToObject(PCUIDLIST_RELATIVE list, IBindCtx*, REFIID interface_id, void** out) override {
    *out = nullptr;
    // Only the desktop may be bound from, and only with the list it handed out itself.
    if (bound_ == nullptr || list != &folder_id || interface_id != IID_IShellFolder) record_.wrong_arguments = true;
    if (FAILED(script_.bind) || bound_ == nullptr) return script_.bind;
    bound_->hand_out();
    *out = static_cast<IShellFolder*>(bound_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE BindToStorage(PCUIDLIST_RELATIVE, IBindCtx*, REFIID, void**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CompareIDs(LPARAM, PCUIDLIST_RELATIVE, PCUIDLIST_RELATIVE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateViewObject(HWND, REFIID, void**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAttributesOf(UINT, PCUITEMID_CHILD_ARRAY, SFGAOF*) override { return E_NOTIMPL; }
  // Answers in stages: the COM state first, then the scripted result, then the extractor. The
  // request is counted before any of them, so one that is turned away for want of CoInitialize
  // still shows.
  HRESULT STDMETHODCALLTYPE GetUIObjectOf(HWND window, UINT count, PCUITEMID_CHILD_ARRAY children, REFIID interface_id,
                                          UINT*, void** out) override {
    *out = nullptr;
    ++record_.extractor_requests;
    if (window != nullptr || count != 1 || children[0] != &child_id || interface_id != IID_IExtractImage)
      record_.wrong_arguments = true;
    // Worked out afresh on each call, so under AfterCoInitialize the first request fails and the
    // one made after co_initialize succeeds, giving two requests in all.
    const bool initialised = script_.com == Script::Com::Initialised ||
                             (script_.com == Script::Com::AfterCoInitialize && record_.co_initializes > 0);
    if (!initialised) return CO_E_NOTINITIALIZED;
    if (FAILED(script_.extractor) || extractor_ == nullptr) return script_.extractor;
    extractor_->hand_out();
    *out = static_cast<IExtractImage*>(extractor_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDisplayNameOf(PCUITEMID_CHILD, SHGDNF, STRRET*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetNameOf(HWND, PCUITEMID_CHILD, LPCWSTR, SHGDNF, PITEMID_CHILD*) override {
    return E_NOTIMPL;
  }

  // The desktop binds to `folder`; a bound folder hands out `extractor`.
  FakeFolder* bound_ = nullptr;
  // Neither pointer is owned, and a stored pointer is not a counted reference; hand_out runs only
  // when the interface is given to the caller.
  FakeExtractor* extractor_ = nullptr;

 private:
  const Script& script_;
};

// Owns one fake of each kind and starts the chain: the allocator and the desktop come from here,
// the desktop binds to the folder, and the folder gives the extractor. The script and the record
// are held by reference and must outlive it.
class FakeShell final : public ShellEntryPoints {
 public:
  FakeShell(Record& record, const Script& script)
      : record_(record),
        script_(script),
        allocator_(record),
        desktop_(record, script, "desktop"),
        folder_(record, script, "folder"),
        extractor_(record, script) {
    // These links give the two folders their roles; without the first, the desktop would answer as
    // the bound folder.
    desktop_.bound_ = &folder_;
    folder_.extractor_ = &extractor_;
  }
  HRESULT get_malloc(IMalloc** out) override {
    *out = nullptr;
    if (FAILED(script_.malloc)) return script_.malloc;
    allocator_.hand_out();
    *out = &allocator_;
    return S_OK;
  }
  HRESULT get_desktop_folder(IShellFolder** out) override {
    *out = nullptr;
    if (FAILED(script_.desktop)) return script_.desktop;
    desktop_.hand_out();
    *out = &desktop_;
    return S_OK;
  }
  // Succeeds even when the script says Never, so that case shows that a successful CoInitialize
  // leads to one more request and no further ones.
  HRESULT co_initialize() override {
    ++record_.co_initializes;
    return S_OK;
  }

 private:
  Record& record_;
  const Script& script_;
  FakeMalloc allocator_;
  FakeFolder desktop_;
  FakeFolder folder_;
  FakeExtractor extractor_;
};

// Every "-name" gives back the newest "+name" still out, and nothing is
// still out at the end.
::testing::AssertionResult released_newest_first(const Log& log) {
  // Used as a stack: "+a", "+b", "-b", "-a" empties it and passes, while "-a" straight after "+b"
  // fails because b is on top.
  std::vector<std::string> out;
  for (const std::string& event : log) {
    if (event[0] == '+') {
      out.push_back(event.substr(1));
    } else if (out.empty() || out.back() != event.substr(1)) {
      return ::testing::AssertionFailure()
             << event << " while " << (out.empty() ? "nothing" : out.back()) << " was the newest out";
    } else {
      out.pop_back();
    }
  }
  // Anything left on the stack was handed out and not released; the newest such name is reported.
  if (!out.empty()) return ::testing::AssertionFailure() << out.back() << " was never given back";
  return ::testing::AssertionSuccess();
}

// Keeps the order and any repeats, so comparing the result also catches a step taken twice or out
// of turn.
std::vector<std::string> obtained(const Log& log) {
  std::vector<std::string> names;
  for (const std::string& event : log)
    if (event[0] == '+') names.push_back(event);
  return names;
}

constexpr DWORD kScreen = IEIFLAG_SCREEN;
// What every attempt after the first must pass: the fake adds the aspect flag to the caller's
// variable, and the same variable has to go into the next call.
constexpr DWORD kCarried = IEIFLAG_SCREEN | IEIFLAG_ASPECT;
// In the order they are obtained. Cases that stop early expect a leading part of this list.
const std::vector<std::string> kEverything = {"+allocator", "+desktop",    "+folder list",
                                              "+folder",    "+child list", "+extractor"};
// The asked size, then every size of the ladder.
const std::vector<Attempt> kEveryAttempt = {
    {300, 200, kScreen},  {512, 512, kCarried}, {384, 384, kCarried}, {256, 256, kCarried}, {192, 192, kCarried},
    {128, 128, kCarried}, {96, 96, kCarried},   {64, 64, kCarried},   {48, 48, kCarried},   {32, 32, kCarried}};

// Each case scripts one shell, makes one extraction and compares everything recorded with what is
// expected, so an extra call fails the test as surely as a missing one.
TEST(ShellThumbnail, AsksDownTheLadderAndReleasesEverythingNewestFirst) {
  struct Case {
    const char* what;
    Script script;
    Size request;
    std::vector<std::string> obtained;
    // The asked size is tried first and the ladder then starts from its top, even if that repeats
    // the size: a request for 512 × 512 tries 512 twice, the second time with the carried flags.
    std::vector<Attempt> attempts;
    int extracts;
    // Stays at 1 however many sizes are tried, because one extractor serves the whole ladder; only
    // the retry after CoInitialize makes it 2.
    int extractor_requests;
    int co_initializes;
    LONG width;  // of the picture answered; 0 for none
  } const cases[] = {
      {"the asked size succeeds at once", {}, {300, 200}, kEverything, {{300, 200, kScreen}}, 1, 1, 0, 300},
      {"fails at 512, succeeds at 256",
       {.largest_extracted = 256},
       {512, 512},
       kEverything,
       {{512, 512, kScreen}, {512, 512, kCarried}, {384, 384, kCarried}, {256, 256, kCarried}},
       4,
       1,
       0,
       256},
      {"a location answered E_PENDING is extracted",
       {.location = E_PENDING},
       {300, 200},
       kEverything,
       {{300, 200, kScreen}},
       1,
       1,
       0,
       300},
      {"a location that fails is never extracted",
       {.location = E_FAIL},
       {300, 200},
       kEverything,
       kEveryAttempt,
       0,
       1,
       0,
       0},
      {"fails at every size", {.largest_extracted = 0}, {300, 200}, kEverything, kEveryAttempt, 10, 1, 0, 0},
      {"asks for CoInitialize first",
       {.com = Script::Com::AfterCoInitialize},
       {300, 200},
       kEverything,
       {{300, 200, kScreen}},
       1,
       2,
       1,
       300},
      {"asks once more only",
       {.com = Script::Com::Never},
       {300, 200},
       {kEverything.begin(), kEverything.end() - 1},
       {},
       0,
       2,
       1,
       0},
      {"no extractor for the item",
       {.extractor = E_NOINTERFACE},
       {300, 200},
       {kEverything.begin(), kEverything.end() - 1},
       {},
       0,
       1,
       0,
       0},
      {"no allocator", {.malloc = E_FAIL}, {300, 200}, {}, {}, 0, 0, 0, 0},
      {"no desktop folder", {.desktop = E_FAIL}, {300, 200}, {"+allocator"}, {}, 0, 0, 0, 0},
      {"the folder does not parse",
       {.parse_folder = E_INVALIDARG},
       {300, 200},
       {"+allocator", "+desktop"},
       {},
       0,
       0,
       0,
       0},
      {"the folder does not bind",
       {.bind = E_FAIL},
       {300, 200},
       {"+allocator", "+desktop", "+folder list"},
       {},
       0,
       0,
       0,
       0},
      {"the child does not parse",
       {.parse_child = E_INVALIDARG},
       {300, 200},
       {"+allocator", "+desktop", "+folder list", "+folder"},
       {},
       0,
       0,
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Record record;
    std::unique_ptr<DibSection> picture;
    {
      FakeShell shell(record, c.script);
      // The picture is kept outside the shell's scope, so the checks below read it after every
      // fake is gone.
      picture = extract_thumbnail(shell, "C:\\photos\\a.jpg", c.request);
      EXPECT_TRUE(released_newest_first(record.log));
    }
    EXPECT_EQ(obtained(record.log), c.obtained);
    EXPECT_EQ(record.attempts, c.attempts);
    EXPECT_EQ(record.extracts, c.extracts);
    EXPECT_EQ(record.extractor_requests, c.extractor_requests);
    EXPECT_EQ(record.co_initializes, c.co_initializes);
    EXPECT_FALSE(record.wrong_arguments);
    if (c.width == 0) {
      EXPECT_EQ(picture, nullptr);
      continue;
    }
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size().width, c.width);
    // Reading the pixel as well as the size shows that the bits came along: a width of 256 must
    // give 0xFF000100.
    std::uint32_t first_pixel = 0;
    std::memcpy(&first_pixel, picture->bits(), sizeof first_pixel);
    EXPECT_EQ(first_pixel, 0xFF000000u | static_cast<std::uint32_t>(c.width));
  }
}

// Looks only at the names that reach ParseDisplayName, so the picture is dropped. The paths are
// Shift-JIS bytes, which relies on the suite's ANSI code page.
TEST(ShellThumbnail, GivesTheShellTheFolderAndTheNameInUtf16FromShiftJis) {
  struct Case {
    std::string path;
    // A backslash wins over a slash wherever it stands: "C:/a\b/c.png" splits after "C:/a", and
    // slashes separate only when there is no backslash. A bare name gets "\" as its folder.
    std::vector<std::string> names;  // the folder's, then the child's, in UTF-8
  } const cases[] = {
      // The trail byte of 表 is 0x5C, which is no separator.
      {"C:\\\x95\x5c\\a.jpg", {"C:\\表", "a.jpg"}},
      {"C:\\\x8e\xca\x90\x5e\\\x95\x5c", {"C:\\写真", "表"}},
      {"C:/dir/x.png", {"C:/dir", "x.png"}},
      {"C:/a\\b/c.png", {"C:/a", "b/c.png"}},
      {"x.png", {"\\", "x.png"}},
      // Longer than the shell's 260 characters: nothing is parsed.
      {"C:\\" + std::string(300, 'd') + "\\x.png", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Record record;
    {
      // Declared before the shell, whose fakes keep a reference to it. With every step succeeding,
      // both the folder's and the child's name get parsed.
      const Script script;
      FakeShell shell(record, script);
      extract_thumbnail(shell, c.path, {512, 512});
    }
    EXPECT_EQ(record.parsed_names, c.names);
    // Holds for the overlong path too: whatever was obtained before giving up must still be
    // returned.
    EXPECT_TRUE(released_newest_first(record.log));
  }
}

}  // namespace
}  // namespace orvik::platform::win32
