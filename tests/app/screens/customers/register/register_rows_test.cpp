/*
 * Checks the register's reading, asking, writing and merging code with fixed inputs, with no
 * server or window in play. A slot ending in _data fills a table of named rows, and Qt Test runs
 * the slot of the same name once per row, where QFETCH picks the columns up by name. Records are
 * built as ordered JSON, turned into rows through rowOf or CustomerItem::fromJson, and compared
 * field by field or as dumped text. Because the dump keeps key order, a reordered request or body
 * counts as a failure even when its values are right.
 */
#include <QtTest>

#include <nlohmann/json.hpp>

#include "register_rows.h"
#include "json_qtest.h"
#include "screens/customers/register/customer_item.h"
#include "screens/customers/register/customer_register_model.h"
#include "screens/customers/register/customer_service.h"
#include "screens/customers/register/register_dates.h"
#include "screens/customers/register/register_filters.h"
#include "screens/customers/register/register_merge.h"
#include "test_entries.h"

using Json = nlohmann::ordered_json;

namespace {

// No time zone is given, so the result is in the machine's local time. Expectations built with it
// hold in whatever zone the tests run.
QDateTime local(int year, int month, int day, int hour, int minute = 0, int second = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// The default query as the register's first page asks for it.
Json firstPage(std::initializer_list<std::pair<const char*, Json>> extra = {}) {
  // Page and limit are texts, not numbers: "1" and 1 dump differently, so a query that wrote plain
  // numbers would not match.
  Json params{{"user_id", "shop-1"}, {"q", ""},          {"page", "1"},
              {"limit", "10"},       {"sortBy", "date"}, {"sortDir", "DESC"}};
  // A key already present is overwritten in its place, while a new one is appended. So {"sortBy",
  // "serial"} keeps sortBy in fifth position, and {"status", "completed"} lands after sortDir.
  for (const auto& [key, value] : extra) {
    params[key] = value;
  }
  return params;
}

}  // namespace

// The register's rows, its reads' queries and totals, its writes' bodies and the texts
// and numbers it shows, from what the backend sends and what the user picks.
class RegisterRowsTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldReadARecordLeniently_data() {
    QTest::addColumn<Json>("record");
    QTest::addColumn<QString>("status");
    QTest::addColumn<double>("balance");
    QTest::addColumn<int>("age");  // -1 for none
    QTest::addColumn<QDateTime>("createdAt");

    // A default QDateTime is invalid and marks rows that should have no creation time; the test
    // maps an absent value to the same thing.
    const QDateTime none;
    // Null counts as absent, so order_status is consulted. Its "Delivered " is then trimmed,
    // lowered and mapped to "completed".
    QTest::newRow("a null status gives way to the next name")
        << Json{{"status", nullptr}, {"order_status", "Delivered "}} << "completed" << 0.0 << -1 << none;
    // Both names hold usable values here, so this row fixes their precedence: status is taken
    // before order_status.
    QTest::newRow("the first status present wins")
        << Json{{"status", "pending"}, {"order_status", "completed"}} << "pending" << 0.0 << -1 << none;
    QTest::newRow("ready for pickup in capitals") << Json{{"status", "READY FOR PICKUP"}} << "ready" << 0.0 << -1 << none;
    QTest::newRow("ready_for_pickup") << Json{{"status", "ready_for_pickup"}} << "ready" << 0.0 << -1 << none;
    QTest::newRow("ready stays") << Json{{"status", "ready"}} << "ready" << 0.0 << -1 << none;
    // The spelling with one l is folded into the one with two, so the rest of the register has a
    // single word to compare with.
    QTest::newRow("Canceled") << Json{{"status", "Canceled"}} << "cancelled" << 0.0 << -1 << none;
    QTest::newRow("two words trimmed, lower case")
        << Json{{"status", "  In Progress "}} << "in progress" << 0.0 << -1 << none;
    // Empty, blank and missing statuses all end as "pending", so a row is not left without a
    // status.
    QTest::newRow("an empty status") << Json{{"status", ""}} << "pending" << 0.0 << -1 << none;
    QTest::newRow("blanks only") << Json{{"status", "   "}} << "pending" << 0.0 << -1 << none;
    QTest::newRow("no status at all") << Json::object() << "pending" << 0.0 << -1 << none;
    // A numeric status is turned into text and kept, whereas a numeric id makes the whole read
    // fail.
    QTest::newRow("a number as status") << Json{{"status", 1}} << "1" << 0.0 << -1 << none;
    QTest::newRow("balance as a number") << Json{{"balance", 150}} << "pending" << 150.0 << -1 << none;
    QTest::newRow("balance as text") << Json{{"balance", "150"}} << "pending" << 150.0 << -1 << none;
    QTest::newRow("balance with a fraction") << Json{{"balance", "150.50"}} << "pending" << 150.5 << -1 << none;
    QTest::newRow("balance with blanks") << Json{{"balance", " 150 "}} << "pending" << 150.0 << -1 << none;
    // An unreadable balance becomes 0 and the row is still accepted; one bad amount must not drop
    // a customer from the list.
    QTest::newRow("balance of letters") << Json{{"balance", "abc"}} << "pending" << 0.0 << -1 << none;
    QTest::newRow("a null balance") << Json{{"balance", nullptr}} << "pending" << 0.0 << -1 << none;
    QTest::newRow("age as text") << Json{{"age", "42"}} << "pending" << 0.0 << 42 << none;
    QTest::newRow("age as a number") << Json{{"age", 42}} << "pending" << 0.0 << 42 << none;
    // A fraction is not rounded to 42: the age is left out altogether, as for an empty or null
    // one.
    QTest::newRow("age with a fraction") << Json{{"age", 42.5}} << "pending" << 0.0 << -1 << none;
    QTest::newRow("an empty age") << Json{{"age", ""}} << "pending" << 0.0 << -1 << none;
    QTest::newRow("a null age") << Json{{"age", nullptr}} << "pending" << 0.0 << -1 << none;
    QTest::newRow("created with a blank") << Json{{"created_at", "2024-05-01 10:00:00"}} << "pending" << 0.0 << -1
                                          << local(2024, 5, 1, 10);
    // The Z is ignored on purpose in this expectation: 10:00 stays 10:00 on the local clock
    // instead of being shifted by the zone's offset.
    QTest::newRow("created in ISO form with Z, read as local") << Json{{"created_at", "2024-05-01T10:00:00.000Z"}}
                                                               << "pending" << 0.0 << -1 << local(2024, 5, 1, 10);
    QTest::newRow("created of letters") << Json{{"created_at", "yesterday"}} << "pending" << 0.0 << -1 << none;
  }

  void shouldReadARecordLeniently() {
    QFETCH(Json, record);
    QFETCH(QString, status);
    QFETCH(double, balance);
    QFETCH(int, age);
    QFETCH(QDateTime, createdAt);

    // The type comes from the caller and not from the record, which is why none of the records
    // above carries one and the last check expects "repairing".
    const RecordRead<CustomerItem> row = CustomerItem::fromJson(std::make_shared<const Json>(record), "repairing");

    QVERIFY(row.ok());
    QCOMPARE(row.value().status, status);
    QCOMPARE(row.value().balance, balance);
    // An absent age and an age of -1 would look alike here, so -1 must not be used as a real age
    // in the table.
    QCOMPARE(row.value().age.value_or(-1), age);
    QCOMPARE(row.value().createdAt.value_or(QDateTime()), createdAt);
    QCOMPARE(row.value().type, QStringLiteral("repairing"));
  }

  // Unlike status, balance and age, the id, name and eye data are strict: a value present but not
  // text fails the read instead of being converted.
  void shouldFailOnTextsOfAnotherKind_data() {
    QTest::addColumn<Json>("record");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("id");

    QTest::newRow("an id given as a number") << Json{{"id", 7}} << false << "";
    QTest::newRow("a name given as a list") << Json{{"id", "7"}, {"name", Json::array()}} << false << "";
    QTest::newRow("eye data as a map") << Json{{"id", "7"}, {"eye_data", Json::object()}} << false << "";
    // Absence is not a wrong kind. The row is accepted with an empty id, so code using rows can't
    // rely on an id being there.
    QTest::newRow("no id at all") << Json{{"name", "Amira"}} << true << "";
    QTest::newRow("an id as text") << Json{{"id", "7"}} << true << "7";
  }

  void shouldFailOnTextsOfAnotherKind() {
    QFETCH(Json, record);
    QFETCH(bool, ok);
    QFETCH(QString, id);

    const RecordRead<CustomerItem> row = CustomerItem::fromJson(std::make_shared<const Json>(record), "prescriptions");

    QCOMPARE(row.ok(), ok);
    // Only an accepted row has a value worth comparing; the id column of the failing rows is just
    // filler.
    if (ok) {
      QCOMPARE(row.value().id, id);
    }
  }

  void shouldCopyAChangeOverTheSameRecord() {
    // The balance starts at 500 so that both the changed field and the untouched record can be
    // told apart below.
    const CustomerItem row = rowOf({{"id", "9"}, {"balance", 500}, {"status", "pending"}});

    const CustomerItem changed = row.copyWith("completed", 0);

    QCOMPARE(changed.status, QStringLiteral("completed"));
    QCOMPARE(changed.balance, 0.0);
    // Pointers are compared, not contents: the copy must share the one record with the original
    // row. Its raw balance therefore stays 500 while the copy's own field is 0, and raw can't be
    // used to read the current balance.
    QCOMPARE(changed.raw.get(), row.raw.get());
    QCOMPARE(changed.raw->at("balance"), Json(500));
  }

  void shouldWriteARowWithoutEyeData() {
    // Eye data given as the text "{}" counts as none, so no key for it appears in the expected
    // list.
    const CustomerItem row = rowOf({{"id", "9"}, {"name", "Amira"}, {"age", "30"}, {"eye_data", "{}"}});
    const Json written = row.toJson();

    QStringList keys;
    // Iteration follows insertion order in an ordered_json, so the list below checks the order of
    // the keys as well as their presence.
    for (const auto& [key, value] : written.items()) {
      keys << QString::fromStdString(key);
    }
    QCOMPARE(keys, QStringList({"id", "name", "age", "whatsappNumber", "contactNumber", "serial", "status", "type",
                                "discount", "balance", "createdAt", "totalAmountPaid", "raw"}));
    // A missing creation time is written as an explicit null under its key, not left out; the key
    // list above already requires the key.
    QCOMPARE(written["createdAt"], Json());
    // The age arrived as the text "30" and is written as the number 30, so a written row shows the
    // parsed value.
    QCOMPARE(written["age"], Json(30));
    // The written form has a T, three digits of milliseconds and no zone mark, matching how the
    // time was read: as local.
    QCOMPARE(rowOf({{"created_at", "2024-05-01 10:00:05"}}).toJson()["createdAt"], Json("2024-05-01T10:00:05.000"));
  }

  void shouldAskInTheOrderTheBackendReads_data() {
    QTest::addColumn<CustomerQuery>("query");
    QTest::addColumn<Json>("expected");

    // Page and limit are left at the query's defaults, which must come out as "1" and "10" to
    // match firstPage.
    CustomerQuery plain;
    plain.userId = "shop-1";
    plain.sortBy = "date";
    QTest::newRow("the search is sent even when empty") << plain << firstPage();

    // Covers the plain fields at once: "  ali " is sent as "ali", page 3 as the text "3", and an
    // ascending sort as "ASC".
    CustomerQuery typed = plain;
    typed.query = "  ali ";
    typed.page = 3;
    typed.sortBy = "name";
    typed.sortAsc = true;
    QTest::newRow("trimmed search, page and direction")
        << typed
        << Json{{"user_id", "shop-1"}, {"q", "ali"},       {"page", "3"},
                {"limit", "10"},       {"sortBy", "name"}, {"sortDir", "ASC"}};

    // The fields are set in the reverse of the expected key order, so the test passes only if the
    // query imposes its own order rather than following the caller.
    CustomerQuery every = plain;
    every.balance = "Remaining Balance > 0";
    every.birthday = "03-05";
    every.fulfillment = "Delivery";
    every.gender = "Female";
    every.status = "pending";
    every.dateTo = QDate(2024, 6, 7);
    every.dateFrom = QDate(2024, 6, 1);
    QTest::newRow("the optional keys after the paging, in their order")
        << every
        << firstPage({{"dateFrom", "2024-06-01"},
                      {"dateTo", "2024-06-07"},
                      {"status", "pending"},
                      {"gender", "Female"},
                      {"fulfillment", "Delivery"},
                      {"birthday", "03-05"},
                      {"balance", "Remaining Balance > 0"}});
  }

  void shouldAskInTheOrderTheBackendReads() {
    QFETCH(CustomerQuery, query);
    QFETCH(Json, expected);

    const Json params = query.parameters(query.page, query.pageSize);

    // Comparing text makes key order and the difference between "3" and 3 count, and a failure
    // prints both requests in full.
    QCOMPARE(QString::fromStdString(params.dump()), QString::fromStdString(expected.dump()));
  }

  void shouldReadTheTotalOfAReply_data() {
    QTest::addColumn<Json>("body");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("rows");
    QTest::addColumn<qint64>("total");

    // Seven rows with ids "0" to "6": a count that differs from the totals below, so it is clear
    // which of the two a result came from.
    const Json seven = [] {
      Json rows = Json::array();
      for (int i = 0; i < 7; ++i) {
        rows.push_back({{"id", std::to_string(i)}});
      }
      return rows;
    }();
    QTest::newRow("a whole number") << Json{{"data", seven}, {"total", 23}} << true << 7 << qint64{23};
    // A negative total is raised to 0, yet the seven rows are kept; total and row count are not
    // forced to agree.
    QTest::newRow("below 1") << Json{{"data", seven}, {"total", -4}} << true << 7 << qint64{0};
    // Without a total, the number of rows received is used, here 7.
    QTest::newRow("none: the rows received") << Json{{"data", seven}} << true << 7 << qint64{7};
    // The fraction is dropped, not rounded: 23.9 gives 23, where rounding would give 24.
    QTest::newRow("a real, cut") << Json{{"data", seven}, {"total", 23.9}} << true << 7 << qint64{23};
    // A total sent as text fails the whole page, although the same text would be accepted as a
    // row's balance.
    QTest::newRow("text fails") << Json{{"data", seven}, {"total", "23"}} << false << 0 << qint64{0};
    // A reply without data is a valid empty page, so it must not be reported as an error; data of
    // the wrong kind is.
    QTest::newRow("no data at all") << Json{{"success", true}, {"offline", true}} << true << 0 << qint64{0};
    QTest::newRow("data that is no list") << Json{{"data", "rows"}} << false << 0 << qint64{0};
    // One bad element fails the page as a whole; it is not skipped with the others kept.
    QTest::newRow("a row that is no map") << Json{{"data", {1}}} << false << 0 << qint64{0};
  }

  void shouldReadTheTotalOfAReply() {
    QFETCH(Json, body);
    QFETCH(bool, ok);
    QFETCH(int, rows);
    QFETCH(qint64, total);

    const RecordRead<CustomerPage> page = CustomerService::readPage(body, "prescriptions");

    QCOMPARE(page.ok(), ok);
    if (ok) {
      QCOMPARE(static_cast<int>(page.value().items.size()), rows);
      QCOMPARE(page.value().total, total);
    }
  }

  void shouldWriteAStatusWithItsBalance_data() {
    QTest::addColumn<QString>("picked");
    QTest::addColumn<Json>("body");

    // The mapping is case-sensitive. "Done" goes out unchanged and the balance of 120.5 stays,
    // while "done" becomes "completed" and clears it.
    QTest::newRow("Done with a capital is not mapped")
        << "Done" << Json{{"user_id", "shop-1"}, {"status", "Done"}, {"balance", 120.5}};
    QTest::newRow("done completes and clears")
        << "done" << Json{{"user_id", "shop-1"}, {"status", "completed"}, {"balance", 0.0}};
    QTest::newRow("delivered completes") << "delivered"
                                         << Json{{"user_id", "shop-1"}, {"status", "completed"}, {"balance", 0.0}};
    // Clearing belongs to completion, not to closing in general: a cancelled record still sends
    // its 120.5.
    QTest::newRow("cancelled keeps the balance")
        << "cancelled" << Json{{"user_id", "shop-1"}, {"status", "cancelled"}, {"balance", 120.5}};
  }

  void shouldWriteAStatusWithItsBalance() {
    QFETCH(QString, picked);
    QFETCH(Json, body);

    // The row's balance is given as the text "120.5", but the body must carry the parsed number,
    // not the original text.
    const Json written = CustomerService::statusBody(rowOf({{"id", "4"}, {"balance", "120.5"}}), picked, "shop-1");

    // The dump also tells 0.0 from 0, which a comparison of two JSON values would treat as equal.
    QCOMPARE(QString::fromStdString(written.dump()), QString::fromStdString(body.dump()));
  }

  void shouldTurnTheFiltersIntoTheQuery_data() {
    QTest::addColumn<RegisterFilters>("filters");
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Json>("expected");

    const RegisterFilters none;
    QTest::newRow("nothing chosen") << none << 5 << "all" << firstPage();
    // Applies one change to a fresh copy of the neutral filters, so no table row inherits a choice
    // made for another.
    const auto with = [&none](auto change) {
      RegisterFilters filters = none;
      change(filters);
      return filters;
    };
    // The status is lowered before it is sent; gender, fulfillment and balance further down go out
    // exactly as chosen.
    QTest::newRow("a status in lower case") << with([](RegisterFilters& f) { f.status = "Completed"; }) << 5 << "all"
                                            << firstPage({{"status", "completed"}});
    // The customer type picks the kind of list to ask and adds no parameter, so the expected
    // request is the plain first page.
    QTest::newRow("orders only") << with([](RegisterFilters& f) { f.customerType = "Prescription Customers"; }) << 5
                                 << "prescriptions" << firstPage();
    QTest::newRow("any other type is repairs") << with([](RegisterFilters& f) { f.customerType = "Something"; }) << 5
                                               << "repairing" << firstPage();
    QTest::newRow("birthdays today") << with([](RegisterFilters& f) { f.birthday = "Today"; }) << 5 << "all"
                                     << firstPage({{"birthday", "today"}});
    QTest::newRow("birthdays this week") << with([](RegisterFilters& f) { f.birthday = "This Week"; }) << 5 << "all"
                                         << firstPage({{"birthday", "this_week"}});
    QTest::newRow("birthdays this month") << with([](RegisterFilters& f) { f.birthday = "This Month"; }) << 5
                                          << "all" << firstPage({{"birthday", "this_month"}});
    // Choosing a custom date without a day yet must send no birthday key at all, rather than an
    // empty or invalid one.
    QTest::newRow("a custom birthday without a day")
        << with([](RegisterFilters& f) { f.birthday = "Custom Date"; }) << 5 << "all" << firstPage();
    // The year is dropped: 5 March 1990 becomes "03-05", so a birthday matches whatever the year
    // of birth.
    QTest::newRow("a custom birthday, month first") << with([](RegisterFilters& f) {
      f.birthday = "Custom Date";
      f.customBirthday = QDate(1990, 3, 5);
    }) << 5 << "all" << firstPage({{"birthday", "03-05"}});
    // The filter holds the last second of the day, but only the date is sent; 7 June 23:59:59 must
    // not spill over into 8 June.
    QTest::newRow("the end of the range sent as its date")
        << with([](RegisterFilters& f) { f.dateTo = local(2024, 6, 7, 23, 59, 59); }) << 5 << "all"
        << firstPage({{"dateTo", "2024-06-07"}});
    QTest::newRow("gender, fulfillment and balance as chosen") << with([](RegisterFilters& f) {
      f.gender = "Other";
      f.fulfillment = "Self-Collection";
      f.balance = "Fully Cleared (Zero Balance)";
    }) << 5 << "all" << firstPage({{"gender", "Other"},
                                   {"fulfillment", "Self-Collection"},
                                   {"balance", "Fully Cleared (Zero Balance)"}});
    // Columns are matched by index: 2 sorts by serial, 0 by name and 5 by date. An index with no
    // match, such as 9, falls back to date.
    QTest::newRow("the serial column") << none << 2 << "all" << firstPage({{"sortBy", "serial"}});
    QTest::newRow("the name column") << none << 0 << "all" << firstPage({{"sortBy", "name"}});
    QTest::newRow("an unknown column is the date") << none << 9 << "all" << firstPage();
    QTest::newRow("blanks only search nothing") << with([](RegisterFilters& f) { f.searchText = "   "; }) << 5
                                                << "all" << firstPage();
  }

  void shouldTurnTheFiltersIntoTheQuery() {
    QFETCH(RegisterFilters, filters);
    QFETCH(int, sortColumn);
    QFETCH(QString, kind);
    QFETCH(Json, expected);

    // The arguments give page index 0, page size 10 and a descending sort, which come out as "1",
    // "10" and "DESC".
    const CustomerQuery query = CustomerRegisterModel::queryFor(filters, 0, 10, sortColumn, false, "shop-1");

    // The kind is not part of the parameters, so it needs a check of its own.
    QCOMPARE(query.kind, kind);
    QCOMPARE(QString::fromStdString(query.parameters(query.page, query.pageSize).dump()),
             QString::fromStdString(expected.dump()));
  }

  void shouldKeepTheWholeDaysOfTheDateRange() {
    RegisterFilters filters;
    filters.dateFrom = local(2024, 6, 1, 0);
    filters.dateTo = local(2024, 6, 7, 23, 59, 59);
    // The model counts pages from 0 and the query from 1, so index 2 must become page 3. Mixing
    // the two would show the wrong page.
    const CustomerQuery query = CustomerRegisterModel::queryFor(filters, 2, 20, 5, true, "shop-1");
    QCOMPARE(query.dateFrom, std::optional(QDate(2024, 6, 1)));
    QCOMPARE(query.dateTo, std::optional(QDate(2024, 6, 7)));
    QCOMPARE(query.page, 3);
  }

  void shouldShowTheRangeOfThePage_data() {
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("pageIndex");
    QTest::addColumn<int>("rows");
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("to");

    // With nothing found the range is 0 to 0; the usual sum would start it at 1.
    QTest::newRow("nothing found") << qint64{0} << 0 << 0 << qint64{0} << qint64{0};
    // Page index 1 with 10 rows a page starts at 1 * 10 + 1 = 11 and, with 10 rows, ends at 20.
    QTest::newRow("the second page of 25") << qint64{25} << 1 << 10 << qint64{11} << qint64{20};
    QTest::newRow("the last three of 23") << qint64{23} << 2 << 3 << qint64{21} << qint64{23};
    // The end is capped by the total: ten rows starting at 1 would reach 10, but the total of 5
    // wins.
    QTest::newRow("more rows than the total") << qint64{5} << 0 << 10 << qint64{1} << qint64{5};
  }

  void shouldShowTheRangeOfThePage() {
    QFETCH(qint64, total);
    QFETCH(int, pageIndex);
    QFETCH(int, rows);
    QFETCH(qint64, from);
    QFETCH(qint64, to);

    // The extra parentheses are needed because the comma inside the braces would otherwise split
    // the macro's argument.
    QCOMPARE(CustomerRegisterModel::rangeFor(total, pageIndex, 10, rows), (CustomerRegisterModel::Range{from, to}));
  }

  void shouldCountTheFiltersThatHoldAChoice_data() {
    QTest::addColumn<RegisterFilters>("filters");
    QTest::addColumn<int>("count");

    // One object is changed step by step and copied into the table at each newRow, so the order of
    // these statements decides what each row holds.
    RegisterFilters filters;
    QTest::newRow("all neutral") << filters << 0;
    filters.searchText = "   ";
    QTest::newRow("a search of blanks") << filters << 0;
    // The blank search is still set here, so the count of 1 comes from the customer type alone.
    filters.customerType = "Repairing Customers";
    QTest::newRow("the record type alone") << filters << 1;
    // Starts again from neutral, otherwise the customer type would add one to the next count.
    filters = RegisterFilters{};
    // Each end of the date range counts for itself: from, to and birthday make 3.
    filters.dateFrom = local(2024, 1, 1, 0);
    filters.dateTo = local(2024, 1, 2, 23, 59, 59);
    filters.birthday = "Today";
    QTest::newRow("both dates and a birthday") << filters << 3;
    // Adds six choices to the three already held: gender, fulfillment, status, balance, search and
    // customer type, making 9.
    filters.gender = "Male";
    filters.fulfillment = "Delivery";
    filters.status = "pending";
    filters.balance = "Remaining Balance > 0";
    filters.searchText = "ali";
    filters.customerType = "Prescription Customers";
    QTest::newRow("all nine") << filters << 9;
  }

  void shouldCountTheFiltersThatHoldAChoice() {
    QFETCH(RegisterFilters, filters);
    QFETCH(int, count);
    QCOMPARE(filters.activeCount(), count);
  }

  void shouldWriteDatesTheSameInEveryLanguage_data() {
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("expected");

    // The texts are produced while the table is filled, so the test slot itself only compares
    // them.
    QTest::newRow("a short date") << RegisterDates::formatShortDate(QDate(2025, 3, 5)) << "05 Mar 2025";
    QTest::newRow("the last day of a year") << RegisterDates::formatShortDate(QDate(1999, 12, 31)) << "31 Dec 1999";
    // Months out of range are clamped to the nearest end: 0 gives "Jan" and 13 gives "Dec".
    QTest::newRow("a month below 1") << RegisterDates::monthName(0) << "Jan";
    QTest::newRow("a month above 12") << RegisterDates::monthName(13) << "Dec";
    // The expectation is computed because it depends on the machine's zone: two hours ahead of UTC
    // it reads 01/05/2024 05:30 PM. Here the Z counts, unlike in a record's created_at.
    QTest::newRow("an instant in UTC, shown locally")
        << RegisterDates::formatDateForDisplay(QStringLiteral("2024-05-01T15:30:00Z"))
        << QLocale::c().toString(QDateTime(QDate(2024, 5, 1), QTime(15, 30), Qt::UTC).toLocalTime(),
                                 "dd/MM/yyyy hh:mm AP");
    // Without a zone mark the text is taken as local time, so a fixed expectation holds
    // everywhere: 15:30 is 03:30 PM.
    QTest::newRow("an afternoon in a 12-hour clock")
        << RegisterDates::formatDateForDisplay(QStringLiteral("2024-05-01 15:30:00")) << "01/05/2024 03:30 PM";
    QTest::newRow("an empty text") << RegisterDates::formatDateForDisplay(QString()) << "";
    QTest::newRow("nothing") << RegisterDates::formatDateForDisplay(std::nullopt) << "";
    // Text that can't be read as a date is shown as it came, so the user still sees what was
    // stored.
    QTest::newRow("no date") << RegisterDates::formatDateForDisplay(QStringLiteral("soon")) << "soon";
  }

  void shouldWriteDatesTheSameInEveryLanguage() {
    QFETCH(QString, written);
    QFETCH(QString, expected);
    QCOMPARE(written, expected);
  }

  void shouldMergeBothKindsByTheAskedKey_data() {
    QTest::addColumn<QString>("sortBy");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("ids");

    // Orders o1..o3 and repairs r1..r2, each list already in the backend's order.
    QTest::newRow("names ascending, orders first on ties") << "name" << true << QStringList{"o1", "r1", "o2", "r2", "o3"};
    // The balances interleave as 50, 40, 30, 20, 10, taken in turn from orders and repairs, so
    // joining the lists end to end would fail.
    QTest::newRow("balance descending") << "balance" << false << QStringList{"o3", "r2", "o2", "r1", "o1"};
  }

  void shouldMergeBothKindsByTheAskedKey() {
    QFETCH(QString, sortBy);
    QFETCH(bool, ascending);
    QFETCH(QStringList, ids);

    // Builds one kind's list as the backend would deliver it, since the merge is given lists
    // already sorted by the asked key.
    const auto rows = [&](std::initializer_list<Json> records, const char* type) {
      std::vector<CustomerItem> items;
      for (const Json& record : records) {
        items.push_back(rowOf(record, type));
      }
      // The records below rise by both name and balance. The balance case asks for descending
      // order, so its lists are turned round first; otherwise the merge would get input sorted the
      // wrong way.
      if (sortBy == QLatin1String("balance")) {
        std::reverse(items.begin(), items.end());
      }
      return items;
    };
    // Names differ from those of the repairs only in case ("Amira" and "amira", "bilal" and
    // "Bilal"). They must tie when case is ignored, and the order then comes before the repair.
    const auto orders = rows({{{"id", "o1"}, {"name", "Amira"}, {"balance", 10}},
                              {{"id", "o2"}, {"name", "bilal"}, {"balance", 30}},
                              {{"id", "o3"}, {"name", "Chloe"}, {"balance", 50}}},
                             "prescriptions");
    const auto repairs = rows({{{"id", "r1"}, {"name", "amira"}, {"balance", 20}},
                               {{"id", "r2"}, {"name", "Bilal"}, {"balance", 40}}},
                              "repairing");

    QStringList merged;
    for (const CustomerItem& row : RegisterMerge::merge(orders, repairs, sortBy, ascending)) {
      merged << row.id;
    }
    QCOMPARE(merged, ids);
  }
};

// The class with Q_OBJECT is defined in this source file, so its .moc file has to be included
// after it; without that the meta-object code is missing and linking fails.
ZZ_TEST_GUILESS_MAIN(register_rows_test, RegisterRowsTest)
#include "register_rows_test.moc"
