#include <windows.h>

#include <objbase.h>

#include <cstdlib>

#include "engine/engine_project.h"
#include "engine_window.h"
#include "utils.h"
#include "window_geometry.h"

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  // Started from a console, diagnostics go there; under a debugger without one,
  // the program opens its own; from the desktop, no console window appears.
  if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent()) OpenDebugConsole();

  // The engine and the plugins use COM on this, the platform thread.
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  engine::EngineProject project("data");
  project.setEntrypointArguments(CollectCommandLineArguments());

  EngineWindow window(project);
  if (!window.OpenWindow(Utf8ToWide(host::kMainWindowTitle), host::kMainWindowGeometry)) return EXIT_FAILURE;
  window.SetQuitWhenClosed(true);

  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }

  ::CoUninitialize();
  return EXIT_SUCCESS;
}
