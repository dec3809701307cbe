/*
 * Checks how Navigator stacks, replaces and finds pages, and how the global navigatorKey follows
 * it. Pages are plain labels told apart by object name, and each test builds its own navigator
 * over a first page, with a two-entry route table where routes matter. The key outlives a single
 * test, so the global state is reset before each one.
 */
#include <QLabel>
#include <QPointer>
#include <QtTest>

#include "core/navigator.h"
#include "core/navigator_key.h"
#include "l10n/localizer.h"
#include "test_harness.h"
#include "test_entries.h"

namespace {

QWidget* page(const QString& name) {
  auto* label = new QLabel(name);
  label->setObjectName(name);
  return label;
}

// A null widget gives an empty name, so a missing top page fails the comparison and does not crash
// the test.
QString nameOf(const QWidget* widget) { return widget ? widget->objectName() : QString(); }

}  // namespace

class NavigatorTest : public QObject {
  Q_OBJECT

 private:
  static Navigator::RouteTable routes() {
    return {{QStringLiteral("/sign-in"), [] { return page(QStringLiteral("sign-in")); }},
            {QStringLiteral("/home"), [] { return page(QStringLiteral("home")); }}};
  }

 private slots:
  void init() { TestHarness::resetGlobalState(); }

  void shouldStackPagesAndReturnBelow() {
    Navigator navigator(page(QStringLiteral("gate")), routes());
    navigator.push(page(QStringLiteral("terms")));
    QCOMPARE(navigator.depth(), 2);
    QCOMPARE(nameOf(navigator.top()), QStringLiteral("terms"));
    navigator.pop();
    QCOMPARE(nameOf(navigator.top()), QStringLiteral("gate"));
    // The last page cannot be popped: at depth 1 the call leaves the depth at 1.
    navigator.pop();
    QCOMPARE(navigator.depth(), 1);
  }

  void shouldReplaceTheTopPageByARoute() {
    Navigator navigator(page(QStringLiteral("gate")), routes());
    // QPointer turns null when the widget is deleted, which lets the test watch the replaced page
    // go.
    const QPointer<QWidget> gate = navigator.top();
    navigator.replaceNamed(QStringLiteral("/home"));
    QCOMPARE(navigator.depth(), 1);
    QCOMPARE(nameOf(navigator.top()), QStringLiteral("home"));
    QVERIFY(!navigator.holds(gate));
    // Polled, because the page may be deleted only once the event loop runs, after it has left the
    // stack.
    QTRY_VERIFY(gate.isNull());
  }

  void shouldLeaveOnlyTheSignInPageFromAnyDepth() {
    Navigator navigator(page(QStringLiteral("gate")), routes());
    navigatorKey.attach(&navigator);
    navigator.push(page(QStringLiteral("one")));
    navigator.push(page(QStringLiteral("two")));
    // Reached through the key, and from depth 3 down to 1 in one call.
    navigatorKey.navigator()->replaceAllNamed(QStringLiteral("/sign-in"));
    QCOMPARE(navigator.depth(), 1);
    QCOMPARE(nameOf(navigator.top()), QStringLiteral("sign-in"));
  }

  // Not a blank page: the user sees that the page is missing, and the log says which.
  void shouldSayWhenARouteIsUnknown() {
    Navigator navigator(page(QStringLiteral("gate")), routes());
    // Must precede the call that logs; the test also fails if this exact warning never comes.
    QTest::ignoreMessage(QtWarningMsg, "⚠️ No page is registered for the route /nowhere");
    navigator.replaceNamed(QStringLiteral("/nowhere"));
    const auto* notFound = qobject_cast<QLabel*>(navigator.top());
    QVERIFY(notFound);
    QCOMPARE(notFound->objectName(), QStringLiteral("pageNotFound"));
    QCOMPARE(notFound->text(), l10n::text("page_not_found"));
    QCOMPARE(navigator.depth(), 1);
  }

  void shouldFindTheNavigatorOfANestedWidget() {
    auto* gate = new QWidget();
    auto* inner = new QLabel(gate);
    Navigator navigator(gate, routes());
    QCOMPARE(Navigator::of(inner), &navigator);
    // A widget outside any navigator gives null, not the navigator that happens to exist.
    QLabel alone;
    QCOMPARE(Navigator::of(&alone), nullptr);
  }

  void shouldForgetTheRootNavigatorWhenItIsGone() {
    auto navigator = std::make_unique<Navigator>(page(QStringLiteral("gate")), routes());
    navigatorKey.attach(navigator.get());
    // Nothing detaches the key by hand: destroying the navigator alone must clear it, or the key
    // would be left dangling.
    navigator.reset();
    QCOMPARE(navigatorKey.navigator(), nullptr);
  }
};

ZZ_TEST_MAIN(navigator_test, NavigatorTest)
#include "navigator_test.moc"
