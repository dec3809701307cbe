/*
 * Drives a CurrencyProvider through an ApiService against the fixture's backend and checks which
 * symbol it shows, stores and announces. A test seeds the settings store, the backend's user
 * records or an injected fault, attaches a spy to currencyChanged, waits for a load or a change,
 * and then compares the outcome. The fixture, the records helper and the client live for the whole
 * run, while each test and each data row gets a reset fixture, a new sign-in and a new provider.
 * The seeding has to come before the call under test, and the spy after any load whose notice
 * should not count.
 */
#include <chrono>
#include <memory>

#include <QSignalSpy>
#include <QtTest>

#include <qcoro/qcorotask.h>
#include <nlohmann/json.hpp>

#include "json_qtest.h"
#include "platform/settings_store.h"
#include "screens/state/currency_provider.h"
#include "services/http/api_service.h"
#include "shop_fixture.h"
#include "user_records.h"
#include "test_entries.h"

using namespace std::chrono_literals;

namespace {

using Json = nlohmann::ordered_json;
using Change = CurrencyProvider::Change::Kind;

// Short limits keep the time-out case quick; the shared client uses 4 s.
const ApiService::TimeLimits kQuickLimits{1500ms, 3000ms};
// Twice the first limit in kQuickLimits, so the delayed answer arrives after that limit has run
// out. If the limit is raised, this delay has to grow with it, or the time-out row would test an
// ordinary save.
constexpr int kBeyondLiveLimitMs = 3000;

const QString kShop = QString::fromLatin1(ShopFixture::kShop);
// Built from kShop, so it must stay below it: constants like these are initialised in the order
// they are written in the file.
const QString kShopPath = QStringLiteral("/api/users/") + kShop;
const SettingsKey<QString> kCurrencyKey{QStringLiteral("currency")};
const QString kRupeeSign = QStringLiteral("\u20A8");

// What the settings store holds under "currency"; "absent" when nothing.
QString storedSymbol() { return SettingsStore::instance().get(kCurrencyKey).value_or(QStringLiteral("absent")); }

// For "absent" it writes nothing and also removes nothing, so such a row relies on the key being
// empty when the test starts.
void storeSymbol(const QString& symbol) {
  if (symbol != QStringLiteral("absent")) {
    SettingsStore::instance().set(kCurrencyKey, symbol);
  }
}

// Lists the announced symbols in the order they were sent, repeats included, so a test can check
// both the order and that there was no extra notice.
QStringList notified(const QSignalSpy& spy) {
  QStringList symbols;
  for (const QList<QVariant>& arguments : spy) {
    symbols.append(arguments.at(0).toString());
  }
  return symbols;
}

}  // namespace

// The symbol every screen shows: what a load shows and in which order, and what a change
// leaves behind when the backend takes it, keeps it for later, or refuses it.
class CurrencyProviderTest : public QObject {
  Q_OBJECT

 private slots:
  // The order matters: the records helper is built from the fixture's backend and token, so the
  // fixture has to exist first.
  void initTestCase() {
    fixture_ = std::make_unique<ShopFixture>();
    records_ = std::make_unique<UserRecords>(fixture_->backend, fixture_->token());
    api_ = std::make_unique<ApiService>(kQuickLimits);
  }
  // QtTest calls this before each test and each data row. A new provider starts from the default
  // symbol again, so nothing shown in one row carries over to the next.
  void init() {
    fixture_->reset();
    fixture_->signIn();
    provider_ = std::make_unique<CurrencyProvider>(CurrencyService(*api_));
  }
  // Releases in the reverse order of creation, so that whatever was built on another object goes
  // before it.
  void cleanupTestCase() {
    provider_.reset();
    api_.reset();
    records_.reset();
    fixture_.reset();
  }

  void shouldShowTheRupeeSignUntilAShopsSymbolIsKnown() {
    // The dropped request leaves the load without a record, and nothing is stored either, so only
    // the built-in symbol remains.
    fixture_->backend.inject({{"path", kShopPath.toStdString()}, {"drop", true}});
    QCOMPARE(provider_->currency(), kRupeeSign);
    QSignalSpy spy(provider_.get(), &CurrencyProvider::currencyChanged);

    QCoro::waitFor(provider_->loadCurrency(kShop));

    // The load announces the symbol once even though it equals the one already shown. The store
    // stays empty below: the fallback is shown but not saved as if the shop had chosen it.
    QCOMPARE(notified(spy), QStringList{kRupeeSign});
    QCOMPARE(provider_->currency(), kRupeeSign);
    QCOMPARE(storedSymbol(), QStringLiteral("absent"));
  }

  void shouldShowTheStoredSymbolThenTheRecords_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<Json>("record");
    QTest::addColumn<QStringList>("expectedNotices");
    QTest::addColumn<QString>("expectedStored");
    const Json shop{{"id", ShopFixture::kShop}, {"shop_name", "Lens Hub"}};
    // Copies the base record before adding the symbol, so the rows do not affect each other. It
    // takes Json rather than text because one row needs a number there.
    const auto withSymbol = [&shop](const Json& symbol) {
      Json record = shop;
      record["currency"] = symbol;
      return record;
    };
    // Two notices: the stored symbol first, then the one from the record, which also replaces the
    // stored one.
    QTest::newRow("record differs") << "Rs" << withSymbol("SAR") << QStringList{"Rs", "SAR"} << "SAR";
    QTest::newRow("nothing stored") << "absent" << withSymbol("SAR") << QStringList{kRupeeSign, "SAR"} << "SAR";
    QTest::newRow("record without a symbol") << "Rs" << shop << QStringList{"Rs"} << "Rs";
    // An empty symbol in a record counts as none and leaves "Rs" in place, although setCurrency
    // accepts an empty symbol from the user.
    QTest::newRow("record with an empty symbol") << "Rs" << withSymbol("") << QStringList{"Rs"} << "Rs";
    QTest::newRow("symbol that is not text") << "Rs" << withSymbol(5) << QStringList{"Rs"} << "Rs";
    QTest::newRow("no record") << "Rs" << Json() << QStringList{"Rs"} << "Rs";
  }
  void shouldShowTheStoredSymbolThenTheRecords() {
    QFETCH(QString, stored);
    QFETCH(Json, record);
    QFETCH(QStringList, expectedNotices);
    QFETCH(QString, expectedStored);
    storeSymbol(stored);
    if (!record.is_null()) {
      records_->create(record);
    }
    QSignalSpy spy(provider_.get(), &CurrencyProvider::currencyChanged);

    QCoro::waitFor(provider_->loadCurrency(kShop));

    QCOMPARE(notified(spy), expectedNotices);
    // The last notice and the symbol shown must agree, so a listener that follows the signal ends
    // up with the right one. Each row needs at least one expected notice for last() to be valid.
    QCOMPARE(provider_->currency(), expectedNotices.last());
    QCOMPARE(storedSymbol(), expectedStored);
  }

  void shouldRefuseASymbolLongerThanFiveUnits_data() {
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<Change>("expected");
    QTest::newRow("three letters") << "SAR" << Change::Saved;
    QTest::newRow("five letters") << "ABCDE" << Change::Saved;
    QTest::newRow("empty") << "" << Change::Saved;
    // Five units in a text that is not ASCII; in UTF-8 the same text takes 15 bytes, so a limit
    // counted in bytes would refuse it.
    QTest::newRow("five signs") << QString(5, QChar(0x20A8)) << Change::Saved;
    QTest::newRow("six letters") << "ABCDEF" << Change::TooLong;
    // Three signs outside the basic plane take two UTF-16 units each.
    QTest::newRow("three euro banknotes") << QStringLiteral("\U0001F4B6\U0001F4B6\U0001F4B6") << Change::TooLong;
  }
  void shouldRefuseASymbolLongerThanFiveUnits() {
    QFETCH(QString, symbol);
    QFETCH(Change, expected);
    // The save needs a record to update; without one it fails, as the "no such record" row further
    // down shows.
    records_->create({{"id", ShopFixture::kShop}});
    storeSymbol(QStringLiteral("Rs"));
    QSignalSpy spy(provider_.get(), &CurrencyProvider::currencyChanged);

    const CurrencyProvider::Change change =
        QCoro::waitFor(provider_->setCurrency(QStringLiteral("+92"), symbol, kShop));

    QCOMPARE(change.kind, expected);
    if (expected == Change::Saved) {
      QCOMPARE(provider_->currency(), symbol);
      QCOMPARE(notified(spy), QStringList{symbol});
      return;
    }
    QCOMPARE(change.message, QStringLiteral("Currency max 5 characters"));
    // The provider has not loaded anything here, so it still shows its default although "Rs" is
    // stored. A refused symbol changes neither of them.
    QCOMPARE(provider_->currency(), kRupeeSign);
    QCOMPARE(storedSymbol(), QStringLiteral("Rs"));
    QCOMPARE(spy.count(), 0);
    // The length is checked before anything is sent, so the backend must have seen no request at
    // all.
    QCOMPARE(fixture_->requestsTo(kShopPath), Json::array());
  }

  void shouldSaveTheSymbolWithItsCountryCodeInTheRecord() {
    // An id with characters that would change the URL's shape if they were not encoded.
    const QString id = QStringLiteral("a b+c?d");
    records_->create({{"id", id.toStdString()}, {"shop_name", "Lens Hub"}});

    const CurrencyProvider::Change change =
        QCoro::waitFor(provider_->setCurrency(QStringLiteral("+966"), QStringLiteral("SAR"), id));

    QCOMPARE(change.kind, Change::Saved);
    // The blank becomes %20, the plus %2B and the question mark %3F; a bare question mark would
    // start the query and cut the id to "a b+c". With no request under this path, at(0) throws and
    // the test fails here.
    const Json request = fixture_->requestsTo(QStringLiteral("/api/users/a%20b%2Bc%3Fd")).at(0);
    QCOMPARE(request["method"], Json("PUT"));
    // The body carries just the two changed fields. The record compared below still has its shop
    // name, so the update is merged in and does not replace the record.
    QCOMPARE(Json::parse(request["body"].get<std::string>()), (Json{{"currency", "SAR"}, {"countryCode", "+966"}}));
    QCOMPARE(records_->find(id),
             (Json{{"id", id.toStdString()}, {"shop_name", "Lens Hub"}, {"currency", "SAR"}, {"countryCode", "+966"}}));
    QCOMPARE(storedSymbol(), QStringLiteral("SAR"));
  }

  // Kept in the outbox for the next sync counts as saved.
  void shouldKeepTheSymbolWhenTheSaveWaitsForTheNextSync_data() {
    QTest::addColumn<Json>("fault");
    QTest::newRow("500") << Json{{"status", 500}};
    QTest::newRow("dropped") << Json{{"drop", true}};
    QTest::newRow("beyond the time limit") << Json{{"delay_ms", kBeyondLiveLimitMs}};
  }
  void shouldKeepTheSymbolWhenTheSaveWaitsForTheNextSync() {
    QFETCH(Json, fault);
    // The rows state only the kind of fault; the path ties it to this shop's record.
    fault["path"] = kShopPath.toStdString();
    fixture_->backend.inject(fault);
    storeSymbol(QStringLiteral("Rs"));
    QSignalSpy spy(provider_.get(), &CurrencyProvider::currencyChanged);

    const CurrencyProvider::Change change =
        QCoro::waitFor(provider_->setCurrency(QStringLiteral("+966"), QStringLiteral("SAR"), kShop));

    QCOMPARE(change.kind, Change::Saved);
    QCOMPARE(provider_->currency(), QStringLiteral("SAR"));
    QCOMPARE(storedSymbol(), QStringLiteral("SAR"));
    QCOMPARE(notified(spy), QStringList{QStringLiteral("SAR")});
    // The save must wait in the outbox exactly once, which is what separates this outcome from one
    // the backend took.
    QCOMPARE(ShopFixture::outbox().size(), std::size_t{1});
  }

  void shouldPutThePreviousSymbolBackWhenTheSaveFails_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<Json>("fault");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("expectedShown");
    QTest::newRow("403") << "Rs" << Json{{"status", 403}} << kShop << "Rs";
    QTest::newRow("400") << "Rs" << Json{{"status", 400}} << kShop << "Rs";
    // With a null fault the test creates no record, so the backend has nothing to update and the
    // save is refused without an injected fault.
    QTest::newRow("no such record") << "Rs" << Json() << kShop << "Rs";
    QTest::newRow("nothing stored before") << "absent" << Json{{"status", 403}} << kShop << kRupeeSign;
    QTest::newRow("no account") << "Rs" << Json() << ""
                                << "Rs";
  }
  void shouldPutThePreviousSymbolBackWhenTheSaveFails() {
    QFETCH(QString, stored);
    QFETCH(Json, fault);
    QFETCH(QString, userId);
    QFETCH(QString, expectedShown);
    storeSymbol(stored);
    // A load without an account brings up the stored symbol, or the default if there is none. This
    // gives the change a previous symbol to return to, and it runs before the spy exists so that
    // its notice is not counted.
    QCoro::waitFor(provider_->loadCurrency(QString()));
    if (!fault.is_null()) {
      records_->create({{"id", ShopFixture::kShop}, {"currency", "Rs"}});
      fault["path"] = kShopPath.toStdString();
      fixture_->backend.inject(fault);
    }
    QSignalSpy spy(provider_.get(), &CurrencyProvider::currencyChanged);

    const CurrencyProvider::Change change =
        QCoro::waitFor(provider_->setCurrency(QStringLiteral("+966"), QStringLiteral("SAR"), userId));

    QCOMPARE(change.kind, Change::Failed);
    QVERIFY(!change.message.isEmpty());
    QCOMPARE(provider_->currency(), expectedShown);
    // The store returns to what it held before, and for the "absent" row that means no entry at
    // all rather than a stored default.
    QCOMPARE(storedSymbol(), stored);
    // One notice, with the restored symbol: the refused "SAR" is not announced at any point.
    QCOMPARE(notified(spy), QStringList{expectedShown});
    // A refused save is not kept for the next sync, unlike the 500, dropped and delayed ones
    // above.
    QCOMPARE(ShopFixture::outbox().size(), std::size_t{0});
  }

  void shouldKeepASymbolLoadedWhileAFailingSaveWasUnderway() {
    storeSymbol(QStringLiteral("Rs"));
    records_->create({{"id", ShopFixture::kShop}, {"currency", "EUR"}});
    // Limiting the fault to PUT lets the load's own request to the same path through. The 200 ms
    // hold the refusal back so that the load can finish first.
    fixture_->backend.inject(
        {{"path", kShopPath.toStdString()}, {"method", "PUT"}, {"delay_ms", 200}, {"status", 403}});

    // A QCoro task starts running when it is called, so the save is underway before the load
    // begins. It is awaited only after the load; awaiting it here would remove the overlap.
    QCoro::Task<CurrencyProvider::Change> saving =
        provider_->setCurrency(QStringLiteral("+966"), QStringLiteral("SAR"), kShop);
    QCoro::waitFor(provider_->loadCurrency(kShop));
    const CurrencyProvider::Change change = QCoro::waitFor(std::move(saving));

    QCOMPARE(change.kind, Change::Failed);
    // "Rs" was the symbol before the change, but the load has since brought "EUR". Putting "Rs"
    // back would overwrite newer data, so a failed save may restore the old symbol only if nothing
    // else has replaced it meanwhile.
    QCOMPARE(provider_->currency(), QStringLiteral("EUR"));
    QCOMPARE(storedSymbol(), QStringLiteral("EUR"));
  }

 private:
  // Declared in the order they are built on each other, so they are also destroyed from the last
  // to the first if the cleanup slot does not run.
  std::unique_ptr<ShopFixture> fixture_;
  std::unique_ptr<UserRecords> records_;
  std::unique_ptr<ApiService> api_;
  std::unique_ptr<CurrencyProvider> provider_;
};

ZZ_TEST_GUILESS_MAIN(screen_state_test, CurrencyProviderTest)
#include "currency_provider_test.moc"
