/*
 * Runs the view controller against application libraries loaded from disk, both one that has the
 * application entries and folders from which nothing can be loaded. A test builds a project with
 * projectIn, creates a controller from it and looks up the application's widget through
 * rootViewOf. The application starts from the event loop and not inside create, so tests look at
 * the state right after create and then wait with the QTRY macros. Arguments and plugin names come
 * back as dynamic properties of the root widget.
 */
#include <QLibrary>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include "build_paths.h"
#include "engine/view_controller.h"
#include "test_entries.h"

namespace {

// A service made up for these tests. The registry names kInterfaceId in its warning about a second
// provider, so the expected message below must contain the same text.
struct Greeter {
  static constexpr const char* kInterfaceId = "zz.test.greeter";
  std::string greeting;
};

engine::EngineProject projectIn(const QString& folder, std::vector<std::string> arguments = {}) {
  engine::EngineProject project(folder.toStdString());
  project.setEntrypointArguments(std::move(arguments));
  return project;
}

// Searches below the native window for the object name that TestRootView gives itself, so the
// result is null until the application has put its view there. controller.view() is dereferenced
// without a check, so the application must have loaded.
QWidget* rootViewOf(engine::ViewController& controller) {
  auto* view = static_cast<QWidget*>(controller.view()->nativeWindow());
  return view->findChild<QWidget*>(QStringLiteral("testRootView"));
}

}  // namespace

class EngineTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldNameTheProjectFilesInsideTheDataFolder() {
    const engine::EngineProject project("data");
    QCOMPARE(project.assetsPath(), std::string("data/assets"));
    QCOMPARE(project.icuDataPath(), std::string("data/icudtl.dat"));
    QCOMPARE(project.applicationLibraryPath(), std::string("data/app.so"));
    QVERIFY(project.entrypoint().empty());
  }

  void shouldComeWithoutEngineOrViewWhenTheApplicationCannotBeLoaded_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("no library") << QStringLiteral("/nonexistent/data");
    QTest::newRow("library without entries") << build_paths::notAnAppDir();
  }
  void shouldComeWithoutEngineOrViewWhenTheApplicationCannotBeLoaded() {
    QFETCH(QString, folder);
    // QtTest must know of the message before create logs it. A run that never logs it fails, so
    // this line is also a check.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("cannot load the application library"));
    const auto controller = engine::ViewController::create(1280, 720, projectIn(folder));
    // create still returns a controller when loading fails; callers recognise the failure by the
    // null engine and view.
    QVERIFY(controller->engine() == nullptr);
    QVERIFY(controller->view() == nullptr);
  }

  void shouldStartTheApplicationWithItsArgumentsOnlyAfterPluginsAreRegistered() {
    // The values cover what is easily lost on the way through C strings: "é" takes two bytes in
    // UTF-8, and the empty last argument must still arrive as a third item.
    const auto controller = engine::ViewController::create(640, 480, projectIn(build_paths::engineTestAppDir(), {"a", "é", ""}));
    QVERIFY(controller->engine() && controller->view());
    // The host registers plugins right after creating the controller, before the loop runs.
    auto& registry = controller->engine()->pluginRegistry();
    registry.registrarForPlugin("first");
    registry.registrarForPlugin("second");
    // The test application reads the plugin list while it creates its root view. Had it started
    // inside create, it would have seen no plugins at all.
    QVERIFY(rootViewOf(*controller) == nullptr);

    QTRY_VERIFY(rootViewOf(*controller) != nullptr);
    QWidget* root = rootViewOf(*controller);
    QCOMPARE(root->property("arguments").toStringList(), QStringList({"a", "é", ""}));
    QCOMPARE(root->property("plugins").toStringList(), QStringList({"first", "second"}));
  }

  void shouldRecordPluginsOnceInTheOrderTheyRegister() {
    const auto controller = engine::ViewController::create(640, 480, projectIn(build_paths::engineTestAppDir()));
    auto& registry = controller->engine()->pluginRegistry();
    engine::PluginRegistrar* audio = registry.registrarForPlugin("audio");
    registry.registrarForPlugin("sqlite");
    // Asking again for a known name returns the registrar made the first time: audio, sqlite,
    // audio leaves two entries, in the order of their first registration.
    QCOMPARE(registry.registrarForPlugin("audio"), audio);
    QCOMPARE(registry.registeredPlugins(), (std::vector<std::string>{"audio", "sqlite"}));
  }

  void shouldFindAServiceByItsInterfaceAndKeepTheFirstProvider() {
    const auto controller = engine::ViewController::create(640, 480, projectIn(build_paths::engineTestAppDir()));
    auto& registry = controller->engine()->pluginRegistry();
    QVERIFY(registry.service<Greeter>() == nullptr);

    registry.registrarForPlugin("one")->publish(std::make_shared<Greeter>(Greeter{"hello"}));
    // The second publish is only warned about and then dropped, so the service still greets with
    // "hello" and not "bye".
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("publishes zz.test.greeter again"));
    registry.registrarForPlugin("two")->publish(std::make_shared<Greeter>(Greeter{"bye"}));
    QCOMPARE(registry.service<Greeter>()->greeting, std::string("hello"));
  }

  void shouldCallTheNextFrameCallbackOnceAfterTheApplicationsFirstFrame() {
    const auto controller = engine::ViewController::create(640, 480, projectIn(build_paths::engineTestAppDir()));
    int frames = 0;
    bool rootViewExistedAtFrame = false;
    controller->engine()->setNextFrameCallback([&] {
      ++frames;
      rootViewExistedAtFrame = rootViewOf(*controller) != nullptr;
    });
    // Asking for a redraw does not run the callback on the spot: the count is still 0 until
    // QTRY_COMPARE lets the event loop run.
    controller->forceRedraw();
    QCOMPARE(frames, 0);
    QTRY_COMPARE(frames, 1);
    QVERIFY(rootViewExistedAtFrame);

    // The callback is used up by its first call, so another redraw and 50 ms of event loop leave
    // the count at 1.
    controller->forceRedraw();
    QTest::qWait(50);
    QCOMPARE(frames, 1);
  }

  void shouldDrawTheFirstFrameOfADeferringRootViewOnlyWhenItIsReady() {
    // TestRootView reads this variable in its constructor, which runs from the event loop. It must
    // therefore stay set until the root view exists, and can go right after that.
    qputenv("ZZ_TEST_APP_DEFER_FIRST_FRAME", "1");
    const auto controller = engine::ViewController::create(640, 480, projectIn(build_paths::engineTestAppDir()));
    int frames = 0;
    controller->engine()->setNextFrameCallback([&] { ++frames; });
    QTRY_VERIFY(rootViewOf(*controller) != nullptr);
    qunsetenv("ZZ_TEST_APP_DEFER_FIRST_FRAME");
    // The view reports itself ready 200 ms after its construction, so 50 ms is too early for a
    // frame. The QTRY_COMPARE below waits out the rest.
    QTest::qWait(50);
    QCOMPARE(frames, 0);
    QTRY_COMPARE(frames, 1);
  }

  void shouldHandTheRootViewBackToTheApplicationWhenReleased() {
    auto controller = engine::ViewController::create(640, 480, projectIn(build_paths::engineTestAppDir()));
    QTRY_VERIFY(rootViewOf(*controller) != nullptr);
    // A QPointer turns null when its object is destroyed, where a plain pointer would dangle. Both
    // are checked without running the event loop, so the widgets must be gone by the time reset
    // returns.
    const QPointer<QWidget> root = rootViewOf(*controller);
    const QPointer<QWidget> view = static_cast<QWidget*>(controller->view()->nativeWindow());
    controller.reset();
    QVERIFY(root.isNull());
    QVERIFY(view.isNull());
  }
};

ZZ_TEST_MAIN(engine_test, EngineTest)
#include "engine_test.moc"
