/*
 * Opens the host window inside the test process on the test application and follows it from hidden
 * to shown to closed. The engine works through the event loop, so the tests wait with QTRY_VERIFY
 * or qWait where a change may come later, and check at once where it must already have happened.
 */
#include <QTest>

#include "build_paths.h"
#include "engine_host_window.h"
#include "plugin_names.h"
#include "test_entries.h"

namespace {

// Needs an open window: after close() the view controller is null.
QStringList registeredPlugins(const EngineHostWindow& window) {
  QStringList names;
  for (const auto& name : window.viewController()->engine()->pluginRegistry().registeredPlugins()) {
    names << QString::fromStdString(name);
  }
  return names;
}

}  // namespace

class HostWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldStayHiddenUntilTheApplicationsFirstFrame() {
    EngineHostWindow window{engine::EngineProject(build_paths::engineTestAppDir().toStdString())};
    QVERIFY(window.openWindow(QStringLiteral("zelvano_zoduza_desktop"), QPoint(10, 10), QSize(1280, 720)));
    // Checked before the event loop runs again; the wait on the next line lets the first frame
    // arrive.
    QVERIFY(!window.isVisible());
    QTRY_VERIFY(window.isVisible());
    QCOMPARE(window.size(), QSize(1280, 720));
    QCOMPARE(window.windowTitle(), QStringLiteral("zelvano_zoduza_desktop"));
  }

  void shouldRegisterEveryPluginInTheFixedOrderWhenOpened() {
    EngineHostWindow window{engine::EngineProject(build_paths::engineTestAppDir().toStdString())};
    QVERIFY(window.openWindow(QStringLiteral("t"), QPoint(10, 10), QSize(640, 480)));
    QCOMPARE(registeredPlugins(window), kPluginsInRegistrationOrder);
  }

  void shouldNotOpenWithoutTheApplication() {
    EngineHostWindow window{engine::EngineProject("/nonexistent/data")};
    // Has to be announced before the call that logs it. The test also fails if the message does
    // not come.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("cannot load the application library"));
    QVERIFY(!window.openWindow(QStringLiteral("t"), QPoint(10, 10), QSize(640, 480)));
    // Gives a late show() time to happen, which an immediate check would miss.
    QTest::qWait(50);
    QVERIFY(!window.isVisible());
  }

  void shouldReleaseTheEngineWhenClosed() {
    EngineHostWindow window{engine::EngineProject(build_paths::engineTestAppDir().toStdString())};
    QVERIFY(window.openWindow(QStringLiteral("t"), QPoint(10, 10), QSize(640, 480)));
    QTRY_VERIFY(window.isVisible());
    window.close();
    // No events are processed after close(), so the engine has to be released within that call.
    QVERIFY(window.viewController() == nullptr);
  }
};

ZZ_TEST_MAIN(host_window_test, HostWindowTest)
#include "host_window_test.moc"
