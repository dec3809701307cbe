// A staff member's first shift at till-1 and the owner's look at it afterwards, through the
// services and screens the till and the register use against the local backend: a sale
// above the staff limit left pending, a sale made while the network is cut, the owner's
// replay of the outbox from the dashboard, the register's list, a deletion with a reason,
// and the figures of the banner, the register, the Z report and the statement, which must
// agree.

#include <qcoro/qcorotask.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <nlohmann/json.hpp>

#include "build_paths.h"
#include "l10n/localizer.h"
#include "platform/app_folders.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "pdf_probe.h"
#include "private_user_folders.h"
#include "sale_times.h"
#include "screens/dashboard/dashboard_header.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/dashboard/sync_badge.h"
#include "screens/sales/register/sales_deletion.h"
#include "screens/sales/register/sales_register_model.h"
#include "screens/sales/register/sales_stats.h"
#include "screens/sales/till/delete_reason.h"
#include "screens/state/currency_provider.h"
#include "services/http/api_service.h"
#include "services/http/session_token.h"
#include "services/receipts/bank_statement_pdf.h"
#include "services/receipts/shift_z_report.h"
#include "services/sync/sync_service.h"
#include "backend_paths.h"
#include "application_look.h"
#include "test_entries.h"
#include "till_testbed.h"

using Json = nlohmann::ordered_json;

namespace {

// A sale as the sale form hands it to the till: `gross` less `discount`, in currency units.
Json newUserSale(const char* serial, int gross, int discount, const char* method) {
  return {{"user_id", SignedInOwner::kShop.toStdString()},
          {"name", "Walk-in"},
          {"serial", serial},
          {"type", "product"},
          {"amount", gross - discount},
          {"gross_amount", std::to_string(gross) + ".00"},
          {"discount", discount},
          {"payment_method", method},
          {"date", todayAt("10:00:00.000").toStdString()}};
}

QString newUserIdOf(const Json& row) {
  const Json& id = row.at("id");
  return id.is_string() ? QString::fromStdString(id.get<std::string>()) : QString::fromStdString(id.dump());
}

}  // namespace

class NewUserFlowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    till_ = std::make_unique<TillTestbed>();
  }

  void cleanupTestCase() { till_.reset(); }

  void shouldAgreeOnTheShiftAfterAPendingSaleAnOfflineSaleAReplayAndADeletion() {
    till_->reset();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    till_->signInAsStaff();
    QVERIFY(QCoro::waitFor(till_->repository().openShift(std::nullopt, 10000)).ok());

    // 200.00 off 1000.00 is above the staff limit of 10 %: Sam goes on without approval.
    Json pending = newUserSale("S-1", 1000, 200, "Cash");
    pending["discount_approval"] = "pending";
    const WriteOutcome first =
        QCoro::waitFor(SyncService::queueRequest(pending, kSales, QStringLiteral("POST"), *till_->api));
    QCOMPARE(first.kind, WriteOutcome::Kind::Sent);
    // The network stack sends a request again once when its connection was dropped.
    till_->inject(kSales, {{"method", "POST"}, {"drop", true}, {"times", 2}});
    const WriteOutcome second = QCoro::waitFor(
        SyncService::queueRequest(newUserSale("S-2", 500, 0, "Card"), kSales, QStringLiteral("POST"), *till_->api));
    QCOMPARE(second.kind, WriteOutcome::Kind::Kept);
    QCOMPARE(SyncService::getQueueLength(), 1);

    // The owner at the same till sends what waits from the dashboard's sync badge.
    SessionToken::set(till_->owner.token);
    QVERIFY(SettingsStore::instance().set(keys::uid, SignedInOwner::kOwner));
    QVERIFY(SettingsStore::instance().set(keys::accountType, QStringLiteral("owner")));
    {
      QWidget window;
      auto* dashboard = new DashboardScreen(DashboardServices{*till_->api, currency_}, &window);
      window.resize(1200, 900);
      window.show();
      QCOMPARE(dashboard->header()->syncBadge()->count(), 1);
      dashboard->header()->syncBadge()->click();
      // The replay's end refreshes the dashboard, and with it the badge.
      QTRY_COMPARE(dashboard->refreshCount(), 1);
      QCOMPARE(dashboard->header()->syncBadge()->count(), 0);
    }

    SalesRegisterModel model(*till_->api);
    model.fetch(true);
    QTRY_COMPARE(model.rows().size(), 2);
    QCOMPARE(model.total(), 2);
    QSet<QString> ids;
    QString offlineSale;
    for (const Json& row : model.rows()) {
      ids << newUserIdOf(row);
      if (row.at("serial") == "S-2") {
        offlineSale = newUserIdOf(row);
      } else {
        QCOMPARE(row.at("discount_approval"), Json("pending"));
      }
    }
    QCOMPARE(ids.size(), 2);

    const DeleteReason reason = DeleteReason::of(QStringLiteral("other"), QStringLiteral("Sold twice"));
    const SalesDeletion::Outcome deleted = QCoro::waitFor(SalesDeletion::remove(*till_->api, {offlineSale}, reason));
    QCOMPARE(deleted.failures, 0);
    const QStringList deletions = till_->owner.queries("DELETE", kSales + '/' + offlineSale);
    QCOMPARE(deletions.size(), 1);
    QVERIFY2(deletions[0].contains(QStringLiteral("reason_code=other")), qPrintable(deletions[0]));
    model.fetch(true);
    QTRY_COMPARE(model.rows().size(), 1);
    QCOMPARE(model.total(), 1);

    // What the banner shows: the two bills, the card one voided.
    const PosResult<ShiftState> state = QCoro::waitFor(till_->repository().load());
    QVERIFY(state.ok());
    QVERIFY(state.value().summary);
    const ShiftSummary& banner = *state.value().summary;
    QCOMPARE(banner.bills, 2);
    QCOMPARE(banner.voidCount, 1);
    QCOMPARE(banner.voidAmount, 50000);
    QCOMPARE(banner.card, 0);
    QCOMPARE(banner.cash, 80000);
    const qint64 kept = banner.net - banner.voidAmount;
    QCOMPARE(kept, 80000);

    const ApiResult figures = QCoro::waitFor(till_->api->get(
        QStringLiteral("/api/sales/stats"), Json{{"user_id", SignedInOwner::kShop.toStdString()}, {"type", "all"}}));
    QVERIFY(figures.ok());
    const std::optional<SalesStats> stats = SalesStats::read(figures.value().body);
    QVERIFY(stats);
    QCOMPARE(stats->amountSold, kept);
    QCOMPARE(stats->revenue, kept);

    const ApiResult shifts = QCoro::waitFor(
        till_->api->get(QStringLiteral("/api/shifts"), Json{{"user_id", SignedInOwner::kShop.toStdString()}}));
    QVERIFY(shifts.ok());
    const Json& shift = shifts.value().body.at("data").at(0);
    const ExportResult zReport = ShiftZReport::generateShiftZReport(QStringLiteral("PKR"), shift, nullptr);
    QVERIFY(!zReport.path().isEmpty());
    // The report's net cash is the float and the drawer's cash the banner counts.
    QCOMPARE(banner.expectedCash(), 90000);
    const QString zText = PdfProbe(zReport.path()).layoutText(1);
    for (const char* line : {"Total sales\\s+PKR 800\\.00", "NET CASH\\s+PKR 900\\.00"}) {
      QVERIFY2(zText.contains(QRegularExpression(QString::fromLatin1(line))), qPrintable(zText));
    }

    Json listed = Json::array();
    for (const Json& row : model.rows()) {
      listed.push_back(row);
    }
    const Result<QByteArray, QString> statement =
        generateBankStatementPdf(QStringLiteral("PKR"), std::nullopt, listed, std::nullopt);
    QVERIFY(statement.ok());
    const QString path = QDir(AppFolders::documents()).filePath(QStringLiteral("new_user_statement.pdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(statement.value()) == statement.value().size());
    file.close();
    // The inflow, the closing cash and the one row left.
    const QString text = PdfProbe(path).text();
    QVERIFY2(text.count(QStringLiteral("PKR 800.00")) == 3 && text.contains(QStringLiteral("S-1")) &&
                 !text.contains(QStringLiteral("S-2")),
             qPrintable(text));
  }

 private:
  std::unique_ptr<TillTestbed> till_;
  CurrencyProvider currency_{CurrencyService(ApiService::shared())};
};

ZZ_TEST_ENTRY(new_user_flow_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  NewUserFlowTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "new_user_flow_test.moc"
