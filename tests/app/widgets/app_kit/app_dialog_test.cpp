/*
 * Builds dialogs from one shared set of parameters and drives them with real clicks and keys,
 * checking which parts appear, which ways of closing work and how tall the window may grow. Most
 * dialogs here delete themselves once closed, so the tests hold them in a QPointer, which turns
 * null at that moment. A dialog has to be exposed before it is sent input.
 */
#include "app_dialog_test.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"

namespace {

// The child label is made anew with no parent, so until a dialog takes the parameters, whoever
// holds them must free it.
AppDialog::Params params(QString subtitle, QList<QWidget*> actions, std::function<void()> onClose = {}) {
  return {.title = QStringLiteral("Edit frame"),
          .subtitle = std::move(subtitle),
          .icon = ui::Icon::Pencil,
          .color = ui::colors::accent,
          .child = new QLabel(QStringLiteral("Ray-Ban RB2140, black, 50-22")),
          .actions = std::move(actions),
          .maxWidth = 520,
          .onClose = std::move(onClose)};
}

}  // namespace

void AppDialogTest::shouldShowOnlyThePartsItIsGiven_data() {
  QTest::addColumn<QString>("subtitle");
  QTest::addColumn<bool>("withActions");
  QTest::newRow("title only") << QString() << false;
  QTest::newRow("subtitle") << QStringLiteral("Stock of the main shop") << false;
  QTest::newRow("actions") << QString() << true;
  QTest::newRow("everything") << QStringLiteral("Stock of the main shop") << true;
}

void AppDialogTest::shouldShowOnlyThePartsItIsGiven() {
  QFETCH(QString, subtitle);
  QFETCH(bool, withActions);
  QList<QWidget*> actions;
  if (withActions) {
    actions << AppButtons::secondary(QStringLiteral("Cancel"), [] {})
            << AppButtons::primary(QStringLiteral("Save"), [] {});
  }
  const AppDialog dialog(params(subtitle, actions));
  QCOMPARE(dialog.titleLabel()->text(), QStringLiteral("Edit frame"));
  QCOMPARE(dialog.subtitleLabel() != nullptr, !subtitle.isEmpty());
  QCOMPARE(dialog.actionRow() != nullptr, withActions);
  // The rule above the actions comes with them.
  const auto rules = dialog.findChildren<QFrame*>();
  // QLabel is itself a QFrame, so finding a frame proves nothing; the "kind" property tells the
  // rule apart from the labels.
  const bool ruled = std::any_of(rules.begin(), rules.end(),
                                 [](const QFrame* frame) { return frame->property("kind") == QStringLiteral("rule"); });
  QCOMPARE(ruled, withActions);
  QCOMPARE(dialog.closeButton()->toolTip(), QStringLiteral("Close"));
}

void AppDialogTest::shouldOpenWithoutWaitingAndGoAwayOnceClosed() {
  QWidget page;
  page.show();
  QPointer<AppDialog> dialog = new AppDialog(params(QString(), {}), &page);
  dialog->open();
  // open() came back at once, with the dialog up and modal.
  QVERIFY(QTest::qWaitForWindowExposed(dialog));
  QCOMPARE(QApplication::activeModalWidget(), dialog.data());
  QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
  // Polled, because the deletion may need another turn of the event loop after the click.
  QTRY_VERIFY(dialog.isNull());
}

void AppDialogTest::shouldStayOpenWhileNotClosable() {
  QPointer<AppDialog> dialog = new AppDialog(params(QString(), {}));
  dialog->setClosable(false);
  dialog->open();
  QVERIFY(QTest::qWaitForWindowExposed(dialog));
  QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
  QTest::keyClick(dialog, Qt::Key_Escape);
  dialog->close();
  QVERIFY(dialog->isVisible());
  // Escape works as soon as closing is allowed again, which shows that the key does reach the
  // dialog and was refused before.
  dialog->setClosable(true);
  QTest::keyClick(dialog, Qt::Key_Escape);
  QTRY_VERIFY(dialog.isNull());
}

void AppDialogTest::shouldRunOnlyTheCallersCloseAction() {
  int closes = 0;
  const std::unique_ptr<AppDialog> dialog(new AppDialog(params(QString(), {}, [&closes] { ++closes; })));
  // The unique_ptr owns this dialog, so it must not delete itself on closing as well.
  dialog->setAttribute(Qt::WA_DeleteOnClose, false);
  dialog->open();
  QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
  QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
  QTest::keyClick(dialog.get(), Qt::Key_Escape);
  // One call from the button and one from Escape; with a close action given, neither hides the
  // dialog.
  QCOMPARE(closes, 2);
  QVERIFY(dialog->isVisible());
}

void AppDialogTest::shouldScrollABodyTallerThanTheScreen() {
  const int screenHeight = QApplication::primaryScreen()->availableGeometry().height();
  auto* tall = new QWidget;
  tall->setMinimumHeight(screenHeight * 2);
  AppDialog::Params tallParams =
      params(QStringLiteral("Every frame"), {AppButtons::primary(QStringLiteral("Save"), [] {})});
  // Nothing owns the label from params() yet, so it is freed before its pointer is overwritten.
  delete tallParams.child;
  tallParams.child = tall;
  QPointer<AppDialog> dialog = new AppDialog(tallParams);
  dialog->open();
  QVERIFY(QTest::qWaitForWindowExposed(dialog));
  // The limit is nine tenths of the available height plus a pixel for rounding: 901 on a screen
  // with 1000 free.
  QTRY_VERIFY(dialog->height() <= screenHeight * 0.9 + 1);
  auto* body = dialog->findChild<QScrollArea*>();
  QVERIFY(body->verticalScrollBar()->maximum() > 0);
  // Header and actions stay in view.
  QVERIFY(dialog->actionRow()->isVisible());
  // A widget cut off by the window still counts as visible, so the row's bottom edge is also
  // measured in the dialog's coordinates.
  QVERIFY(dialog->actionRow()->mapTo(dialog, QPoint(0, dialog->actionRow()->height())).y() <= dialog->height());
  dialog->close();
}
