#include "platform/win32/list_drop_target.h"

#include "platform/win32/drop_files_global.h"
#include "platform/win32/dropped_file_names.h"
#include "platform/win32/files_data_object.h"
#include "platform/win32/list_messages.h"

namespace orvik::platform::win32 {
namespace {

bool carries_files(IDataObject* data) {
  FORMATETC format = dropped_files_format();
  return data != nullptr && data->QueryGetData(&format) == S_OK;
}

// The names are copied out here: the medium is released before the drop
// is answered.
std::optional<AnsiDrop> names_of(IDataObject& data) {
  FORMATETC format = dropped_files_format();
  STGMEDIUM medium{};
  if (FAILED(data.GetData(&format, &medium))) return std::nullopt;
  std::optional<winres::DropFilesNames> names;
  if (medium.tymed == TYMED_HGLOBAL) names = read_drop_files_global(medium.hGlobal);
  ::ReleaseStgMedium(&medium);
  if (!names) return std::nullopt;
  return ansi_file_names(*names);
}

}  // namespace

ListDropTarget::ListDropTarget(HWND control) : control_(control) {}

DWORD ListDropTarget::answer(DWORD allowed) const {
  return carries_files_ && (allowed & DROPEFFECT_COPY) != 0 ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

HRESULT ListDropTarget::DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) {
  if (effect == nullptr) return E_INVALIDARG;
  carries_files_ = carries_files(data);
  *effect = answer(*effect);
  return S_OK;
}

HRESULT ListDropTarget::DragOver(DWORD, POINTL, DWORD* effect) {
  if (effect == nullptr) return E_INVALIDARG;
  *effect = answer(*effect);
  return S_OK;
}

HRESULT ListDropTarget::DragLeave() {
  carries_files_ = false;
  return S_OK;
}

HRESULT ListDropTarget::Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) {
  if (effect == nullptr) return E_INVALIDARG;
  carries_files_ = carries_files(data);
  *effect = answer(*effect);
  std::optional<AnsiDrop> drop;
  if (*effect != DROPEFFECT_NONE) drop = names_of(*data);
  if (!drop) *effect = DROPEFFECT_NONE;
  carries_files_ = false;
  // Handled after the source has its answer: filling the rows takes a
  // while, and the source's drag loop waits for this call.
  if (drop) queue_drop(control_, std::move(*drop));
  return S_OK;
}

}  // namespace orvik::platform::win32
