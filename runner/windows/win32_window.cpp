/*
 * Wraps a native top-level window in an object whose virtual methods a derived class overrides.
 * OpenWindow registers the window class, creates the window and ends in OnCreated; messages reach
 * StaticWindowProc, which finds the object through the window's user data and passes them to
 * HandleMessage. Closing by the user and destruction of the object both end in
 * DestroyNativeWindow, which runs OnDestroyed first. The objects share one window class, so a
 * count of live objects decides when it is unregistered.
 */
#include "win32_window.h"

#include <dwmapi.h>
#include <shellscalingapi.h>

#include <optional>

#include "resource.h"
#include "theme_preference.h"

namespace {

constexpr const wchar_t kWindowClassName[] = L"ZELVANO_ZODUZA_DESKTOP_WINDOW";

constexpr const wchar_t kPersonalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const wchar_t kAppsUseLightThemeValue[] = L"AppsUseLightTheme";

// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers do not name it.
constexpr DWORD kDwmUseImmersiveDarkMode = 20;

// Counts Win32Window objects, not native windows: closing a window leaves the class registered for
// as long as its object lives.
int live_window_count = 0;
bool window_class_registered = false;

// Per-monitor V2 awareness scales the non-client area by itself; on systems that
// only know V1 the window asks for it. Looked up at run time because older
// systems do not have the function.
void EnableNonClientDpiScalingWhereOffered(HWND window) {
  const HMODULE user32 = ::GetModuleHandleW(L"User32.dll");
  if (user32 == nullptr) return;
  const FARPROC found = ::GetProcAddress(user32, "EnableNonClientDpiScaling");
  if (found == nullptr) return;
  using EnableNonClientDpiScaling = BOOL(WINAPI*)(HWND);
  // Through void(*)() because a direct cast between unrelated function types is warned about.
  const auto enable = reinterpret_cast<EnableNonClientDpiScaling>(reinterpret_cast<void (*)()>(found));
  enable(window);
}

// MDT_EFFECTIVE_DPI reports the same figure for both axes, so dpi_x stands for both. A point
// outside the monitors takes the nearest one.
unsigned DpiOfMonitorNearest(int x, int y) {
  const HMONITOR monitor = ::MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST);
  UINT dpi_x = 0;
  UINT dpi_y = 0;
  if (FAILED(::GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpi_x, &dpi_y))) return host::kStandardDpi;
  return dpi_x;
}

// The type filter makes a value that is not a DWORD fail just as a missing one does, so both give
// no value.
std::optional<std::uint32_t> ReadAppsUseLightTheme() {
  DWORD value = 0;
  DWORD size = sizeof(value);
  const LSTATUS status = ::RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kAppsUseLightThemeValue,
                                        RRF_RT_REG_DWORD, nullptr, &value, &size);
  if (status != ERROR_SUCCESS) return std::nullopt;
  return value;
}

}  // namespace

Win32Window::Win32Window() { ++live_window_count; }

// The count drops first, so that the last object finds it at 0 in DestroyNativeWindow and
// unregisters the class. Virtual calls made from here reach this class's versions, so a derived
// class must release its own parts in its own destructor.
Win32Window::~Win32Window() {
  --live_window_count;
  DestroyNativeWindow();
}

bool Win32Window::OpenWindow(const std::wstring& title, const host::WindowGeometry& logical) {
  DestroyNativeWindow();
  RegisterWindowClass();

  const host::WindowGeometry physical = logical.scaledForDpi(DpiOfMonitorNearest(logical.x, logical.y));
  // Without WS_VISIBLE the window stays hidden until ShowNormal. The last argument comes back in
  // WM_NCCREATE, where StaticWindowProc ties the window to this object.
  const HWND window = ::CreateWindowExW(0, kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW, physical.x,
                                        physical.y, physical.width, physical.height, nullptr, nullptr,
                                        ::GetModuleHandleW(nullptr), this);
  if (window == nullptr) return false;

  ApplyThemeFromRegistry(window);
  return OnCreated();
}

// DestroyWindow sends WM_DESTROY before it returns, and its handler calls this method again, so
// OnDestroyed can run twice for one window and must tolerate that.
void Win32Window::DestroyNativeWindow() {
  OnDestroyed();
  if (window_handle_ != nullptr) {
    ::DestroyWindow(window_handle_);
    window_handle_ = nullptr;
  }
  if (live_window_count == 0) UnregisterWindowClass();
}

RECT Win32Window::ClientRect() const {
  RECT frame{};
  ::GetClientRect(window_handle_, &frame);
  return frame;
}

void Win32Window::SetContentWindow(HWND content) {
  child_content_ = content;
  ::SetParent(content, window_handle_);
  const RECT frame = ClientRect();
  ::MoveWindow(content, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
  ::SetFocus(child_content_);
}

void Win32Window::SetQuitWhenClosed(bool quitWhenClosed) { quit_on_close_ = quitWhenClosed; }

bool Win32Window::ShowNormal() { return ::ShowWindow(window_handle_, SW_SHOWNORMAL) != 0; }

void Win32Window::ApplyThemeFromRegistry(HWND window) {
  const std::optional<bool> dark = host::darkTitleBarForAppsUseLightTheme(ReadAppsUseLightTheme());
  if (!dark) return;
  // The attribute is read as a four-byte BOOL, so a one-byte bool cannot be passed directly.
  const BOOL enable = *dark ? TRUE : FALSE;
  ::DwmSetWindowAttribute(window, kDwmUseImmersiveDarkMode, &enable, sizeof(enable));
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DESTROY:
      // Cleared first, so that DestroyNativeWindow runs OnDestroyed but does not destroy a window
      // that is already going.
      window_handle_ = nullptr;
      DestroyNativeWindow();
      if (quit_on_close_) ::PostQuitMessage(0);
      return 0;

    case WM_DPICHANGED: {
      // Windows passes the rectangle that suits the new DPI; taking it resizes the window, and the
      // WM_SIZE that follows refits the child.
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      ::SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }

    case WM_SIZE:
      if (child_content_ != nullptr) {
        const RECT frame = ClientRect();
        ::MoveWindow(child_content_, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                     TRUE);
      }
      return 0;

    case WM_ACTIVATE:
      if (child_content_ != nullptr) ::SetFocus(child_content_);
      return 0;

    case WM_DWMCOLORIZATIONCOLORCHANGED:
      ApplyThemeFromRegistry(window);
      return 0;

    default:
      return ::DefWindowProcW(window, message, wparam, lparam);
  }
}

bool Win32Window::OnCreated() { return true; }

void Win32Window::OnDestroyed() {}

LRESULT CALLBACK Win32Window::StaticWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    auto* that = static_cast<Win32Window*>(creation->lpCreateParams);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(that));
    EnableNonClientDpiScalingWhereOffered(window);
    // Stored here and not after CreateWindowExW, because messages already arrive while that call
    // is running.
    that->window_handle_ = window;
    return ::DefWindowProcW(window, message, wparam, lparam);
  }
  if (auto* that = reinterpret_cast<Win32Window*>(::GetWindowLongPtrW(window, GWLP_USERDATA))) {
    return that->HandleMessage(window, message, wparam, lparam);
  }
  // Messages sent ahead of WM_NCCREATE, such as WM_GETMINMAXINFO, find no object yet.
  return ::DefWindowProcW(window, message, wparam, lparam);
}

void Win32Window::RegisterWindowClass() {
  if (window_class_registered) return;
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WNDCLASSW window_class{};
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = StaticWindowProc;
  window_class.cbClsExtra = 0;
  window_class.cbWndExtra = 0;
  window_class.hInstance = instance;
  window_class.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(IDI_APP_ICON));
  window_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  // Without a brush the system does not erase the client area before painting.
  window_class.hbrBackground = nullptr;
  window_class.lpszMenuName = nullptr;
  window_class.lpszClassName = kWindowClassName;
  window_class_registered = ::RegisterClassW(&window_class) != 0;
}

void Win32Window::UnregisterWindowClass() {
  if (!window_class_registered) return;
  // Fails while a window of the class is still being destroyed; the flag then
  // stays set and the next call, after the window is gone, tries again.
  if (::UnregisterClassW(kWindowClassName, ::GetModuleHandleW(nullptr))) window_class_registered = false;
}
