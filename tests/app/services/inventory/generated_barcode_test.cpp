// The code a new item gets: seven digits from the clock, and, since two items can draw one
// code, a new code when the shop's backend says another item carries it already.

#include <QtTest>

#include <memory>

#include <nlohmann/json.hpp>

#include "services/inventory/generated_barcode.h"
#include "signed_in_owner.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kProducts = QStringLiteral("/api/inventory/products");

// Holds enough for the backend to accept it with a 201, so a refusal in a case comes from what
// that case changed.
Json aProduct(const std::string& id, const std::string& barcode) {
  return {{"id", id}, {"user_id", "shop-1"}, {"name", "Cloth"}, {"barcode", barcode}, {"quantity", 1}};
}

}  // namespace

class GeneratedBarcodeTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { owner_ = std::make_unique<SignedInOwner>(); }

  void init() { owner_->reset(); }

  void cleanupTestCase() { owner_.reset(); }

  void shouldGenerateSevenDigitsFromTheClock_data() {
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QString>("code");

    QTest::newRow("epoch") << qint64(0) << "1000000";
    // The code is 1,000,000 plus the milliseconds modulo 9,000,000, which keeps it at seven digits
    // without a leading zero: 8,999,999 gives 9,999,999, and one more starts again at 1,000,000.
    QTest::newRow("last of a cycle") << qint64(8'999'999) << "9999999";
    QTest::newRow("next cycle") << qint64(9'000'000) << "1000000";
    // 1,700,000,000,123 leaves 8,000,123 when divided by 9,000,000, and adding 1,000,000 gives
    // 9000123.
    QTest::newRow("a 2023 moment") << qint64(1'700'000'000'123) << "9000123";
    // The remainder must be made positive first: the % of C++ gives -1 here, which would lead to
    // the six digits 999999.
    QTest::newRow("clock before 1970") << qint64(-1) << "9999999";
  }

  void shouldGenerateSevenDigitsFromTheClock() {
    QFETCH(qint64, milliseconds);
    QFETCH(QString, code);

    QCOMPARE(GeneratedBarcode::at(milliseconds), code);
  }

  void shouldPostANewItemWithACodeNoOtherItemCarries() {
    QCOMPARE(owner_->send("POST", kProducts, aProduct("p-1", "1234567")).status, 201);

    const WriteOutcome outcome =
        QCoro::waitFor(GeneratedBarcode::post(*owner_->api, aProduct("p-2", "1234567"), kProducts));

    QCOMPARE(outcome.kind, WriteOutcome::Kind::Sent);
    // Three posts are logged: the one that took the code, the refused try and the one with a new
    // code.
    QCOMPARE(owner_->requestsTo("POST", kProducts), 3);
    const Json stored = owner_->send("GET", kProducts + "/p-2").json()["data"];
    const QString code = QString::fromStdString(stored["barcode"].get<std::string>());
    // The new code depends on the clock, so only its length and its difference from the taken one
    // can be checked.
    QVERIFY2(code != QLatin1String("1234567") && code.size() == 7, qPrintable(code));
  }

  void shouldLetTheRefusalStandAfterAFewTakenCodes() {
    // One more refusal is prepared than there are tries, so the posting can end only at its own
    // limit and not because the backend starts to accept.
    owner_->backend.inject({{"path", kProducts.toStdString()},
                            {"method", "POST"},
                            {"status", 409},
                            {"body", {{"success", false}, {"code", "DUPLICATE_BARCODE"}, {"message", "taken"}}},
                            {"times", GeneratedBarcode::kMostTries + 1}});

    const WriteOutcome outcome =
        QCoro::waitFor(GeneratedBarcode::post(*owner_->api, aProduct("p-3", "1234567"), kProducts));

    QCOMPARE(outcome.kind, WriteOutcome::Kind::Refused);
    QCOMPARE(outcome.message, QStringLiteral("taken"));
    QCOMPARE(owner_->requestsTo("POST", kProducts), GeneratedBarcode::kMostTries);
  }

  void shouldNotTryAgainForAnotherRefusal() {
    // Only a taken code is worth another try. A new code would not cure the missing name, so one
    // post must be all.
    Json nameless = aProduct("p-4", "1234567");
    nameless.erase("name");

    const WriteOutcome outcome = QCoro::waitFor(GeneratedBarcode::post(*owner_->api, nameless, kProducts));

    QCOMPARE(outcome.kind, WriteOutcome::Kind::Refused);
    QCOMPARE(owner_->requestsTo("POST", kProducts), 1);
  }

 private:
  std::unique_ptr<SignedInOwner> owner_;
};

ZZ_TEST_GUILESS_MAIN(generated_barcode_test, GeneratedBarcodeTest)
#include "generated_barcode_test.moc"
