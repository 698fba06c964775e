// The COM objects a drag hands to the system: reference counts that end at
// zero with the object deleted exactly once, QueryInterface by COM's rules,
// the data object's CF_HDROP copies and the drop source's rules.
#include <gtest/gtest.h>

#include <ole2.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/com_object.h"
#include "platform/win32/drop_files_global.h"
#include "platform/win32/files_data_object.h"
#include "platform/win32/files_drop_source.h"
#include "platform/win32/list_drop_target.h"
#include "platform/winres/drop_files_block.h"

namespace orvik::platform::win32 {
namespace {

// Counts its own destruction.
class CountedObject final : public ComObject<CountedObject, IDropSource, IDropTarget> {
 public:
  explicit CountedObject(int& destroyed) : destroyed_(destroyed) {}
  ~CountedObject() override { ++destroyed_; }
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject*, DWORD, POINTL, DWORD*) override { return S_OK; }

 private:
  int& destroyed_;
};

TEST(DragComObjects, LastReleaseDeletesOnceThroughAnyInterface) {
  int destroyed = 0;
  auto owned = make_com_object<IDropSource, CountedObject>(destroyed);
  IDropSource* raw = owned.get();
  EXPECT_EQ(raw->AddRef(), 2u);
  IDropTarget* target = nullptr;
  ASSERT_EQ(raw->QueryInterface(__uuidof(IDropTarget), reinterpret_cast<void**>(&target)), S_OK);
  EXPECT_EQ(target->AddRef(), 4u);
  EXPECT_EQ(target->Release(), 3u);
  owned.reset();
  EXPECT_EQ(raw->Release(), 1u);
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(target->Release(), 0u);
  EXPECT_EQ(destroyed, 1);
}

// Every object answers IUnknown and its own interface, each adding a
// reference, with one identity; anything else is refused with a null out.
template <typename Interface>
void expect_com_rules(const ComPtr<Interface>& object, const IID& foreign) {
  IUnknown* first = nullptr;
  IUnknown* second = nullptr;
  Interface* own = nullptr;
  void* refused = reinterpret_cast<void*>(1);
  ASSERT_EQ(object->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&first)), S_OK);
  ASSERT_EQ(object->QueryInterface(__uuidof(Interface), reinterpret_cast<void**>(&own)), S_OK);
  ASSERT_EQ(own->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&second)), S_OK);
  EXPECT_EQ(first, second);
  EXPECT_EQ(object->QueryInterface(foreign, &refused), E_NOINTERFACE);
  EXPECT_EQ(refused, nullptr);
  EXPECT_EQ(object->QueryInterface(__uuidof(IUnknown), nullptr), E_POINTER);
  // One reference held by `object`, three taken above.
  EXPECT_EQ(object->AddRef(), 5u);
  EXPECT_EQ(first->Release(), 4u);
  EXPECT_EQ(second->Release(), 3u);
  EXPECT_EQ(own->Release(), 2u);
  EXPECT_EQ(object->Release(), 1u);
}

TEST(DragComObjects, EachObjectFollowsQueryInterfaceRules) {
  {
    SCOPED_TRACE("data object");
    expect_com_rules(make_com_object<IDataObject, FilesDataObject>(MakeDropFilesBlock({"C:\\a.txt"})),
                     __uuidof(IDropSource));
  }
  {
    SCOPED_TRACE("drop source");
    expect_com_rules(make_com_object<IDropSource, FilesDropSource>([] { return true; }), __uuidof(IDataObject));
  }
  {
    SCOPED_TRACE("drop target");
    expect_com_rules(make_com_object<IDropTarget, ListDropTarget>(nullptr), __uuidof(IDropSource));
  }
}

std::vector<std::string> names_in(HGLOBAL block) {
  const auto names = read_drop_files_global(block);
  return names ? names->ansi : std::vector<std::string>{"(no block)"};
}

TEST(DragComObjects, DataObjectGivesAFreshCopyOfTheBlockPerGetData) {
  const std::vector<std::string> paths = {"C:\\a.txt", "C:\\\x95\x5C dir\\"};
  auto data = make_com_object<IDataObject, FilesDataObject>(MakeDropFilesBlock(paths));
  FORMATETC format = dropped_files_format();
  ASSERT_EQ(data->QueryGetData(&format), S_OK);
  STGMEDIUM first{};
  STGMEDIUM second{};
  ASSERT_EQ(data->GetData(&format, &first), S_OK);
  ASSERT_EQ(data->GetData(&format, &second), S_OK);
  EXPECT_EQ(first.tymed, static_cast<DWORD>(TYMED_HGLOBAL));
  EXPECT_EQ(first.pUnkForRelease, nullptr);
  EXPECT_NE(first.hGlobal, second.hGlobal);
  EXPECT_EQ(names_in(first.hGlobal), paths);
  // The receiver frees its copy; the next one is still whole.
  ::ReleaseStgMedium(&first);
  EXPECT_EQ(names_in(second.hGlobal), paths);
  EXPECT_EQ(::GlobalSize(second.hGlobal), winres::build_drop_files_block(paths).size());
  ::ReleaseStgMedium(&second);
}

TEST(DragComObjects, DataObjectOffersOnlyFilesInGlobalMemory) {
  auto data = make_com_object<IDataObject, FilesDataObject>(MakeDropFilesBlock({"C:\\a"}));
  const struct {
    const char* what;
    FORMATETC format;
  } refused[] = {
      {"text", {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}},
      {"files in a stream", {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM}},
      {"files as an icon", {CF_HDROP, nullptr, DVASPECT_ICON, -1, TYMED_HGLOBAL}},
  };
  for (auto c : refused) {
    SCOPED_TRACE(c.what);
    STGMEDIUM medium{};
    EXPECT_EQ(data->QueryGetData(&c.format), DV_E_FORMATETC);
    EXPECT_EQ(data->GetData(&c.format, &medium), DV_E_FORMATETC);
    EXPECT_EQ(medium.hGlobal, nullptr);
  }
  ComPtr<IEnumFORMATETC> formats;
  ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, formats.put()), S_OK);
  FORMATETC listed[2]{};
  ULONG count = 0;
  formats->Next(2, listed, &count);
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(listed[0].cfFormat, CF_HDROP);
  EXPECT_EQ(listed[0].tymed, static_cast<DWORD>(TYMED_HGLOBAL));
}

bool button_now = true;

TEST(DragComObjects, DropSourceCancelsOnEscapeAndDropsWhenThePrimaryButtonIsUp) {
  auto source = make_com_object<IDropSource, FilesDropSource>([] { return button_now; });
  const struct {
    const char* what;
    BOOL escape;
    DWORD keys;
    bool down_now;
    HRESULT answer;
  } cases[] = {
      {"button held", FALSE, MK_LBUTTON, true, S_OK},
      {"button held with Shift", FALSE, MK_LBUTTON | MK_SHIFT, true, S_OK},
      {"button let go", FALSE, 0, false, DRAGDROP_S_DROP},
      {"let go while another button is down", FALSE, MK_RBUTTON, false, DRAGDROP_S_DROP},
      {"let go, the loop not told yet", FALSE, MK_LBUTTON, false, DRAGDROP_S_DROP},
      {"Escape with the button held", TRUE, MK_LBUTTON, true, DRAGDROP_S_CANCEL},
      {"Escape as the button goes up", TRUE, 0, false, DRAGDROP_S_CANCEL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    button_now = c.down_now;
    EXPECT_EQ(source->QueryContinueDrag(c.escape, c.keys), c.answer);
  }
  EXPECT_EQ(source->GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
}

}  // namespace
}  // namespace orvik::platform::win32
