#pragma once

#include <windows.h>

#include <string>

#include "window_geometry.h"

// A top-level window that scales itself to its monitor's DPI, follows the user's
// light or dark app mode in its title bar and keeps one child filling its client area.
class Win32Window {
 public:
  Win32Window();
  virtual ~Win32Window();

  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the native window hidden, at the logical geometry scaled to the DPI of
  // the monitor nearest its origin. True when it exists and OnCreated succeeded.
  bool OpenWindow(const std::wstring& title, const host::WindowGeometry& logical);

  // Runs OnDestroyed and destroys the native window; the last object alive also
  // unregisters the window class.
  void DestroyNativeWindow();

  RECT ClientRect() const;

  // Makes the window a child filling the client area and gives it the focus.
  void SetContentWindow(HWND content);

  // Posts the quit message when the native window is destroyed.
  void SetQuitWhenClosed(bool quitWhenClosed);

  // True when the window was visible before.
  bool ShowNormal();

  static void ApplyThemeFromRegistry(HWND window);

 protected:
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  // Called once the native window exists; false makes opening fail.
  virtual bool OnCreated();
  virtual void OnDestroyed();

 private:
  // Exceptions must not cross the system's frames on their way back to the message loop.
  static LRESULT CALLBACK StaticWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;

  static void RegisterWindowClass();
  static void UnregisterWindowClass();

  bool quit_on_close_ = false;
  HWND window_handle_ = nullptr;
  HWND child_content_ = nullptr;
};
