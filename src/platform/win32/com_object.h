// The IUnknown of the COM objects we hand to the system: one reference
// count for all the object's interfaces, QueryInterface answering IUnknown
// and each listed interface, and the object deleted when the last reference
// goes. Made only through make_com_object, so that every object starts
// owned by exactly one ComPtr.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include <atomic>
#include <memory>
#include <tuple>
#include <utility>

#include "platform/win32/com_ptr.h"

namespace orvik::platform::win32 {

template <typename Derived, typename... Interfaces>
class ComObject : public Interfaces... {
 public:
  using FirstInterface = std::tuple_element_t<0, std::tuple<Interfaces...>>;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (iid == __uuidof(IUnknown)) {
      *out = static_cast<FirstInterface*>(this);
    } else if (!(answer_as<Interfaces>(iid, out) || ...)) {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    // COM's own rule: the object owns itself once it has been handed out.
    if (left == 0) std::unique_ptr<Derived>(static_cast<Derived*>(this)).reset();
    return left;
  }

 protected:
  ComObject() = default;
  virtual ~ComObject() = default;
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

 private:
  template <typename Interface>
  bool answer_as(REFIID iid, void** out) {
    if (iid != __uuidof(Interface)) return false;
    *out = static_cast<Interface*>(this);
    return true;
  }

  std::atomic<ULONG> references_{1};
};

// A new object holding its first reference in the answered pointer.
template <typename Interface, typename Object, typename... Arguments>
ComPtr<Interface> make_com_object(Arguments&&... arguments) {
  ComPtr<Interface> pointer;
  pointer.attach(static_cast<Interface*>(std::make_unique<Object>(std::forward<Arguments>(arguments)...).release()));
  return pointer;
}

}  // namespace orvik::platform::win32
