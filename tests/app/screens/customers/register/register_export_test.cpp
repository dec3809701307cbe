/*
 * Checks the register's export at two levels: the values and texts made for one record, and whole
 * runs against a local backend. The value tests turn a JSON record into a flattened row and look
 * cells up by column name. The whole runs post records over HTTP as the signed-in owner, wait for
 * CustomerExport::run with prepared dialog answers, and judge it by the notice it returns, the
 * file it wrote or the request it sent. One owner and its backend serve the whole class and are
 * reset before each test, so a case has to add the records it needs itself.
 */
#include <memory>

#include <QTemporaryDir>
#include <QtTest>

#include <qcoro/qcorotask.h>

#include "register_rows.h"
#include "chosen_file_dialogs.h"
#include "http_test_client.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "screens/customers/register/export/customer_export.h"
#include "screens/customers/register/export/customer_export_rows.h"
#include "signed_in_owner.h"
#include "spreadsheet_read_back.h"
#include "test_entries.h"

using Json = nlohmann::ordered_json;

namespace {

// The order matters as well as the names: the tests compare whole column lists and also index
// read-back rows by position, such as 1 for Name, 10 for Balance and 20 for Delivery Due. A column
// added in the middle shifts those numbers.
const QStringList kFixedColumns{"Serial",           "Name",         "Gender",           "Age",           "DOB",
                                "Contact",          "WhatsApp",     "Total Amount",     "Discount",      "Advance Paid",
                                "Balance",          "Status",       "Fulfillment Mode", "Delivery Address",
                                "Outsourced",       "Vendor Name",  "Frame Details",    "Lens Details",  "Remarks",
                                "Order Date",       "Delivery Due"};

// The cell of the flattened row under `column`, as the sheet will hold it.
Json cellOf(const ExcelRow& row, const QString& column) {
  for (const auto& [key, value] : row.cells()) {
    if (key == column) {
      return std::get<Json>(value);
    }
  }
  // A text that no case expects, so a missing column fails the comparison visibly and can't pass
  // for an empty or null cell.
  return "<no such column>";
}

// The whole register of the signed-in shop, as the register starts.
CustomerExport::Request requestOfShop() {
  // The filters keep their defaults here; a test that needs one sets it on the returned request.
  CustomerExport::Request request;
  request.userId = SignedInOwner::kShop;
  return request;
}

// Keeps the row's own order, so comparing the result checks the sequence of the columns and not
// just their presence.
QStringList columnsOf(const ExcelRow& row) {
  QStringList keys;
  for (const auto& cell : row.cells()) {
    keys << cell.first;
  }
  return keys;
}

}  // namespace

// The register's export: one record as a spreadsheet row, the file's name, and whole
// exports from the local backend read back as a spreadsheet user sees them.
class RegisterExportTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { owner_ = std::make_unique<SignedInOwner>(); }
  // Qt Test calls init before each data row too, so the rows of one table start from the same
  // state.
  void init() { owner_->reset(); }
  // This resets the pointer and so destroys the owner, whereas the arrow call in init resets the
  // object it points to.
  void cleanupTestCase() { owner_.reset(); }

  void shouldNameTheFileByTheMinute_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("expected");
    // The 59 seconds are cut off and not rounded up: 09:05:59 still gives 09_05. The afternoon row
    // shows that the hour runs to 24, with 14:07 giving 14_07.
    QTest::newRow("morning") << QDateTime(QDate(2025, 2, 1), QTime(9, 5, 59)) << "customers_export_2025_02_01_09_05";
    QTest::newRow("afternoon") << QDateTime(QDate(2025, 3, 5), QTime(14, 7)) << "customers_export_2025_03_05_14_07";
    QTest::newRow("midnight") << QDateTime(QDate(2025, 12, 31), QTime(0, 0)) << "customers_export_2025_12_31_00_00";
  }
  void shouldNameTheFileByTheMinute() {
    QFETCH(QDateTime, now);
    QFETCH(QString, expected);
    QCOMPARE(CustomerExportRows::fileName(now), expected);
  }

  void shouldWriteEachFieldAsTheRecordHoldsIt_data() {
    QTest::addColumn<Json>("record");
    QTest::addColumn<QString>("column");
    QTest::addColumn<Json>("expected");
    // An empty record shows the defaults: a gender and a mode are filled in, a missing age becomes
    // a dash, and a missing total becomes the number 0.
    QTest::newRow("no gender") << Json::object() << "Gender" << Json("Male");
    QTest::newRow("no mode") << Json::object() << "Fulfillment Mode" << Json("Self-Collection");
    // The JSON type has to survive: the number 42 stays a number and the text "42" stays a text,
    // and the same holds for the total "4500".
    QTest::newRow("age kept a number") << Json{{"age", 42}} << "Age" << Json(42);
    QTest::newRow("age kept a text") << Json{{"age", "42"}} << "Age" << Json("42");
    QTest::newRow("no age") << Json::object() << "Age" << Json("-");
    QTest::newRow("no total") << Json::object() << "Total Amount" << Json(0);
    QTest::newRow("total as received") << Json{{"total_amount", "4500"}} << "Total Amount" << Json("4500");
    QTest::newRow("outsourced 1") << Json{{"is_outsourced", 1}} << "Outsourced" << Json("Yes");
    QTest::newRow("outsourced true") << Json{{"is_outsourced", true}} << "Outsourced" << Json("Yes");
    QTest::newRow("outsourced 0") << Json{{"is_outsourced", 0}} << "Outsourced" << Json("No");
    QTest::newRow("outsourced false") << Json{{"is_outsourced", false}} << "Outsourced" << Json("No");
    // Only the number 1 and true are shown to count as Yes; the text "1" reads as No.
    QTest::newRow("outsourced as text") << Json{{"is_outsourced", "1"}} << "Outsourced" << Json("No");
    // The line break becomes " | ", which keeps a two-line entry on one line of its cell.
    QTest::newRow("two lens lines") << Json{{"lens_details", "R: Blue cut\nL: Blue cut"}} << "Lens Details"
                                    << Json("R: Blue cut | L: Blue cut");
    QTest::newRow("dob") << Json{{"dob", "1990-03-05"}} << "DOB" << Json("05 Mar 1990");
    // A date that can't be read is passed on as typed, so nothing the shop wrote is lost; only an
    // empty or missing one becomes a dash.
    QTest::newRow("dob not a date") << Json{{"dob", "spring 1990"}} << "DOB" << Json("spring 1990");
    QTest::newRow("empty dob") << Json{{"dob", ""}} << "DOB" << Json("-");
    // Times come out on a 12-hour clock, so 14:07 is written as 02:07 PM. The order date below has
    // a space where this one has a T, and both forms must be read.
    QTest::newRow("due date") << Json{{"due_date", "2025-03-05T14:07:00"}} << "Delivery Due"
                              << Json("05 Mar 2025 02:07 PM");
    QTest::newRow("due date not a date") << Json{{"due_date", "next Friday"}} << "Delivery Due"
                                         << Json("next Friday");
    QTest::newRow("no due date") << Json::object() << "Delivery Due" << Json("-");
    QTest::newRow("order date") << Json{{"created_at", "2025-03-05 09:30:00"}} << "Order Date"
                                << Json("05 Mar 2025 09:30 AM");
    // The status goes through the same kind of reading as on screen: a free wording ends up as one
    // known word.
    QTest::newRow("status read as one") << Json{{"status", "Ready for pickup"}} << "Status" << Json("ready");
  }
  void shouldWriteEachFieldAsTheRecordHoldsIt() {
    QFETCH(Json, record);
    QFETCH(QString, column);
    QFETCH(Json, expected);
    // The inner rowOf turns the JSON record into what the export takes. The flag is false here;
    // the eye data test passes true and expects a Type column after the fixed ones.
    QCOMPARE(cellOf(CustomerExportRows::rowOf(rowOf(record), false), column), expected);
  }

  void shouldSpreadTheEyeDataOverColumnsOfItsOwn_data() {
    QTest::addColumn<Json>("record");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QStringList>("values");
    // RIGHT stands before LEFT and IPD comes last, so columns sorted by name would fail. The null
    // entry keeps its column and shows a dash.
    QTest::newRow("three entries in order")
        << Json{{"eye_data", R"({"RIGHT EYE SPH":"-1.25","LEFT EYE SPH":"-1.00","IPD IPD":null})"}}
        << QStringList{"RIGHT EYE SPH", "LEFT EYE SPH", "IPD IPD"} << QStringList{"-1.25", "-1.00", "-"};
    // Text that isn't a JSON object, whether unreadable or a list as in the next row, goes
    // unchanged into a single "Eye Data" column.
    QTest::newRow("not JSON") << Json{{"eye_data", "R -1.25 / L -1.00"}} << QStringList{"Eye Data"}
                              << QStringList{"R -1.25 / L -1.00"};
    QTest::newRow("a list") << Json{{"eye_data", "[1,2]"}} << QStringList{"Eye Data"} << QStringList{"[1,2]"};
    QTest::newRow("none") << Json::object() << QStringList() << QStringList();
    QTest::newRow("empty") << Json{{"eye_data", ""}} << QStringList() << QStringList();
  }
  void shouldSpreadTheEyeDataOverColumnsOfItsOwn() {
    QFETCH(Json, record);
    QFETCH(QStringList, extra);
    QFETCH(QStringList, values);
    const ExcelRow row = CustomerExportRows::rowOf(rowOf(record), true);
    // Equality of the whole lists also rules out surplus columns. For the rows without eye data
    // this is the only check, as the loop below has nothing to go through.
    QCOMPARE(columnsOf(row), kFixedColumns + QStringList{"Type"} + extra);
    for (qsizetype i = 0; i < extra.size(); ++i) {
      QCOMPARE(cellOf(row, extra.at(i)), Json(values.at(i).toStdString()));
    }
  }

  void shouldSayHowManyRecordsWereLeftOut_data() {
    QTest::addColumn<qint64>("written");
    QTest::addColumn<qint64>("available");
    QTest::addColumn<QString>("expected");
    QTest::newRow("all") << qint64{12} << qint64{12} << "Excel exported successfully: /tmp/c.xlsx";
    // When fewer records were written than are available, both counts are added with thousands
    // separators; with equal counts, as in the row above, the text ends at the path.
    QTest::newRow("cut") << qint64{10000} << qint64{12345}
                         << "Excel exported successfully: /tmp/c.xlsx (10,000 of 12,345 records; narrow the filters "
                            "to export the rest)";
  }
  void shouldSayHowManyRecordsWereLeftOut() {
    QFETCH(qint64, written);
    QFETCH(qint64, available);
    QFETCH(QString, expected);
    QCOMPARE(CustomerExport::writtenText("/tmp/c.xlsx", written, available), expected);
  }

  // Whole exports from the backend, read back by LibreOffice: the type column only for
  // both kinds, the eye columns after the fixed ones, the register's balance filter
  // applied, a due date that does not read kept as text and a formula-like name as text.
  void shouldExportTheRegisterAsFiltered() {
    addRecord("/api/prescriptions", {{"name", "=HYPERLINK(\"http://x\")"}, {"serial", "P-1"}, {"balance", 300},
                                     {"eye_data", {{"RIGHT EYE SPH", "-1.25"}, {"LEFT EYE SPH", "-1.00"}}},
                                     {"due_date", "soon"}});
    addRecord("/api/prescriptions", {{"name", "Bilal"}, {"serial", "P-2"}, {"balance", 0}});
    // This balance is text while the others are numbers. The record must still pass the "greater
    // than 0" filter, or the sheet would have two rows and not three.
    addRecord("/api/repairing", {{"name", "Chloe"}, {"serial", "R-3"}, {"balance", "150"}});
    QTemporaryDir folder;
    ChosenFileDialogs dialogs;
    dialogs.folder = folder.path();

    CustomerExport::Request all = requestOfShop();
    all.filters.balance = QStringLiteral("Remaining Balance > 0");
    const std::optional<RegisterNotice> written = QCoro::waitFor(CustomerExport::run(all, *owner_->api, dialogs, nullptr));
    QVERIFY(written && written->tone == RegisterNotice::Tone::Success);
    // The path is what follows the first ": " of the notice. This holds only while no records are
    // left out, since the note about them would follow the path.
    const QString allPath = written->text.section(": ", 1);
    QVERIFY(allPath.startsWith(folder.path()));
    // The file name goes down to the minute only, so the second export could get the same name as
    // the first. Moving the first one away keeps both for reading.
    const QString renamed = folder.filePath("all.xlsx");
    QVERIFY(QFile::rename(allPath, renamed));

    CustomerExport::Request orders = requestOfShop();
    orders.filters.customerType = QStringLiteral("Prescription Customers");
    const std::optional<RegisterNotice> ordersWritten =
        QCoro::waitFor(CustomerExport::run(orders, *owner_->api, dialogs, nullptr));
    QVERIFY(ordersWritten && ordersWritten->tone == RegisterNotice::Tone::Success);
    const QString ordersPath = ordersWritten->text.section(": ", 1);

    // Both files go into one call, and the result is looked up by path.
    const auto sheets = SpreadsheetReadBack::read({renamed, ordersPath});
    const QList<QStringList> allRows = sheets.value(renamed);
    QStringList quoted;
    for (const QString& column : kFixedColumns + QStringList{"Type", "RIGHT EYE SPH", "LEFT EYE SPH"}) {
      // Text cells come back in quotes and numbers without them, which is how the checks below
      // tell "soon" from 300.
      quoted << '"' + column + '"';
    }
    QCOMPARE(allRows.value(0), quoted);
    QCOMPARE(allRows.size(), 3);  // the cleared order is filtered out
    // No order of the records is assumed: the row is found by its serial, in either of the two
    // places after the header.
    const QStringList formulaRow = allRows.at(1).at(0) == "\"P-1\"" ? allRows.at(1) : allRows.at(2);
    // The cell must hold the formula's own characters; had the sheet evaluated it, the read-back
    // would show a result in its place.
    QCOMPARE(formulaRow.at(1), QStringLiteral("\"=HYPERLINK(\"http://x\")\""));
    QCOMPARE(formulaRow.at(10), QStringLiteral("300"));
    QCOMPARE(formulaRow.at(20), QStringLiteral("\"soon\""));
    QCOMPARE(formulaRow.at(21), QStringLiteral("\"Prescription\""));
    // The eye columns begin at 22, after the 21 fixed columns and Type.
    QCOMPARE(formulaRow.mid(22), (QStringList{"\"-1.25\"", "\"-1.00\""}));

    const QList<QStringList> orderRows = sheets.value(ordersPath);
    // The header and both orders: without the balance filter the cleared one is included, and the
    // repair job is left out by its kind.
    QCOMPARE(orderRows.size(), 3);
    QVERIFY(!orderRows.at(0).contains("\"Type\""));
  }

  void shouldReadLivePagesOfAThousand() {
    addRecord("/api/repairing", {{"name", "Chloe"}, {"serial", "R-3"}});
    QTemporaryDir folder;
    ChosenFileDialogs dialogs;
    dialogs.folder = folder.path();
    CustomerExport::Request repairs = requestOfShop();
    repairs.filters.customerType = QStringLiteral("Repairing Customers");
    repairs.filters.birthday = QStringLiteral("This Week");

    const std::optional<RegisterNotice> outcome =
        QCoro::waitFor(CustomerExport::run(repairs, *owner_->api, dialogs, nullptr));

    // Only the presence of a notice is checked, not its tone, because this test is about the
    // request that was sent.
    QVERIFY(outcome);
    const Json requests = owner_->backend.receivedRequests();
    const Json& read = requests.back().at("path") == "/api/repairing" ? requests.back() : requests.at(requests.size() - 1);
    // Splitting the query into items makes the checks independent of the order of its parameters.
    // The label "This Week" has to arrive as this_week.
    const QUrlQuery query(QString::fromStdString(read.at("query").get<std::string>()));
    QCOMPARE(query.queryItemValue("limit"), QStringLiteral("1000"));
    QCOMPARE(query.queryItemValue("page"), QStringLiteral("1"));
    QCOMPARE(query.queryItemValue("birthday"), QStringLiteral("this_week"));
  }

  void shouldTellWhyNothingWasWritten_data() {
    QTest::addColumn<Json>("injection");
    QTest::addColumn<bool>("chooseFolder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("backend failing") << Json{{"path", "/api/prescriptions"}, {"status", 503}} << true
                                     << "Export failed: ";
    // A null injection means that the backend is left to answer normally; here it simply holds no
    // records.
    QTest::newRow("nothing matches") << Json() << true << "No customer data found to export.";
    QTest::newRow("folder choice cancelled") << Json() << false << "";
  }
  void shouldTellWhyNothingWasWritten() {
    QFETCH(Json, injection);
    QFETCH(bool, chooseFolder);
    QFETCH(QString, expected);
    // The flag decides only whether there is a record to export. With one, the run gets as far as
    // asking for a folder, and the dialogs, which have none set in this test, stand for a
    // cancelled choice.
    if (!chooseFolder) {
      addRecord("/api/prescriptions", {{"name", "Bilal"}});
    }
    if (!injection.is_null()) {
      owner_->backend.inject(injection);
    }
    ChosenFileDialogs dialogs;

    const std::optional<RegisterNotice> outcome =
        QCoro::waitFor(CustomerExport::run(requestOfShop(), *owner_->api, dialogs, nullptr));

    // An empty expected text stands for no notice at all: cancelling is the user's own choice and
    // is not reported.
    QCOMPARE(outcome.has_value(), !expected.isEmpty());
    if (outcome) {
      // Only the beginning is compared, since the reason after "Export failed: " may vary; the
      // full text is printed if the check fails.
      QVERIFY2(outcome->text.startsWith(expected), qPrintable(outcome->text));
    }
  }

 private:
  // Records go in through the backend's own HTTP interface with the owner's token, and 201
  // confirms that one was created.
  void addRecord(const QString& collection, const Json& record) {
    const HttpReply reply =
        client_.send("POST", owner_->backend.url(collection), QByteArray::fromStdString(record.dump()),
                     {{"Authorization", "Bearer " + owner_->token.toUtf8()}, {"Content-Type", "application/json"}});
    QCOMPARE(reply.status, 201);
  }

  std::unique_ptr<SignedInOwner> owner_;
  HttpTestClient client_;
};

ZZ_TEST_ENTRY(register_export_test) {
  // Declared first, so it is in place before the application and the test object are built and is
  // destroyed after them.
  const PrivateUserFolders userFolders;
  QCoreApplication app(argc, argv);
  RegisterExportTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "register_export_test.moc"
