/*
 * Shows the sign-in, sign-up, terms and password-reset pages in three languages at three zoom
 * levels, saves a screenshot and fails when a label or button is narrower than its line of text. A
 * row sets language, direction and stored zoom before any page is built, then puts the page into a
 * navigator inside the zoom wrapper. The measuring helpers walk the widgets below whatever is
 * shown, be it the wrapper or the dialog.
 */
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include "application_look.h"
#include "build_paths.h"
#include "core/navigator.h"
#include "features/auth/forgot_password_dialog.h"
#include "features/auth/session/sign_in_flow.h"
#include "features/auth/sign_in_screen.h"
#include "features/auth/sign_up_screen.h"
#include "features/auth/terms_and_conditions_screen.h"
#include "l10n/localizer.h"
#include "row_share.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screenshot.h"
#include "utils/global_zoom_wrapper.h"
#include "utils/zoom_level.h"
#include "test_entries.h"

namespace {

enum class Page { SignIn, SignUp, Terms, Reset };

const QSize kWindow(1280, 800);

// The reset page is a dialog over the sign-in page, so both values build the same page here and
// the case opens the dialog later. The return after the switch serves only a value outside the
// enumeration.
QWidget* makePage(Page page) {
  switch (page) {
    case Page::SignIn:
    case Page::Reset:
      return new SignInScreen({}, nullptr);
    case Page::SignUp:
      return new SignUpScreen(SignUpScreen::FlowFactory());
    case Page::Terms:
      return new TermsAndConditionsScreen;
  }
  return nullptr;
}

// The widgets a user reads or presses; a hidden one or one scrolled out of view is
// not cut off.
QList<QWidget*> shownControls(QWidget* root) {
  QList<QWidget*> shown;
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    const bool control = qobject_cast<QLabel*>(widget) != nullptr || qobject_cast<QAbstractButton*>(widget) != nullptr;
    // isVisibleTo asks whether anything between the widget and the root is hidden, regardless of
    // whether the root itself is on the screen. Controls without a size are left out, as they show
    // no text to cut.
    if (control && widget->isVisibleTo(root) && !widget->size().isEmpty()) {
      shown.append(widget);
    }
  }
  return shown;
}

// The room one line of the control's text takes; wrapped text has no such line.
int lineWidth(QWidget* widget) {
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    // Padding and the gap beside the icon are not counted, so this is the least a button needs: 80
    // pixels of text and a 16 pixel icon make 96.
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width();
    return button->fontMetrics().horizontalAdvance(button->text()) + icon;
  }
  // The cast relies on shownControls, which lets through labels and buttons only. A caller passing
  // another kind of widget would break it.
  const auto* label = static_cast<QLabel*>(widget);
  if (label->wordWrap() || label->textFormat() == Qt::RichText) {
    // No width is below 0, so such a label is never reported.
    return 0;
  }
  return label->fontMetrics().horizontalAdvance(label->text());
}

// A control narrower than its one line of text shows it cut off ("Forgot Passwor").
QStringList cutOff(QWidget* root) {
  QStringList faults;
  for (QWidget* widget : shownControls(root)) {
    // A label's frame and margins take room from its text, so only the inside counts; a button is
    // measured across its whole width. An exact fit passes.
    const int room = qobject_cast<QLabel*>(widget) != nullptr ? widget->contentsRect().width() : widget->width();
    const int needed = lineWidth(widget);
    if (room < needed) {
      faults << QStringLiteral("%1 \"%2\": %3 of %4 pixels wide")
                    .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName())
                    .arg(room)
                    .arg(needed);
    }
  }
  return faults;
}

}  // namespace

// The four pages of the way in, in both reading directions, at the smallest, the
// default and the largest zoom: the screenshots show them, and no text may be cut off.
class ZoomPagesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    store_ = std::make_unique<SettingsStore>(dir_.filePath(QStringLiteral("settings.json")));
  }

  void cleanup() {
    // Language and direction are global and a failing row leaves early, so they are put back here
    // and not at the end of the case.
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    QApplication::setLayoutDirection(Qt::LeftToRight);
  }

  void shouldShowEveryPageWholeAtEveryLevel_data() {
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("level");
    const std::pair<Page, const char*> pages[] = {
        {Page::SignIn, "sign_in"}, {Page::SignUp, "sign_up"}, {Page::Terms, "terms"}, {Page::Reset, "reset"}};
    // Four pages, three languages and three levels make 36 combinations, visited in a fixed order.
    // The share is asked once for each, and only those it takes become rows. The level goes into
    // the tag as a percentage: 0.75 in Arabic gives "sign_in_ar_75", which also names the
    // screenshot.
    RowShare share;
    for (const auto& [page, name] : pages) {
      for (const char* language : {"en", "ar", "ur"}) {
        for (const double level : {0.5, 0.75, 1.5}) {
          if (share.takesNext()) {
            QTest::addRow("%s_%s_%d", name, language, qRound(level * 100)) << page << QString::fromLatin1(language)
                                                                            << level;
          }
        }
      }
    }
  }

  void shouldShowEveryPageWholeAtEveryLevel() {
    QFETCH(Page, page);
    QFETCH(QString, language);
    QFETCH(double, level);
    QVERIFY(Localizer::instance().load(language));
    QApplication::setLayoutDirection(Localizer::instance().layoutDirection());
    // The wrapper is handed the store and not a level, so the level has to be saved before the
    // wrapper is built.
    QVERIFY(store_->set(keys::zoom, level));

    auto* navigator = new Navigator(makePage(page), {});
    GlobalZoomWrapper wrapper(navigator, *store_);
    wrapper.resize(kWindow);
    wrapper.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wrapper));
    QWidget* shown = &wrapper;
    if (page == Page::Reset) {
      // The dialog is a window of its own, so it is what gets captured and measured from here on.
      // open() returns at once, where exec() would block the case.
      auto* dialog = new ForgotPasswordDialog(ForgotPasswordDialog::FlowFactory(), navigator->top());
      dialog->setAttribute(Qt::WA_DeleteOnClose);
      dialog->open();
      QVERIFY(QTest::qWaitForWindowExposed(dialog));
      shown = dialog;
    }
    QTest::qWait(50);
    const QString name = QStringLiteral("zoom_") + QString::fromLatin1(QTest::currentDataTag());
    // Saved before the check, so a row that fails still leaves its picture.
    QVERIFY(!saveScreenshot(shown, name).isEmpty());
    const QStringList faults = cutOff(shown);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
  }

 private:
  // Declared before the store, so the folder is removed only after the store that keeps its file
  // there is gone.
  QTemporaryDir dir_;
  std::unique_ptr<SettingsStore> store_;
};

ZZ_TEST_MAIN(zoom_pages_test, ZoomPagesTest)
#include "zoom_pages_test.moc"
