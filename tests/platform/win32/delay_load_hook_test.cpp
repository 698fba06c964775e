// The delay loader's hook takes the delayed system DLLs from the system
// folder alone, and leaves every other step of the loading to the loader.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it builds on.
#include <delayimp.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>

namespace {

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string folder_of(const std::string& file) { return file.substr(0, file.find_last_of("\\/")); }

std::string module_file(HMODULE module) {
  char name[MAX_PATH] = {};
  return std::string(name, ::GetModuleFileNameA(module, name, MAX_PATH));
}

std::string system_folder() {
  char name[MAX_PATH] = {};
  return std::string(name, ::GetSystemDirectoryA(name, MAX_PATH));
}

FARPROC notify(unsigned notification, const char* dll) {
  DelayLoadInfo info{};
  info.cb = sizeof info;
  info.szDll = dll;
  return __pfnDliNotifyHook2(notification, &info);
}

// A file that is no DLL, named like one, beside the test program: where the
// loader's usual search starts.
class PlantedDll {
 public:
  explicit PlantedDll(const std::string& name) : path_(folder_of(module_file(nullptr)) + "\\" + name) {
    std::ofstream(path_, std::ios::binary) << "not a program";
  }
  ~PlantedDll() { ::DeleteFileA(path_.c_str()); }
  PlantedDll(const PlantedDll&) = delete;
  PlantedDll& operator=(const PlantedDll&) = delete;

 private:
  std::string path_;
};

TEST(DelayLoadHook, SystemDllsComeFromTheSystemFolder) {
  ASSERT_NE(__pfnDliNotifyHook2, nullptr);
  for (const char* dll : {"msimg32.dll", "VERSION.dll"}) {
    SCOPED_TRACE(dll);
    const auto module = reinterpret_cast<HMODULE>(notify(dliNotePreLoadLibrary, dll));
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(lower(folder_of(module_file(module))), lower(system_folder()));
  }
}

TEST(DelayLoadHook, TheProgramsFolderIsNotSearched) {
  const char* name = "orvik_planted_probe.dll";
  const PlantedDll planted(name);
  ::SetLastError(0);
  EXPECT_EQ(notify(dliNotePreLoadLibrary, name), nullptr);
  // Not found at all, rather than found beside the program and refused.
  EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST(DelayLoadHook, OtherStepsAreLeftToTheLoader) {
  for (const unsigned notification : {dliStartProcessing, dliNotePreGetProcAddress, dliFailLoadLib, dliFailGetProc,
                                      dliNoteEndProcessing}) {
    SCOPED_TRACE(notification);
    EXPECT_EQ(notify(notification, "msimg32.dll"), nullptr);
  }
}

}  // namespace
