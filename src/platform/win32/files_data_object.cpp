/*
 * Serves a block of dropped file names to OLE receivers in one format, CF_HDROP in global memory.
 * Format queries and data requests pass the same check, so both give the same answer about a
 * format. Storing data, filling a caller's medium and change notifications are refused.
 */
#include "platform/win32/files_data_object.h"

#include <shlobj.h>

namespace orvik::platform::win32 {
namespace {

// tymed is a set of bits, so a request for TYMED_HGLOBAL together with TYMED_ISTREAM is accepted
// too.
bool offers(const FORMATETC* format) {
  return format != nullptr && format->cfFormat == CF_HDROP && (format->tymed & TYMED_HGLOBAL) != 0 &&
         format->dwAspect == DVASPECT_CONTENT;
}

}  // namespace

FORMATETC dropped_files_format() { return {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

FilesDataObject::FilesDataObject(OwnedGlobal block) : block_(std::move(block)) {}

HRESULT FilesDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
  if (medium == nullptr) return E_POINTER;
  if (!offers(format)) return DV_E_FORMATETC;
  const LockedGlobal locked(block_.get());
  OwnedGlobal copy = global_copy_of(locked.bytes());
  if (!copy) return E_OUTOFMEMORY;
  *medium = {};
  medium->tymed = TYMED_HGLOBAL;
  // The medium takes over the copy here. Its pUnkForRelease is null, which tells the receiver to
  // free the memory itself.
  medium->hGlobal = copy.release();
  return S_OK;
}

HRESULT FilesDataObject::GetDataHere(FORMATETC*, STGMEDIUM*) { return E_NOTIMPL; }

HRESULT FilesDataObject::QueryGetData(FORMATETC* format) { return offers(format) ? S_OK : DV_E_FORMATETC; }

HRESULT FilesDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* canonical) {
  // OLE wants ptd cleared even though the call fails.
  if (canonical != nullptr) canonical->ptd = nullptr;
  return E_NOTIMPL;
}

HRESULT FilesDataObject::SetData(FORMATETC*, STGMEDIUM*, BOOL) { return E_NOTIMPL; }

HRESULT FilesDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) {
  if (formats == nullptr) return E_POINTER;
  *formats = nullptr;
  if (direction != DATADIR_GET) return E_NOTIMPL;
  const FORMATETC offered = dropped_files_format();
  return ::SHCreateStdEnumFmtEtc(1, &offered, formats);
}

HRESULT FilesDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) { return OLE_E_ADVISENOTSUPPORTED; }
HRESULT FilesDataObject::DUnadvise(DWORD) { return OLE_E_ADVISENOTSUPPORTED; }
HRESULT FilesDataObject::EnumDAdvise(IEnumSTATDATA**) { return OLE_E_ADVISENOTSUPPORTED; }

}  // namespace orvik::platform::win32
