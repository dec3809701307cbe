#include <QApplication>

#include "build_info.h"
#include "command_line_arguments.h"
#include "engine/engine_project.h"
#include "engine_host_window.h"
#include "platform/local_zone.h"
#include "window_geometry.h"

int main(int argc, char** argv) {
  // Taken before Qt looks at them: the application gets every argument after the program name.
  std::vector<std::string> arguments = host::commandLineArguments(argc, argv);
  // Before any thread starts, as it sets a variable of the environment.
  LocalZone::readOncePerRun();

  QApplication application(argc, argv);
  // The version block names the per-user data folder and gives the running version.
  QCoreApplication::setOrganizationName(QString::fromUtf8(build_info::kCompanyName));
  QCoreApplication::setApplicationName(QString::fromUtf8(build_info::kProductName));
  QCoreApplication::setApplicationVersion(QString::fromUtf8(build_info::kProductVersion));
  // Only the main window's close ends the program.
  QApplication::setQuitOnLastWindowClosed(false);

  engine::EngineProject project("data");
  project.setEntrypointArguments(std::move(arguments));

  EngineHostWindow window(std::move(project));
  const host::WindowGeometry& geometry = host::kMainWindowGeometry;
  if (!window.openWindow(QString::fromUtf8(host::kMainWindowTitle), QPoint(geometry.x, geometry.y),
                         QSize(geometry.width, geometry.height))) {
    return 1;
  }
  window.setQuitWhenClosed(true);
  return QApplication::exec();
}
