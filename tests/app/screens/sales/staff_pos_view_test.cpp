// The staff counter as the shift banner drives it, with stand-ins for the banner and the
// sale form; and the counter chip of page headers.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>

#include "application_look.h"
#include "build_paths.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "screens/sales/staff_counter_chip.h"
#include "screens/sales/staff_pos_locked_card.h"
#include "screens/sales/staff_pos_view.h"
#include "screenshot.h"
#include "services/http/api_service.h"
#include "test_entries.h"
#include "ui/kit_button.h"
#include "ui/look.h"

using Json = nlohmann::ordered_json;

namespace {

// The session is filled in either way and only the shift depends on `open`, so stateOf(false)
// means signed in at a counter with no shift, not signed out.
ShiftState stateOf(bool open, const QString& actorName = QStringLiteral("Samira Haddad")) {
  ShiftState state;
  state.session = PosSession{.userId = QStringLiteral("shop-1"),
                             .actorId = QStringLiteral("sam"),
                             .actorName = actorName,
                             .accountType = QStringLiteral("staff"),
                             .terminalId = QStringLiteral("till-1"),
                             .counterName = QStringLiteral("Front desk"),
                             .counterNumber = 1,
                             .policy = PosSession::defaultPolicy(),
                             .settings = Json::object()};
  if (open) {
    state.shift = Json{{"shift_uuid", "0b7e5c1a-2f4d"}, {"status", "open"}, {"opened_at", "2026-12-16T09:00:00"}};
  }
  return state;
}

// The banner as the view sees it: a strip that hands the test its reports and counts
// what the view asked of it.
struct BannerStandIn {
  StaffPosView::BannerReports reports;
  int opens = 0;
  int movements = 0;
  int reloads = 0;

  StaffPosView::BannerFactory factory() {
    return [this](StaffPosView::BannerReports given) {
      reports = std::move(given);
      auto* strip = new QLabel(QStringLiteral("Shift banner"));
      strip->setObjectName(QStringLiteral("bannerStandIn"));
      strip->setMinimumHeight(64);
      strip->setStyleSheet(QStringLiteral("background: #1e3a8a; color: white; padding-left: 16px;"));
      return StaffPosView::Banner{.widget = strip,
                                  .open = [this] { ++opens; },
                                  .movement = [this] { ++movements; },
                                  .reload = [this] { ++reloads; }};
    };
  }
};

// The sale form as the view sees it: a field to type into, and its `onSaved`.
struct SaleFormStandIn {
  int made = 0;
  std::function<void()> onSaved;

  StaffPosView::SaleFormFactory factory() {
    return [this](std::function<void()> saved) -> QWidget* {
      ++made;
      // Replaced with every form made, so onSaved belongs to the latest one.
      onSaved = std::move(saved);
      auto* field = new QLineEdit;
      field->setObjectName(QStringLiteral("saleFormStandIn"));
      field->setPlaceholderText(QStringLiteral("Sale form"));
      return field;
    };
  }
};

// What a child must lie within: the content of the scroll area it is in, else the view.
QWidget* frameOf(QWidget* child, QWidget* view) {
  // The child must lie below the view, because the walk ends only at a scroll area or at the view
  // itself. A label inside scrolled content is measured against that whole content, so being
  // scrolled out of sight doesn't count as cut off; a direct child of the view skips the loop and
  // is measured against the view.
  for (QWidget* above = child->parentWidget(); above != view; above = above->parentWidget()) {
    if (auto* area = qobject_cast<QScrollArea*>(above)) {
      return area->widget();
    }
  }
  return view;
}

QWidget* shownBody(const StaffPosView& view) {
  return view.findChild<QStackedWidget*>()->currentWidget();
}

}  // namespace

class StaffPosViewTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { useApplicationAssets(build_paths::sourceAssetsDir()); }
  void init() {
    banner_ = BannerStandIn{};
    forms_ = SaleFormStandIn{};
  }
  void cleanup() {
    // Zoom and language outlive a view. Qt Test runs cleanup() after every data row, also a failed
    // one, so an Arabic row at double zoom can't leak into the next.
    Look::setZoom(1.0);
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void shouldStayLockedUntilAShiftOpens() {
    StaffPosView view(banner_.factory(), forms_.factory());
    // Before the first report the view is neither locked nor open: it doesn't know the shift yet.
    QVERIFY(!view.isLocked() && !view.isOpenForSale());
    QVERIFY(!view.expenseButton()->isEnabled());
    QCOMPARE(view.saleForm(), nullptr);

    banner_.reports.onState(stateOf(false));
    QVERIFY(view.isLocked());
    QCOMPARE(shownBody(view), view.lockedCard());
    QVERIFY(!view.expenseButton()->isEnabled());
    // A click on the disabled button must not reach the banner, so movements stays 0 here and
    // becomes 1 only after the shift opens.
    view.expenseButton()->click();
    QCOMPARE(banner_.movements, 0);
    QCOMPARE(forms_.made, 0);

    view.lockedCard()->openButton()->click();
    // The button only asks the banner to open a shift. The view unlocks when the banner reports
    // the open state, not on the click.
    QCOMPARE(banner_.opens, 1);
    banner_.reports.onState(stateOf(true));
    QVERIFY(view.isOpenForSale());
    QCOMPARE(shownBody(view), view.saleForm());
    QCOMPARE(forms_.made, 1);
    QVERIFY(view.expenseButton()->isEnabled());
    view.expenseButton()->click();
    QCOMPARE(banner_.movements, 1);
  }

  // The banner reloads every 30 s; a reload of the same open shift, also one the server
  // no longer lists as open, leaves the sale being typed where it is.
  void shouldKeepTheSaleBeingTypedAcrossReloads() {
    StaffPosView view(banner_.factory(), forms_.factory());
    banner_.reports.onState(stateOf(true));
    // A QPointer turns null if the view deletes the form, so the comparisons below can't be met by
    // a dangling pointer.
    QPointer<QWidget> form = view.saleForm();
    QVERIFY(form);
    qobject_cast<QLineEdit*>(form.data())->setText(QStringLiteral("Rimless frame"));

    ShiftState closedRemotely = stateOf(true);
    (*closedRemotely.shift)["remote_state"] = "force_closed";
    // Makes sure the altered state really counts as force closed; otherwise the loop would only
    // repeat plain open reloads and prove nothing about this case.
    QVERIFY(closedRemotely.forceClosedRemotely());
    for (const ShiftState& reload : {stateOf(true), closedRemotely, stateOf(true)}) {
      banner_.reports.onState(reload);
    }
    // An error after a loaded state must leave the form alone, unlike an error on the first load,
    // which empties the body.
    banner_.reports.onError();
    QCOMPARE(view.saleForm(), form.data());
    QCOMPARE(shownBody(view), form.data());
    QCOMPARE(qobject_cast<QLineEdit*>(form.data())->text(), QStringLiteral("Rimless frame"));
    QCOMPARE(forms_.made, 1);

    // A finished sale makes the view ask the banner for one reload. The count of exactly 1 also
    // shows that the reports above asked for none.
    forms_.onSaved();
    QCOMPARE(banner_.reloads, 1);
  }

  void shouldTurnIntoTheLockedCardAfterAClose() {
    StaffPosView view(banner_.factory(), forms_.factory());
    banner_.reports.onState(stateOf(true));
    QPointer<QWidget> first = view.saleForm();
    qobject_cast<QLineEdit*>(first.data())->setText(QStringLiteral("left over"));

    banner_.reports.onState(stateOf(false));
    QVERIFY(view.isLocked());
    QCOMPARE(shownBody(view), view.lockedCard());
    QVERIFY(!view.expenseButton()->isEnabled());
    QCOMPARE(view.saleForm(), nullptr);

    banner_.reports.onState(stateOf(true));
    QCOMPARE(forms_.made, 2);
    // `first` is null if the old form is already deleted and still points to it if deletion is
    // pending; the new form differs from both. The empty field then shows that nothing typed in
    // the closed shift carried over.
    QVERIFY(view.saleForm() != first.data());
    QVERIFY(qobject_cast<QLineEdit*>(view.saleForm())->text().isEmpty());
  }

  // A failed first load leaves the body empty (the banner offers its retry); the next
  // state clears it.
  void shouldShowNothingAfterAFailedFirstLoad() {
    StaffPosView view(banner_.factory(), forms_.factory());
    // Whatever the body shows before any report is taken as the spinner, so the test needs no
    // getter for it.
    QWidget* spinner = shownBody(view);
    banner_.reports.onError();
    QVERIFY(shownBody(view) != spinner);
    QVERIFY(shownBody(view) != view.lockedCard());
    QVERIFY(!view.expenseButton()->isEnabled());
    banner_.reports.onState(stateOf(false));
    QCOMPARE(shownBody(view), view.lockedCard());
  }

  void shouldShowTheCounterWhole_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("open");
    QTest::addColumn<double>("level");
    for (const char* language : {"en", "ar"}) {
      for (const bool open : {false, true}) {
        for (const double level : {0.75, 1.5}) {
          // Two languages, two shift states and two levels give eight rows, named like
          // "ar_open_150" for level 1.5.
          QTest::addRow("%s_%s_%d", language, open ? "open" : "locked", static_cast<int>(level * 100))
              << QString::fromLatin1(language) << open << level;
        }
      }
    }
  }
  void shouldShowTheCounterWhole() {
    QFETCH(QString, language);
    QFETCH(bool, open);
    // Level 0.75 gives zoom 1.0 and level 1.5 gives zoom 2.0.
    QFETCH(double, level);
    QVERIFY(Localizer::instance().load(language));
    // The zoom level 0.75 is the natural size.
    Look::setZoom(level / 0.75);
    // Built after language and zoom are set, so its texts and sizes start out from them.
    StaffPosView view(banner_.factory(), forms_.factory());
    view.resize(1100, 760);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    banner_.reports.onState(stateOf(open));
    // The report swaps the body after the window is shown; the wait runs the event loop so that
    // the new layout is in place before anything is measured.
    QTest::qWait(300);
    QVERIFY(!saveScreenshot(&view, QStringLiteral("staff_pos_%1_%2_%3").arg(open ? "open" : "locked", language).arg(static_cast<int>(level * 100))).isEmpty());
    for (auto* label : view.findChildren<QLabel*>()) {
      // Skips labels on stack pages that aren't current, whose geometry says nothing about what
      // the user sees.
      if (!label->isVisibleTo(&view)) {
        continue;
      }
      // A text starting with "pos_" is a translation key that was shown raw.
      QVERIFY2(!label->text().startsWith(QStringLiteral("pos_")), qPrintable(label->text()));
      // A wrapped text given fewer lines than it needs is drawn over its neighbours.
      if (label->wordWrap()) {
        QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
      }
      QWidget* frame = frameOf(label, &view);
      QVERIFY2(frame->rect().contains(QRect(label->mapTo(frame, QPoint(0, 0)), label->size())),
               qPrintable(label->text()));
    }
    for (auto* button : view.findChildren<KitButton*>()) {
      if (button->isVisibleTo(&view)) {
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        // This key lacks the "pos_" prefix, so it is looked for by its full name.
        QVERIFY(button->text() != QStringLiteral("open_shift"));
      }
    }
  }

  void shouldLeaveTheChipEmptyWithoutAnActorName_data() {
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("actorName");
    QTest::addColumn<QString>("line");
    // The name is trimmed before it is joined to the counter name: " Samira " gives "Samira  ·
    // Front desk". In the second row uid and name are only spaces, and the empty line stands for a
    // chip that stays hidden.
    QTest::newRow("named") << QStringLiteral("sam") << QStringLiteral(" Samira ") << QStringLiteral("Samira  ·  Front desk");
    QTest::newRow("blank") << QStringLiteral("  ") << QStringLiteral("  ") << QString();
  }
  void shouldLeaveTheChipEmptyWithoutAnActorName() {
    QFETCH(QString, uid);
    QFETCH(QString, actorName);
    QFETCH(QString, line);
    SettingsStore& settings = SettingsStore::instance();
    // The store is one instance shared by all rows, so values from the row before have to go
    // first.
    QVERIFY(settings.clear());
    QVERIFY(settings.set(keys::shopId, QStringLiteral("shop-1")));
    QVERIFY(settings.set(keys::uid, uid));
    QVERIFY(settings.set(keys::deviceId, QStringLiteral("till-1")));
    QVERIFY(settings.set(keys::actorName, actorName));
    QVERIFY(settings.set(PosSession::counterNameKey(), QStringLiteral("Front desk")));
    ApiService api;
    QWidget host;
    // The host owns the chip and is declared after `api`, so both are destroyed before the service
    // the chip was given.
    auto* chip = new StaffCounterChip(api, &host);
    host.show();
    // The session loads from the local database first.
    QTest::qWait(200);
    QStringList texts;
    for (auto* label : chip->findChildren<QLabel*>()) {
      texts << label->text();
    }
    if (line.isEmpty()) {
      QVERIFY(chip->isHidden());
      QVERIFY(texts.isEmpty());
    } else {
      QTRY_VERIFY(chip->isVisible());
      QVERIFY2(texts.contains(line), qPrintable(texts.join(QStringLiteral(" | "))));
    }
  }

 private:
  BannerStandIn banner_;
  SaleFormStandIn forms_;
};

ZZ_TEST_ENTRY(staff_pos_view_test) {
  // Declared before the QApplication and so destroyed after it: the application's whole life falls
  // within that of the private folders.
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  StaffPosViewTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "staff_pos_view_test.moc"
