// The data object a drag out offers: the dropped-files block as CF_HDROP in
// global memory, a fresh copy for every GetData, since the receiver owns
// and frees what it gets.
#pragma once

#include <objidl.h>
#include <windows.h>

#include "platform/win32/com_object.h"
#include "platform/win32/global_memory.h"

namespace orvik::platform::win32 {

class FilesDataObject final : public ComObject<FilesDataObject, IDataObject> {
 public:
  explicit FilesDataObject(OwnedGlobal block);

  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) override;
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) override;
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD connection) override;
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** advises) override;

 private:
  OwnedGlobal block_;
};

// What a drop target asks for: CF_HDROP in global memory.
FORMATETC dropped_files_format();

}  // namespace orvik::platform::win32
