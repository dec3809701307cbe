// The sales register's parts on screen: the statistics strip against the local backend
// (the newest fetch wins, no figures offline, the server's tax), the table's cells,
// paging and sorting, the receipt card of an advance deposit and the logo it shows, each
// looked at in English and Arabic.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include "application_look.h"
#include "build_paths.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "platform/app_folders.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "screens/sales/pos_stat_tile.h"
#include "screens/sales/register/receipt_card.h"
#include "screens/sales/register/sales_stats_cards.h"
#include "screens/sales/register/sales_table.h"
#include "screens/shop/shop_logo.h"
#include "screens/state/currency_provider.h"
#include "screenshot.h"
#include "services/settings/tax_service.h"
#include "signed_in_owner.h"
#include "test_entries.h"
#include "ui/fit_label.h"
#include "ui/kit_button.h"
#include "widgets/app_pager.h"
#include "widgets/app_table_model.h"
#include "widgets/app_table_view.h"
#include "sale_times.h"

using Json = nlohmann::ordered_json;

namespace {

// The figures agree with each other: 400 × 1 + 75 × 2 gives the subtotal of 550, and the discount
// of 50 leaves the amount of 500. Change them together. The remarks hold a note first and the
// markers after a bar, which is what makes this sale an advance.
Json advanceDeposit() {
  return {{"id", "41"},
          {"name", "Amira Haddad"},
          {"contact_number", "0300-1234567"},
          {"serial", "S-1042"},
          {"type", "prescription"},
          {"amount", 500},
          {"discount", 50},
          {"subtotal", 550},
          {"payment_method", "Card"},
          {"remarks", "Deliver Friday | ADV_PAID: 500 | ADV_DATE: 01/12/2026"},
          {"actor_name", "Kim"},
          {"actor_role", "staff"},
          {"created_at", "2026-12-01T09:30:00.000Z"},
          {"products", {{{"product", "Rimless frame"}, {"amount", 400}, {"quantity", 1}},
                        {{"product", "Blue cut lens"}, {"amount", 75}, {"quantity", 2}}}}};
}

// The tests address these rows by position, so their order matters. Row 0 is complete. Row 1
// brings the gaps: a phone without digits, an empty serial and the text "null" for a time. Row 2
// is an expense with no contact number at all.
QList<Json> pageRows() {
  return {advanceDeposit(),
          {{"id", "42"}, {"name", "bilal khan"}, {"contact_number", "N/A"}, {"serial", ""}, {"type", "product"},
           {"amount", 9.5}, {"payment_method", "Cash"}, {"created_at", "null"}},
          {{"id", "43"}, {"name", "Shop Expense"}, {"serial", "EXP-12345"}, {"type", "expense"}, {"amount", 120},
           {"created_at", "2026-11-30T21:30:00.000Z"}}};
}

// Finds a tile by its object name. A missing tile comes back as "(no card)", so the comparison
// fails with a readable text instead of a null pointer. The direction marks are removed so that
// the expected texts can be plain.
QString valueOf(QWidget* strip, const char* card) {
  auto* tile = strip->findChild<PosStatTile*>(QString::fromLatin1(card));
  return tile ? l10n::withoutLeftToRightMarks(tile->valueLabel()->text()) : QStringLiteral("(no card)");
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, with init() before each test and
// each data row. The tests share one signed-in owner with its backend, the settings and the
// currency, so whatever a test changes there must be put back by init() or by the test itself.
class RegisterPartsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    owner_ = std::make_unique<SignedInOwner>();
  }

  void init() {
    // Calls the owner's own reset() and keeps the object, unlike owner_.reset() in
    // cleanupTestCase(), which destroys it.
    owner_->reset();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    TaxSettings::Values tax;
    // Tax is on at 15 % so that a tax worked out from the revenue can be told from a stored zero:
    // revenue of 1,000.00 would give 150.00.
    tax.isTaxEnabled = true;
    tax.taxPercentage = 15;
    TaxService::settings().set(tax);
  }

  void cleanupTestCase() { owner_.reset(); }

  // A slow answer of an earlier period never replaces the newer period's figures.
  void shouldShowOnlyTheNewestFetchsFigures() {
    // One sale of today and one of 2020, so the two periods give different sums: 100.00 for today,
    // 1,000.00 for all time.
    postSale({{"amount", 100}, {"date", todayAt("10:00:00.000").toStdString()}});
    postSale({{"amount", 900}, {"date", "2020-01-01T10:00:00.000"}});
    // Only one request is held, so the first fetch is slow and the second overtakes it.
    owner_->backend.inject({{"path", "/api/sales/stats"}, {"delay_ms", 800}, {"times", 1}});
    SalesStatsCards strip(*owner_->api, &currency_);
    QSignalSpy settled(&strip, &SalesStatsCards::settled);

    strip.setPeriod(std::nullopt, std::nullopt);
    strip.setPeriod(QDateTime(QDate::currentDate(), QTime(0, 0)), QDateTime(QDate::currentDate(), QTime(23, 59, 59)));

    QTRY_COMPARE(settled.size(), 1);
    QCOMPARE(valueOf(&strip, "amountSoldCard"), currency_.currency() + " 100.00");
    // 1200 ms outlasts the 800 ms hold, so the first answer has had time to arrive. It must
    // neither settle the strip again nor change the figure.
    QTest::qWait(1200);
    QCOMPARE(settled.size(), 1);
    QCOMPARE(valueOf(&strip, "amountSoldCard"), currency_.currency() + " 100.00");
    // Both requests did reach the backend, so the result comes from ignoring the older answer and
    // not from skipping the older fetch.
    QCOMPARE(owner_->queries("GET", "/api/sales/stats").size(), 2);
  }

  // The strip closed while its fetch is held at the backend: the late answer touches
  // nothing that is gone (the sanitizer build would stop on it).
  void shouldDropTheAnswerOfAClosedStrip() {
    constexpr int kHoldMs = 800;
    owner_->backend.inject({{"path", "/api/sales/stats"}, {"delay_ms", kHoldMs}, {"times", 1}});
    auto strip = std::make_unique<SalesStatsCards>(*owner_->api, &currency_);
    strip->setPeriod(std::nullopt, std::nullopt);
    // The strip may only be destroyed once its request has arrived. Closed earlier, it might have
    // no answer under way and the test would check nothing.
    QTRY_COMPARE(owner_->requestsTo("GET", "/api/sales/stats"), 1);
    strip.reset();
    // Keeps the event loop running for 1600 ms, twice the hold, so the answer comes in while the
    // strip is already gone.
    QTest::qWait(2 * kHoldMs);
  }

  void shouldSayThereAreNoFiguresWhenOfflineWithoutACopy() {
    owner_->backend.inject({{"path", "/api/sales/stats"}, {"drop", true}});
    SalesStatsCards strip(*owner_->api, &currency_);
    QSignalSpy settled(&strip, &SalesStatsCards::settled);

    strip.setPeriod(std::nullopt, std::nullopt);

    QTRY_COMPARE(settled.size(), 1);
    QCOMPARE(strip.stats(), std::nullopt);
    // The strip is never shown here, so isVisible() would be false in any case. isVisibleTo()
    // tells whether the note would appear along with the strip.
    QVERIFY(strip.unavailableNote()->isVisibleTo(&strip));
    // Without figures there are no tiles at all, not tiles reading zero.
    QVERIFY(strip.findChild<PosStatTile*>() == nullptr);
  }

  // The server's 0.00 is a figure; the revenue's tax stands in only for a missing one.
  void shouldShowTheServersTaxAndTheBarePeriod() {
    postSale({{"amount", 1000}, {"tax_amount", 0}, {"date", todayAt("10:00:00.000").toStdString()}});
    SalesStatsCards strip(*owner_->api, &currency_);
    QSignalSpy settled(&strip, &SalesStatsCards::settled);

    strip.setPeriod(QDateTime(QDate::currentDate(), QTime(0, 0)), std::nullopt);

    QTRY_COMPARE(settled.size(), 1);
    QCOMPARE(valueOf(&strip, "revenueCard"), currency_.currency() + " 1,000.00");
    QCOMPARE(valueOf(&strip, "taxCard"), currency_.currency() + " 0.00");
    const QStringList queries = owner_->queries("GET", "/api/sales/stats");
    // An open end is still sent, as a bare "to" key without a value, and it stands last in the
    // query.
    QVERIFY2(queries.last().endsWith(QStringLiteral("&to")), qPrintable(queries.last()));
  }

  void shouldPageSortAndShowTheRowsCells() {
    QList<std::pair<QString, bool>> sorts;
    QList<int> pages;
    QList<int> limits;
    // The handlers write into the lists by reference, so the lists are declared before the table
    // and outlive it. onSort passes a register column counted from 0, which SalesRow::sortColumn()
    // turns into its name.
    SalesTable table({.onPage = [&](int page) { pages << page; },
                      .onLimit = [&](int limit) { limits << limit; },
                      .onSort = [&](int column, bool ascending) { sorts << std::pair(SalesRow::sortColumn(column), ascending); }},
                     &currency_, nullptr);
    table.resize(1400, 500);
    // The pager goes by the total, not by the rows handed in: three rows with a total of 25 still
    // read "1 to 10 of 25".
    table.setPage({.rows = pageRows(), .page = 0, .limit = 10, .total = 25});
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    auto* model = qobject_cast<AppTableModel*>(table.view()->model());
    QCOMPARE(l10n::withoutLeftToRightMarks(model->data(model->index(1, 3)).toString()), QStringLiteral("#----"));
    QCOMPARE(model->data(model->index(1, 5)).toString(), QStringLiteral("-"));
    QCOMPARE(model->data(model->index(0, 6)).toString(), QStringLiteral("PRESCRIPTION • Advance cash"));
    const auto actionsOf = [model](int row) {
      QStringList ids;
      for (const AppRowAction& action : model->rowActions(model->index(row, 7))) {
        ids << action.id;
      }
      return ids;
    };
    // Only row 0 has a phone number with digits, so only it offers the chat. "N/A" in row 1 and
    // the missing number in row 2 both leave that action out.
    QCOMPARE(actionsOf(0), (QStringList{"view", "whatsapp", "download", "delete"}));
    QCOMPARE(actionsOf(1), (QStringList{"view", "download", "delete"}));
    QCOMPARE(actionsOf(2), (QStringList{"view", "download", "delete"}));
    QCOMPARE(l10n::withoutLeftToRightMarks(table.pager()->rangeLabel()->text()), QStringLiteral("Showing 1 to 10 of 25"));
    QVERIFY(!table.pager()->previousButton()->isEnabled());
    table.pager()->nextButton()->click();
    // Pages count from 0, so going on from the first page asks for page 1.
    QCOMPARE(pages, QList<int>{1});

    // Calling the header's signal stands in for a click. The same column twice turns ascending
    // into descending, and another column starts ascending again. Header sections lie one above
    // the sort columns: section 4 is sort column 3, "amount", and section 1 is sort column 0,
    // "name".
    table.view()->horizontalHeader()->sectionClicked(4);
    table.view()->horizontalHeader()->sectionClicked(4);
    table.view()->horizontalHeader()->sectionClicked(1);
    QCOMPARE(sorts, (QList<std::pair<QString, bool>>{{"amount", true}, {"amount", false}, {"name", true}}));

    table.setPage({.rows = {}, .page = 0, .limit = 20, .total = 0});
    QCOMPARE(l10n::withoutLeftToRightMarks(table.pager()->rangeLabel()->text()), QStringLiteral("Showing 0 to 0 of 0"));
    QVERIFY(!table.pager()->nextButton()->isEnabled());
  }

  // The logo's file name keeps only the id's safe characters, in the shop settings' folder.
  void shouldShowTheLogoOfTheSanitisedShopIdOnly() {
    // logoFile() takes no id, so the raw one is stored in the settings first.
    QVERIFY(SettingsStore::instance().set(keys::shopId, QStringLiteral("../../etc/shop-1")));
    const QString logo = ShopLogo::path(QStringLiteral("../../etc/shop-1"));
    // The dots and slashes of "../../etc/shop-1" drop out and the hyphen stays, which leaves
    // "etcshop-1". With no separator left, the path cannot climb out of the folder.
    QCOMPARE(QFileInfo(logo).fileName(), QStringLiteral("shop_image_etcshop-1.png"));
    QCOMPARE(QFileInfo(logo).absolutePath(), QDir(AppFolders::appSupport()).absolutePath());
    // The path is known but no file lies there yet, and that gives an empty string. Once the
    // picture is saved, the same call returns the path.
    QCOMPARE(ReceiptCard::logoFile(), QString());

    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(logo));
    QCOMPARE(ReceiptCard::logoFile(), logo);
    QFile::remove(logo);
  }

  void shouldOpenTheCardInADialogItsCloseButtonCloses() {
    QWidget host;
    host.resize(900, 700);
    host.show();
    int printed = 0;
    ReceiptCard::open(&host, advanceDeposit(), &currency_, {.onPrint = [&printed](const Json&) { ++printed; }});
    // The dialog is a child of the host and is there as soon as open() returns, so open() does not
    // wait for it to be closed.
    QDialog* dialog = host.findChild<QDialog*>();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));

    const QList<KitButton*> buttons = dialog->findChildren<KitButton*>();
    // Print is clicked in a loop of its own before close, because the dialog must still be open
    // for it. The buttons are found by their translated text.
    for (KitButton* button : buttons) {
      if (button->text() == l10n::text("print")) {
        button->click();
      }
    }
    for (KitButton* button : buttons) {
      if (button->text() == l10n::text("close")) {
        button->click();
      }
    }

    QCOMPARE(printed, 1);
    // The dialog has to leave the host altogether, not just hide. The check is retried because
    // that may need a turn of the event loop.
    QTRY_VERIFY(host.findChild<QDialog*>() == nullptr);
  }

  void shouldBeLookedAt_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }

  void shouldBeLookedAt() {
    QFETCH(QString, language);
    // Replaces the English that init() has just loaded. The next init() brings it back.
    QVERIFY(Localizer::instance().load(language));
    // Income of 1,000.00 less an expense of 1,120.50 gives the net cash of -120.50 checked below,
    // so the picture also shows a negative figure.
    postSale({{"amount", 1000}, {"tax_amount", 150}, {"payment_method", "Cash"}, {"date", todayAt("10:00:00.000").toStdString()}});
    postSale({{"type", "expense"}, {"amount", 1120.5}, {"date", todayAt("11:00:00.000").toStdString()}});

    SalesTable table({}, &currency_, nullptr);
    table.resize(1400, 420);
    table.setPage({.rows = pageRows(), .page = 0, .limit = 20, .total = 3, .selectedIds = {"42"}});
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QVERIFY(!saveScreenshot(&table, "sales_table_" + language).isEmpty());

    ReceiptCard card(advanceDeposit(), &currency_, {});
    card.setFixedWidth(640);
    card.adjustSize();
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QVERIFY(!saveScreenshot(&card, "receipt_card_advance_" + language).isEmpty());
    // Text keys such as amount_paid are written with underscores, so a label with one points to a
    // key shown in place of its text. A label that also holds a # is let through.
    for (QLabel* label : card.findChildren<QLabel*>()) {
      QVERIFY2(!label->text().contains(u'_') || label->text().contains(u'#'), qPrintable(label->text()));
    }

    SalesStatsCards strip(*owner_->api, &currency_);
    QSignalSpy settled(&strip, &SalesStatsCards::settled);
    strip.resize(1200, 220);
    strip.setPeriod(QDateTime(QDate::currentDate(), QTime(0, 0)), QDateTime(QDate::currentDate(), QTime(23, 59, 59)));
    // The figures must be in before the strip is shown, or the picture would catch it still
    // loading.
    QTRY_COMPARE(settled.size(), 1);
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    QCOMPARE(valueOf(&strip, "netCashCard"), currency_.currency() + " -120.50");
    QVERIFY(!saveScreenshot(&strip, "sales_stats_" + language).isEmpty());
  }

 private:
  // Not a slot, so Qt Test does not run it as a test. The sale is taken by value because the
  // shop's id is added to it. A wrong status fails the running test but returns only from this
  // helper.
  void postSale(Json sale) {
    sale["user_id"] = SignedInOwner::kShop.toStdString();
    QCOMPARE(owner_->send("POST", QStringLiteral("/api/sales"), sale).status, 201);
  }

  std::unique_ptr<SignedInOwner> owner_;
  // Built with the test object, before initTestCase(). The widgets get its address and are local
  // to their tests, so it outlives them.
  CurrencyProvider currency_{CurrencyService(ApiService::shared())};
};

// The order of these locals counts: the user folders are set up before the application and the
// test object with its currency_, and are torn down after both.
ZZ_TEST_ENTRY(register_parts_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  RegisterPartsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "register_parts_test.moc"
