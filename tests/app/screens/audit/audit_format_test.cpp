// How the audit writes what the backend reports: lenient numbers, whole-unit amounts,
// times in a given zone, and the names of staff and customers.

#include <QTimeZone>
#include <QtTest>

#include "build_paths.h"
#include "json_qtest.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/audit/audit_format.h"
#include "test_entries.h"
#include "translated_text.h"

namespace {

using Json = nlohmann::ordered_json;

// Checks the audit's formatting functions on JSON values alone, with no window, backend or event
// loop. Each test reads a table of inputs, including absent values and values of the wrong type,
// and expects a defined fallback for each: zero, a dash, a translated word or an empty list.
// Expected words come from the loaded English texts, so the language must be in place before the
// tables are built. Written amounts and times carry invisible direction marks, which are stripped
// here before comparing.
QString auditFormatPlain(const QString& text) { return l10n::withoutLeftToRightMarks(text); }

}  // namespace

class AuditFormatTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs ahead of the data functions too, which matters because some of them translate words while
  // filling their tables. The assets path has to be set before the language is loaded from it.
  void initTestCase() {
    Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  // The number keeps its fraction and the written amount is rounded to whole units, with halves
  // going away from zero: 2.5 gives 3 and -0.5 gives -1. Text counts when it reads as a number;
  // other types give zero, so a true flag is 0 and not 1.
  void shouldReadAmountsLeniently_data() {
    QTest::addColumn<Json>("value");
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("money");
    QTest::newRow("a half rounds up") << Json(500.75) << 500.75 << "Rs 501";
    QTest::newRow("numeric text") << Json("500.75") << 500.75 << "Rs 501";
    QTest::newRow("blanks around a text") << Json(" 234.6 ") << 234.6 << "Rs 235";
    QTest::newRow("an exact half, away from zero") << Json(2.5) << 2.5 << "Rs 3";
    QTest::newRow("a negative half, away from zero") << Json(-0.5) << -0.5 << "Rs -1";
    QTest::newRow("thousands grouped") << Json(1234567) << 1234567.0 << "Rs 1,234,567";
    QTest::newRow("a text that is no number") << Json("abc") << 0.0 << "Rs 0";
    QTest::newRow("absent") << Json() << 0.0 << "Rs 0";
    QTest::newRow("a flag") << Json(true) << 0.0 << "Rs 0";
    QTest::newRow("a list") << Json::array({5}) << 0.0 << "Rs 0";
  }
  void shouldReadAmountsLeniently() {
    QFETCH(Json, value);
    QFETCH(double, number);
    QFETCH(QString, money);
    QCOMPARE(AuditFormat::number(value), number);
    const QString written = AuditFormat(QStringLiteral("Rs")).money(value);
    QCOMPARE(auditFormatPlain(written), money);
    // The amount keeps its order inside right-to-left text.
    QVERIFY(written.startsWith(QChar(0x200E)) && written.endsWith(QChar(0x200E)));
  }

  void shouldWriteTimesInTheGivenZone_data() {
    QTest::addColumn<Json>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("UTC, five hours east") << Json("2025-03-07T14:05:00Z") << "07 Mar 25  07:05 PM";
    // 23:30 at five hours behind UTC is 04:30 UTC on the 8th, and five hours east of UTC that is
    // 09:30.
    QTest::newRow("an offset, into the next day") << Json("2025-03-07T23:30:00-05:00") << "08 Mar 25  09:30 AM";
    QTest::newRow("fractions of a second") << Json("2025-03-07T00:00:00.123Z") << "07 Mar 25  05:00 AM";
    // With no zone in the text there is nothing to convert from, so the hour stays 14:05 and is
    // not moved by five.
    QTest::newRow("no zone: as written") << Json("2025-03-07 14:05:00") << "07 Mar 25  02:05 PM";
    QTest::newRow("empty") << Json("") << "-";
    QTest::newRow("absent") << Json() << "-";
    QTest::newRow("not a time") << Json("yesterday") << "-";
    // A bare number is not read as seconds since 1970; it gives the same dash as a missing time.
    QTest::newRow("a number") << Json(1741356300) << "-";
  }
  void shouldWriteTimesInTheGivenZone() {
    QFETCH(Json, value);
    QFETCH(QString, shown);
    // A fixed offset of 18,000 seconds keeps the expected times the same on every machine,
    // whatever its own zone or daylight saving.
    const AuditFormat format(QStringLiteral("Rs"), QTimeZone(5 * 3600));
    QCOMPARE(auditFormatPlain(format.date(value)), shown);
  }

  // The owner is recognised before the name is used: by either role field, or by an e-mail address
  // standing as the name. "Asad" with the owner's role therefore shows the owner's word, and a row
  // left without a name counts as unattributed.
  void shouldNameWhoActed_data() {
    QTest::addColumn<Json>("row");
    QTest::addColumn<QString>("name");
    const QString owner = translated("pos_role_owner");
    const QString nobody = translated("pos_audit_unattributed");
    QTest::newRow("a name, trimmed") << Json{{"actor_name", "  Kim Lee "}, {"role", "staff"}} << "Kim Lee";
    QTest::newRow("an e-mail address") << Json{{"actor_name", "boss@shop.pk"}} << owner;
    QTest::newRow("the owner's role") << Json{{"actor_name", "Asad"}, {"role", "owner"}} << owner;
    QTest::newRow("the owner's actor role") << Json{{"actor_name", "Asad"}, {"actor_role", "owner"}} << owner;
    QTest::newRow("the owner without a name") << Json{{"role", "owner"}} << owner;
    QTest::newRow("no name") << Json{{"actor_name", "  "}, {"role", "staff"}} << nobody;
    QTest::newRow("no name at all") << Json::object() << nobody;
    QTest::newRow("a number for a name") << Json{{"actor_name", 42}} << "42";
    QTest::newRow("markup stays text") << Json{{"actor_name", "<b>Sam</b>"}} << "<b>Sam</b>";
  }
  void shouldNameWhoActed() {
    QFETCH(Json, row);
    QFETCH(QString, name);
    QCOMPARE(AuditFormat::staffName(row), name);
  }

  // Takes the bare value instead of a row, so there is no role to consult, and an empty name gives
  // a dash rather than the unattributed word.
  void shouldNameAPerson_data() {
    QTest::addColumn<Json>("value");
    QTest::addColumn<QString>("name");
    QTest::newRow("a name, trimmed") << Json(" Ayesha Khan ") << "Ayesha Khan";
    QTest::newRow("empty") << Json("   ") << "-";
    QTest::newRow("absent") << Json() << "-";
    QTest::newRow("an e-mail address") << Json("owner@shop.pk") << translated("pos_role_owner");
  }
  void shouldNameAPerson() {
    QFETCH(Json, value);
    QFETCH(QString, name);
    QCOMPARE(AuditFormat::personName(value), name);
  }

  void shouldCopyTheObjectsOfAList_data() {
    QTest::addColumn<Json>("answer");
    QTest::addColumn<Json>("rows");
    QTest::newRow("objects") << Json{{"data", {{{"id", 1}}, {{"id", 2}}}}} << Json{{{"id", 1}}, {{"id", 2}}};
    QTest::newRow("no answer") << Json() << Json::array();
    QTest::newRow("no such key") << Json{{"rows", Json::array()}} << Json::array();
    // In this notation a pair that begins with a string makes an object, so "data" holds {"id": 1}
    // and not a list with one entry.
    QTest::newRow("not a list") << Json{{"data", {{"id", 1}}}} << Json::array();
    // The number and the text are dropped without spoiling the rest, so code reading the rows can
    // count on objects.
    QTest::newRow("what is no object is left out") << Json{{"data", {1, "x", {{"id", 3}}}}} << Json{{{"id", 3}}};
  }
  void shouldCopyTheObjectsOfAList() {
    QFETCH(Json, answer);
    QFETCH(Json, rows);
    QCOMPARE(AuditFormat::list(answer, "data"), rows);
  }
};

ZZ_TEST_APPLESS_MAIN(audit_format_test, AuditFormatTest)
#include "audit_format_test.moc"
