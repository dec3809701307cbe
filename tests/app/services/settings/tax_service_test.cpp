/*
 * Drives TaxService through loading, syncing, reading a record and saving, with a test backend and
 * the process's settings store on either side. The fixture is built once; init() then resets it,
 * signs in and gives the members known values before each row. A test acts and then compares
 * snapshots: members() for what is in memory, stored() for what is in the store, and the backend's
 * request list for what was sent. Faults injected into the backend play the failing cases, and
 * QCoro::waitFor turns the asynchronous calls into plain ones.
 */
#include "tax_service_test.h"

#include "logged_bearer.h"

#include <chrono>
#include <limits>

#include <QDir>
#include <QFile>
#include <QtTest>

#include <qcoro/qcorotask.h>

#include "json_qtest.h"
#include "platform/app_folders.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/settings/tax_service.h"
#include "odd_numbers.h"

using namespace std::chrono_literals;

namespace {

using Json = nlohmann::ordered_json;
using Outcome = TaxService::SaveOutcome::Kind;

// The shared client's limit is 4 s; this keeps the time-out cases quick.
constexpr auto kQuickReadLimit = 1500ms;
// Twice kQuickReadLimit, so a read delayed this long runs out of time. The save tests use the same
// delay to show that a write does not.
constexpr int kBeyondReadLimitMs = 3000;


const QString kShopPath = QStringLiteral("/api/users/") + QString::fromLatin1(ShopFixture::kShop);

// The six settings as the members hold them.
Json members() {
  const TaxSettings& tax = TaxService::settings();
  return Json{{"enabled", tax.isTaxEnabled()},     {"label", tax.taxLabel().toStdString()},
              {"percentage", tax.taxPercentage()}, {"number", tax.taxNumber().toStdString()},
              {"inclusive", tax.isTaxInclusive()}, {"qr", tax.taxQrCodeType().toStdString()}};
}

// Builds an expected snapshot. The keys stand in the same order as in members() and stored(),
// because ordered_json compares objects in order and would call equal values different otherwise.
Json settings(bool enabled, const char* label, double percentage, const char* number, bool inclusive, const char* qr) {
  return Json{{"enabled", enabled}, {"label", label},         {"percentage", percentage},
              {"number", number},   {"inclusive", inclusive}, {"qr", qr}};
}

// What a load from an empty store gives. The 15 % belongs to that case: a record without a
// percentage gives 0.
const Json kDefaults = settings(false, "VAT", 15, "", false, "zatca");
// Differs from kDefaults in all six settings, so settings left alone cannot be mistaken for
// settings put back to their defaults.
const Json kBefore = settings(true, "GST", 5, "N-1", true, "none");
// The snapshot that stored() gives when none of the six keys exists.
const Json kNothingStored{{"enabled", nullptr}, {"label", nullptr},     {"percentage", nullptr},
                          {"number", nullptr},  {"inclusive", nullptr}, {"qr", nullptr}};

// The name must be one of the snapshot's keys, since operator[] on a const Json cannot add a
// missing one. get() throws if the value is not a text.
QString textOf(const Json& values, const char* name) { return QString::fromStdString(values[name].get<std::string>()); }

// Sets the members without touching the store. The values are given by position, so they must
// follow the field order of TaxSettings::Values.
void setMembers(const Json& values) {
  TaxService::settings().set({values["enabled"].get<bool>(), textOf(values, "label"),
                              values["percentage"].get<double>(), textOf(values, "number"),
                              values["inclusive"].get<bool>(), textOf(values, "qr")});
}

// The six settings as the settings store holds them; null where a key is missing.
Json stored() {
  // Five of the keys are spelled out here instead of coming from keys::, so a changed key name
  // would make the comparisons fail.
  const SettingsStore& store = SettingsStore::instance();
  const auto text = [&store](const char* key) {
    const std::optional<QString> value = store.get(SettingsKey<QString>(QString::fromLatin1(key)));
    return value ? Json(value->toStdString()) : Json();
  };
  const auto flag = [&store](const char* key) {
    const std::optional<bool> value = store.get(SettingsKey<bool>(QString::fromLatin1(key)));
    return value ? Json(*value) : Json();
  };
  const std::optional<double> percentage = store.get(keys::taxPercentage);
  return Json{{"enabled", flag("is_tax_enabled")},
              {"label", text("tax_label")},
              {"percentage", percentage ? Json(*percentage) : Json()},
              {"number", text("tax_number")},
              {"inclusive", flag("is_tax_inclusive")},
              {"qr", text("tax_qr_code_type")}};
}

// The counterpart of setMembers(): this writes the store and leaves the members alone, so a test
// can see whether loading brings the values over.
void storeSettings(const Json& values) {
  SettingsStore& store = SettingsStore::instance();
  store.set(keys::taxEnabled, values["enabled"].get<bool>());
  store.set(keys::taxLabel, QString::fromStdString(values["label"].get<std::string>()));
  store.set(keys::taxPercentage, values["percentage"].get<double>());
  store.set(keys::taxNumber, QString::fromStdString(values["number"].get<std::string>()));
  store.set(keys::taxInclusive, values["inclusive"].get<bool>());
  store.set(keys::taxQrCodeType, QString::fromStdString(values["qr"].get<std::string>()));
}

// The shop's record on the backend, holding the settings of `kRecordSettings`.
const Json kRecord{{"id", ShopFixture::kShop}, {"shop_name", "Lens Hub"},       {"is_tax_enabled", 1},
                   {"tax_label", "Sales Tax"},     {"tax_percentage", 8.5},         {"tax_number", "T-77"},
                   {"is_tax_inclusive", 0},        {"tax_qr_code_type", "whatsapp"}};
// The record's flags 1 and 0 read as true and false.
const Json kRecordSettings = settings(true, "Sales Tax", 8.5, "T-77", false, "whatsapp");

// Saves with no shop id. This is a plain function that returns a task, not a coroutine, so values
// is read before it returns and need not live until the task ends.
QCoro::Task<TaxService::SaveOutcome> saveOnlyHere(const Json& values) {
  return TaxService::saveSettings(values["enabled"].get<bool>(), textOf(values, "label"),
                                  values["percentage"].get<double>(), textOf(values, "number"),
                                  values["inclusive"].get<bool>(), textOf(values, "qr"), QString());
}

// Moves the application-support folder away and puts a file in its place, so that the
// settings store can no longer write its file; puts everything back when it goes.
class UnwritableSettingsFolder {
 public:
  UnwritableSettingsFolder() : folder_(AppFolders::appSupport()), movedTo_(folder_ + QStringLiteral(".moved")) {
    // The folder has to go first, since a file cannot take a path that a folder holds. With a file
    // in that place, nothing can be created below the path.
    QVERIFY(QDir().rename(folder_, movedTo_));
    QFile blocker(folder_);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
  }
  // Undoes the steps in reverse: the blocking file must be gone before the folder can take its
  // name back.
  ~UnwritableSettingsFolder() {
    QFile::remove(folder_);
    QDir().rename(movedTo_, folder_);
  }
  // A second copy would run the same restoring steps again when it goes.
  UnwritableSettingsFolder(const UnwritableSettingsFolder&) = delete;
  UnwritableSettingsFolder& operator=(const UnwritableSettingsFolder&) = delete;

 private:
  // Members are initialised in the order of declaration, and movedTo_ is built from folder_, so
  // folder_ must stay first.
  QString folder_;
  QString movedTo_;
};

}  // namespace

// Runs once, before the first test. The fixture comes first because the records helper needs its
// backend and token. The short read limit then holds for all tests of this class.
void TaxServiceTest::initTestCase() {
  fixture_ = std::make_unique<ShopFixture>();
  records_ = std::make_unique<UserRecords>(fixture_->backend, fixture_->token());
  TaxService::setReadTimeLimit(kQuickReadLimit);
}

// QTest calls this before each data row, not just before each test function. The members must be
// set again because TaxService keeps them for the whole process.
void TaxServiceTest::init() {
  fixture_->reset();
  fixture_->signIn();
  setMembers(kBefore);
}

void TaxServiceTest::cleanupTestCase() {
  // Released in the reverse order of creation, because the records helper was built on the
  // fixture's backend.
  records_.reset();
  fixture_.reset();
}

void TaxServiceTest::shouldLoadTheStoredSettingsThenTheBackends_data() {
  QTest::addColumn<Json>("storedBefore");
  QTest::addColumn<bool>("recordOnBackend");
  QTest::addColumn<Json>("expected");
  // The empty label is a deliberate choice: loading from the store keeps it, whereas a record with
  // no label gives "VAT".
  const Json someStored = settings(true, "", 0.5, "9", true, "none");
  // The members hold kBefore at this point, so the defaults can only appear if loading replaces
  // them.
  QTest::newRow("fresh store") << Json() << false << kDefaults;
  QTest::newRow("stored, empty label kept") << someStored << false << someStored;
  // Both sources have values here, and the backend's are the ones that stay.
  QTest::newRow("backend's record last") << someStored << true << kRecordSettings;
}

void TaxServiceTest::shouldLoadTheStoredSettingsThenTheBackends() {
  QFETCH(Json, storedBefore);
  QFETCH(bool, recordOnBackend);
  QFETCH(Json, expected);
  if (!storedBefore.is_null()) {
    storeSettings(storedBefore);
  }
  if (recordOnBackend) {
    records_->create(kRecord);
  }

  // waitFor runs an event loop until the task has finished, so the store and the backend have both
  // been dealt with when the members are compared.
  QCoro::waitFor(TaxService::loadSettings());

  QCOMPARE(members(), expected);
}

void TaxServiceTest::shouldTakeAndStoreTheSettingsOfARecord_data() {
  QTest::addColumn<Json>("record");
  QTest::addColumn<Json>("expected");
  // Both values are texts, as a lenient writer might send them, and have to become a flag and a
  // number.
  const Json inner{{"is_tax_enabled", "TRUE"}, {"tax_percentage", "17.5"}};
  QTest::newRow("lenient values, no label") << inner << settings(true, "VAT", 17.5, "", false, "zatca");
  // The null does not count as an answer, so the camelCase member decides.
  QTest::newRow("camelCase behind a null")
      << Json{{"is_tax_enabled", nullptr}, {"isTaxEnabled", 1}} << settings(true, "VAT", 0, "", false, "zatca");
  // A record is taken as a whole: the missing percentage becomes 0 and not the 5 the members held
  // before.
  QTest::newRow("no percentage gives 0") << Json{{"tax_label", "GST"}} << settings(false, "GST", 0, "", false, "zatca");
  QTest::newRow("percentage that is not finite")
      << Json{{"taxPercentage", "NaN"}} << settings(false, "VAT", 0, "", false, "zatca");
  // When "data" is an object, the settings are read from it and not from the outer object.
  QTest::newRow("wrapped in data") << Json{{"success", true}, {"data", inner}}
                                   << settings(true, "VAT", 17.5, "", false, "zatca");
  // A "data" member that is a text is no wrapper, so the outer object is read itself. Its empty QR
  // type is kept as empty.
  QTest::newRow("data that is not an object") << Json{{"data", "x"}, {"is_tax_inclusive", 1}, {"tax_qr_code_type", ""}}
                                              << settings(false, "VAT", 0, "", true, "");
  QTest::newRow("whole record") << kRecord << kRecordSettings;
}

void TaxServiceTest::shouldTakeAndStoreTheSettingsOfARecord() {
  QFETCH(Json, record);
  QFETCH(Json, expected);

  TaxService::initFromUserData(record);

  QCOMPARE(members(), expected);
  // Taking a record also writes it to the store, with the defaults for what the record did not
  // name.
  QCOMPARE(stored(), expected);
}

void TaxServiceTest::shouldIgnoreARecordThatIsNotAnObject_data() {
  QTest::addColumn<Json>("record");
  QTest::newRow("null") << Json();
  // The record inside is valid, but a list is not unwrapped.
  QTest::newRow("array") << Json::array({kRecord});
  // The same record as JSON text is refused too; it is not parsed.
  QTest::newRow("text") << Json(kRecord.dump());
}

void TaxServiceTest::shouldIgnoreARecordThatIsNotAnObject() {
  QFETCH(Json, record);

  TaxService::initFromUserData(record);

  QCOMPARE(members(), kBefore);
  // The store must stay empty as well: a refused record leaves no trace in either place.
  QCOMPARE(stored(), kNothingStored);
}

void TaxServiceTest::shouldReadTheRecordOfTheNamedOrStoredShop_data() {
  QTest::addColumn<QString>("given");
  QTest::addColumn<QStringList>("storedIds");
  QTest::addColumn<QString>("expectedPath");
  // storedIds: values of "owner_id", "user_id" and "uid"; a null entry leaves the key out.
  QTest::newRow("named") << "named" << QStringList{"o", "u", "i"} << "/api/users/named";
  QTest::newRow("owner_id first") << "" << QStringList{"o", "u", "i"} << "/api/users/o";
  // An empty owner_id ends the search. user_id is not tried, and no request goes out.
  QTest::newRow("empty owner_id ends it") << "" << QStringList{"", "u", "i"} << "";
  QTest::newRow("user_id next") << "" << QStringList{QString(), "u", "i"} << "/api/users/u";
  QTest::newRow("uid last") << "" << QStringList{QString(), QString(), "i"} << "/api/users/i";
  QTest::newRow("nobody") << "" << QStringList{QString(), QString(), QString()} << "";
  // The slash and the question mark are escaped to %2F and %3F, so the id cannot add a path
  // segment or start a query. The empty list leaves the stored ids as they are.
  QTest::newRow("id kept in one segment") << "a/b?c" << QStringList{} << "/api/users/a%2Fb%3Fc";
}

void TaxServiceTest::shouldReadTheRecordOfTheNamedOrStoredShop() {
  QFETCH(QString, given);
  QFETCH(QStringList, storedIds);
  QFETCH(QString, expectedPath);
  SettingsStore& store = SettingsStore::instance();
  const QStringList keys{QStringLiteral("owner_id"), QStringLiteral("user_id"), QStringLiteral("uid")};
  for (qsizetype i = 0; i < storedIds.size(); ++i) {
    // isNull() tells a QString() entry from "": the first removes the key, the second stores an
    // empty text. Removing matters, because an id left from the setup could otherwise answer.
    if (storedIds[i].isNull()) {
      store.remove(SettingsKey<QString>(keys[i]));
    } else {
      store.set(SettingsKey<QString>(keys[i]), storedIds[i]);
    }
  }

  QCoro::waitFor(TaxService::syncFromBackend(given));

  const Json requests = fixture_->backend.receivedRequests();
  // No path means that no request may have been made. The return keeps requests[0] below from
  // reading an empty list.
  if (expectedPath.isEmpty()) {
    QCOMPARE(requests, Json::array());
    return;
  }
  QCOMPARE(requests.size(), std::size_t{1});
  const Json& request = requests[0];
  QCOMPARE(request["method"], Json("GET"));
  QCOMPARE(request["path"], Json(expectedPath.toStdString()));
  // The session's token, but no identity headers: this client goes around ApiService.
  QCOMPARE(request["headers"].value("authorization", Json()), Json(loggedBearer(fixture_->token())));
  // value() gives null for a header that is not there, so comparing with null proves its absence.
  QCOMPARE(request["headers"].value("x-actor-id", Json()), Json());
  QCOMPARE(request["headers"].value("x-terminal-id", Json()), Json());
}

void TaxServiceTest::shouldKeepTheSettingsWhenTheRecordCannotBeRead_data() {
  QTest::addColumn<Json>("fault");
  QTest::addColumn<Json>("expected");
  // The row without a fault shows that the record is readable, so in the other rows it is the
  // fault that keeps the settings unchanged.
  QTest::newRow("answered") << Json() << kRecordSettings;
  QTest::newRow("404") << Json{{"status", 404}} << kBefore;
  QTest::newRow("500") << Json{{"status", 500}} << kBefore;
  // The body is a good record, but only status 200 is accepted for a read.
  QTest::newRow("201 is not 200") << Json{{"status", 201}, {"body", kRecord}} << kBefore;
  // The status is right here and the shape is wrong: a list is refused even with the record
  // inside.
  QTest::newRow("200 with a list") << Json{{"status", 200}, {"body", Json::array({kRecord})}} << kBefore;
  // The delay of 3000 ms is beyond the limit of 1500 ms set in initTestCase().
  QTest::newRow("beyond the time limit") << Json{{"delay_ms", kBeyondReadLimitMs}} << kBefore;
  QTest::newRow("dropped") << Json{{"drop", true}} << kBefore;
}

void TaxServiceTest::shouldKeepTheSettingsWhenTheRecordCannotBeRead() {
  QFETCH(Json, fault);
  QFETCH(Json, expected);
  records_->create(kRecord);
  if (!fault.is_null()) {
    // Ties the fault to the shop's own path.
    fault["path"] = kShopPath.toStdString();
    fixture_->backend.inject(fault);
  }

  // waitFor would pass on an exception from the task, so reaching the next line also shows that a
  // failed read does not throw.
  QCoro::waitFor(TaxService::syncFromBackend(QString::fromLatin1(ShopFixture::kShop)));

  QCOMPARE(members(), expected);
}

void TaxServiceTest::shouldCleanUpWhatItSaves_data() {
  QTest::addColumn<Json>("given");
  QTest::addColumn<double>("percentage");
  QTest::addColumn<Json>("expected");
  // The label falls back, the percentage is raised to 0 and the tax number is trimmed, but the QR
  // type keeps its leading blank.
  QTest::newRow("blank label, negative percentage")
      << settings(true, "   ", 0, " 300 ", false, " none") << -5.0 << settings(true, "VAT", 0, "300", false, " none");
  QTest::newRow("label trimmed") << settings(false, " GST ", 0, "", true, "zatca") << 17.5
                                 << settings(false, "GST", 17.5, "", true, "zatca");
  // What is not finite is saved as 0, so neither the members nor the store ever hold it.
  QTest::newRow("NaN percentage") << settings(true, "VAT", 0, "", false, "zatca") << kNaN
                                  << settings(true, "VAT", 0, "", false, "zatca");
  QTest::newRow("infinite percentage") << settings(true, "VAT", 0, "", false, "zatca") << kInfinity
                                       << settings(true, "VAT", 0, "", false, "zatca");
}

void TaxServiceTest::shouldCleanUpWhatItSaves() {
  QFETCH(Json, given);
  QFETCH(double, percentage);
  QFETCH(Json, expected);
  // The column replaces the 0 that stands in given. A Json value can hold NaN and infinity in
  // memory, although JSON text has no form for them.
  given["percentage"] = percentage;

  const TaxService::SaveOutcome outcome = QCoro::waitFor(saveOnlyHere(given));

  QCOMPARE(outcome.kind, Outcome::SavedLocallyOnly);
  QCOMPARE(members(), expected);
  QCOMPARE(stored(), expected);
  // Without a shop id nothing is sent, which is why the outcome is SavedLocallyOnly.
  QCOMPARE(fixture_->backend.receivedRequests(), Json::array());
}

void TaxServiceTest::shouldMergeBothSpellingsIntoTheRecord() {
  records_->create(kRecord);

  const TaxService::SaveOutcome outcome =
      QCoro::waitFor(TaxService::saveSettings(false, QStringLiteral("GST"), 12.5, QStringLiteral("G-1"), true,
                                              QStringLiteral("none"), QString::fromLatin1(ShopFixture::kShop)));

  QCOMPARE(outcome.kind, Outcome::SavedAndSent);
  // Each setting goes out under both spellings, and the flags as 0 or 1. JSON false is not equal
  // to 0 in this comparison, and the order counts too, so the body must match this list exactly.
  const Json sent{{"isTaxEnabled", 0},     {"is_tax_enabled", 0},     {"taxLabel", "GST"},
                  {"tax_label", "GST"},    {"taxPercentage", 12.5},   {"tax_percentage", 12.5},
                  {"taxNumber", "G-1"},    {"tax_number", "G-1"},     {"isTaxInclusive", 1},
                  {"is_tax_inclusive", 1}, {"taxQrCodeType", "none"}, {"tax_qr_code_type", "none"}};
  // at() throws if no request reached the path, so a save that sent nothing cannot pass.
  const Json request = fixture_->requestsTo(kShopPath).at(0);
  QCOMPARE(request["method"], Json("PUT"));
  QCOMPARE(Json::parse(request["body"].get<std::string>()), sent);
  QCOMPARE(request["headers"].value("authorization", Json()), Json(loggedBearer(fixture_->token())));
  QCOMPARE(request["headers"].value("x-actor-id", Json()), Json());
  QCOMPARE(request["headers"].value("idempotency-key", Json()), Json());
  Json merged = kRecord;
  // update() overwrites the members it finds and adds the rest: the label changes from "Sales Tax"
  // to "GST", while the id and shop_name stay. The backend's record must have kept them too.
  merged.update(sent);
  QCOMPARE(records_->find(QString::fromLatin1(ShopFixture::kShop)), merged);
}

void TaxServiceTest::shouldTellWhetherTheBackendTookTheSettings_data() {
  QTest::addColumn<Json>("fault");
  QTest::addColumn<Outcome>("expected");
  QTest::newRow("accepted") << Json() << Outcome::SavedAndSent;
  // A refusal by the backend is not a failed save: the settings are already kept on this side.
  QTest::newRow("403") << Json{{"status", 403}} << Outcome::SavedLocallyOnly;
  QTest::newRow("404") << Json{{"status", 404}} << Outcome::SavedLocallyOnly;
  QTest::newRow("500") << Json{{"status", 500}} << Outcome::SavedLocallyOnly;
  QTest::newRow("dropped") << Json{{"drop", true}} << Outcome::SavedLocallyOnly;
  // The write has no limit of its own: a slow backend still takes the settings.
  QTest::newRow("slower than the read's limit") << Json{{"delay_ms", kBeyondReadLimitMs}} << Outcome::SavedAndSent;
}

void TaxServiceTest::shouldTellWhetherTheBackendTookTheSettings() {
  QFETCH(Json, fault);
  QFETCH(Outcome, expected);
  records_->create(kRecord);
  if (!fault.is_null()) {
    fault["path"] = kShopPath.toStdString();
    // Limits the fault to the write, so that a read of the same path would not use it up.
    fault["method"] = "PUT";
    fixture_->backend.inject(fault);
  }
  const Json saved = settings(true, "GST", 12.5, "G-1", true, "none");

  const TaxService::SaveOutcome outcome =
      QCoro::waitFor(TaxService::saveSettings(true, QStringLiteral("GST"), 12.5, QStringLiteral("G-1"), true,
                                              QStringLiteral("none"), QString::fromLatin1(ShopFixture::kShop)));

  QCOMPARE(outcome.kind, expected);
  // A reason is given exactly when the backend did not take the settings.
  QCOMPARE(outcome.reason.isEmpty(), expected == Outcome::SavedAndSent);
  // Both outcomes in the table count as saved, because the store was written in either case.
  QVERIFY(outcome.saved());
  QCOMPARE(members(), saved);
  QCOMPARE(stored(), saved);
  // Never kept for a later sync.
  QCOMPARE(ShopFixture::outbox().size(), std::size_t{0});
}

void TaxServiceTest::shouldFailAndSendNothingWhenTheSettingsFileCannotBeWritten() {
  {
    // Lives only in this block, so the folder is back in place before the next test needs the
    // store.
    const UnwritableSettingsFolder unwritable;
    const TaxService::SaveOutcome outcome =
        QCoro::waitFor(TaxService::saveSettings(true, QStringLiteral("GST"), 12.5, QString(), false,
                                                QStringLiteral("zatca"), QString::fromLatin1(ShopFixture::kShop)));

    // The call names a shop, so a request would normally follow. The failed write of the settings
    // file has to stop the save before that.
    QCOMPARE(outcome.kind, Outcome::Failed);
    QVERIFY(!outcome.saved());
  }
  QCOMPARE(fixture_->backend.receivedRequests(), Json::array());
}
