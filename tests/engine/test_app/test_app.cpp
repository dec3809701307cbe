// A stand-in application library: reports what the engine handed it on stdout and,
// when asked, closes its window as soon as it is shown.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTimer>
#include <cstdio>

#include "engine/app_entry.h"
#include "engine/plugin_registry.h"

namespace {

// Keeps what it was given as dynamic properties, so a host that knows it merely as a QWidget can
// read them without this class's declaration.
class TestRootView final : public QLabel {
  Q_OBJECT

 public:
  TestRootView(const QStringList& arguments, const QStringList& plugins) : QLabel(arguments.join(QLatin1Char(' '))) {
    // The engine tests find the view by this name; change it in both places or their waits run
    // out.
    setObjectName(QStringLiteral("testRootView"));
    setProperty("arguments", arguments);
    setProperty("plugins", plugins);
    // Asked to, it finishes its start-up a moment later, like the real application.
    if (qEnvironmentVariableIsSet("ZZ_TEST_APP_DEFER_FIRST_FRAME")) {
      // Set during construction, so the host can see it before the view is ever shown. The timer
      // has the view as its context, so a view deleted within the 200 ms emits nothing.
      setProperty("engineFirstFrameDeferred", true);
      QTimer::singleShot(200, this, [this] { emit firstFrameReady(); });
    }
  }

 signals:
  void firstFrameReady();

 protected:
  void showEvent(QShowEvent* event) override {
    QLabel::showEvent(event);
    if (qEnvironmentVariableIsSet("ZZ_TEST_APP_CLOSE_WHEN_SHOWN")) {
      // A zero timer puts the close off until control is back in the event loop, so the window
      // does not close in the middle of its own show event.
      QTimer::singleShot(0, this, [this] { window()->close(); });
    }
  }
};

}  // namespace

// The caller gets a widget made with new and gives it back through engine_app_release_root_view. A
// refusal returns null before anything is printed, so it leaves no report on stdout.
extern "C" __attribute__((visibility("default"))) void* engine_app_create_root_view(const EngineAppContext* context) {
  if (qEnvironmentVariableIsSet("ZZ_TEST_APP_REFUSE_TO_START")) {
    return nullptr;
  }
  QStringList arguments;
  QJsonArray jsonArguments;
  for (int i = 0; i < context->argumentCount; ++i) {
    // fromUtf8 copies the bytes, so neither list points into the context after this call.
    arguments << QString::fromUtf8(context->arguments[i]);
    jsonArguments << arguments.last();
  }
  QStringList plugins;
  for (const auto& name : context->pluginRegistry->registeredPlugins()) {
    plugins << QString::fromStdString(name);
  }
  const QJsonObject report{{"arguments", jsonArguments}, {"plugins", QJsonArray::fromStringList(plugins)},
                           {"assets", QString::fromUtf8(context->assetsPath)},
                           {"organization", QCoreApplication::organizationName()},
                           {"application", QCoreApplication::applicationName()},
                           {"version", QCoreApplication::applicationVersion()}};
  // Compact JSON holds no line breaks, so the report is exactly one line. The flush matters when
  // stdout is a pipe, where a reader could otherwise wait until the process ends.
  std::printf("%s\n", QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
  std::fflush(stdout);
  return new TestRootView(arguments, plugins);
}

extern "C" __attribute__((visibility("default"))) void engine_app_release_root_view(void* rootView) {
  // The widget is deleted in the library that allocated it, and the virtual destructor takes care
  // of the derived class. A null pointer is harmless here.
  delete static_cast<QWidget*>(rootView);
}

#include "test_app.moc"
