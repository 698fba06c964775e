// Owners of the GDI and USER handles the backend borrows for a while.
#pragma once

#include <windows.h>

namespace orvik::platform::win32 {

// A window's client drawing context, released on every path.
class ClientDC {
 public:
  explicit ClientDC(HWND window) : window_(window), dc_(::GetDC(window)) {}
  ~ClientDC() {
    if (dc_ != nullptr) ::ReleaseDC(window_, dc_);
  }
  ClientDC(const ClientDC&) = delete;
  ClientDC& operator=(const ClientDC&) = delete;

  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  const HWND window_;
  const HDC dc_;
};

// Selects an object into a context and puts the previous one back.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(object != nullptr ? ::SelectObject(dc, object) : nullptr) {}
  ~SelectedObject() {
    if (previous_ != nullptr) ::SelectObject(dc_, previous_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  const HDC dc_;
  const HGDIOBJ previous_;
};

// BeginPaint and EndPaint around painting a window.
class PaintDC {
 public:
  explicit PaintDC(HWND window) : window_(window) { dc_ = ::BeginPaint(window, &paint_); }
  ~PaintDC() { ::EndPaint(window_, &paint_); }
  PaintDC(const PaintDC&) = delete;
  PaintDC& operator=(const PaintDC&) = delete;

  HDC get() const { return dc_; }

 private:
  const HWND window_;
  PAINTSTRUCT paint_ = {};
  HDC dc_ = nullptr;
};

}  // namespace orvik::platform::win32
