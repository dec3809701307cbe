/*
 * Opens the WhatsApp question in each language, photographs it, tries Escape and then clicks one
 * action. The choice comes back through a callback, and the dialog must be gone from view
 * afterwards.
 */
#include <optional>

#include <QApplication>
#include <QPointer>
#include <QtTest>

#include "application_look.h"
#include "build_paths.h"
#include "l10n/localizer.h"
#include "private_user_folders.h"
#include "screens/customers/order/whatsapp_send_dialog.h"
#include "screenshot.h"
#include "test_harness.h"
#include "ui/kit_button.h"
#include "widgets/app_dialog.h"
#include "test_entries.h"

// "Send WhatsApp Message?" after a save: only its two actions close it, each with its
// choice, and it reads whole in English and Arabic.
class WhatsappSendDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { useApplicationAssets(build_paths::sourceAssetsDir()); }
  void init() { TestHarness::resetGlobalState(); }

  void shouldCloseOnlyThroughItsActions_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("action");
    QTest::addColumn<WhatsappSendDialog::Choice>("choice");
    // The number is the button's place in the action row: 0 skips, 1 sends. Each language tries a
    // different one, so the two rows cover both.
    QTest::newRow("en") << "en" << 0 << WhatsappSendDialog::Choice::Skip;
    QTest::newRow("ar") << "ar" << 1 << WhatsappSendDialog::Choice::Send;
  }

  void shouldCloseOnlyThroughItsActions() {
    QFETCH(QString, language);
    QFETCH(int, action);
    QFETCH(WhatsappSendDialog::Choice, choice);
    QVERIFY(Localizer::instance().load(language));
    // Stays empty until the callback runs, so a click that reports nothing fails the comparison
    // below.
    std::optional<WhatsappSendDialog::Choice> chosen;
    // Turns null if the dialog is deleted on closing, which keeps the checks after the click from
    // touching a dead object.
    QPointer<AppDialog> dialog = WhatsappSendDialog::create(
        QStringLiteral("923001234567"), [&chosen](WhatsappSendDialog::Choice made) { chosen = made; }, nullptr);
    dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(!saveScreenshot(dialog, QStringLiteral("whatsapp_send_dialog_") + language).isEmpty());

    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(dialog && dialog->isVisible());
    const QList<KitButton*> actions = dialog->actionRow()->findChildren<KitButton*>();
    QCOMPARE(actions.size(), 2);
    QTest::mouseClick(actions.at(action), Qt::LeftButton);
    // Compared at once, so the choice must be reported during the click; only the closing is given
    // time.
    QCOMPARE(chosen, std::optional(choice));
    QTRY_VERIFY(!dialog || !dialog->isVisible());
    // The localizer is shared by the process, so English is put back.
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }
};

ZZ_TEST_ENTRY(whatsapp_send_dialog_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  WhatsappSendDialogTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "whatsapp_send_dialog_test.moc"
