// Path patterns of the backend's router: what they match, the parts they name, and
// which of two matching patterns wins.

#include "path_pattern.h"

#include <QTest>

#include <stdexcept>
#include "test_entries.h"

using shop_backend::PathParameters;
using shop_backend::PathPattern;

// Checks PathPattern in three respects: matching a path and naming its parts, ranking two
// patterns, and refusing a malformed pattern on construction. Each test is a pair, a _data
// function that fills the table and a body that Qt Test runs once for each row. In a pattern, a
// segment that starts with a colon takes one segment of the path, and one that starts with a star
// takes all that is left.
class PathPatternTest : public QObject {
    Q_OBJECT

private slots:
    void shouldMatchAndNameTheParts_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("matches");
        QTest::addColumn<QString>("parameters"); // "name=value;..." in name order

        QTest::newRow("literal") << "/api/users" << "/api/users" << true << "";
        QTest::newRow("literal, longer path") << "/api/users" << "/api/users/1" << false << "";
        // A trailing slash is not forgiven; it counts as a further, empty segment.
        QTest::newRow("literal, trailing slash") << "/api/users" << "/api/users/" << false << "";
        QTest::newRow("named part") << "/api/users/:id" << "/api/users/42" << true << "id=42";
        QTest::newRow("named part, empty") << "/api/users/:id" << "/api/users/" << false << "";
        QTest::newRow("named part, two segments") << "/api/users/:id" << "/api/users/a/b" << false << "";
        QTest::newRow("two named parts") << "/a/:x/b/:y" << "/a/1/b/2" << true << "x=1;y=2";
        // A colon marks a name only at the start of a segment, so documents:commit is compared as
        // literal text and :db alone yields a parameter.
        QTest::newRow("literal with a colon") << "/v1/:db/documents:commit" << "/v1/d/documents:commit" << true
                                              << "db=d";
        // The value keeps its inner slashes but not the one before it.
        QTest::newRow("rest") << "/v1/documents/*path" << "/v1/documents/users/u1" << true << "path=users/u1";
        QTest::newRow("rest, empty") << "/v1/documents/*path" << "/v1/documents/" << false << "";
        QTest::newRow("rest, absent") << "/v1/documents/*path" << "/v1/documents" << false << "";
        QTest::newRow("path without a slash") << "/api/users" << "api/users" << false << "";
    }

    void shouldMatchAndNameTheParts()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, path);
        QFETCH(bool, matches);
        QFETCH(QString, parameters);

        const auto found = PathPattern(pattern.toStdString()).match(path.toStdString());

        QCOMPARE(found.has_value(), matches);
        // An expected miss ends here, since there is no value to dereference below.
        if (!found)
            return;
        // The text follows the order in which the parameters are iterated, so a row has to list
        // them by name: x=1 before y=2.
        QStringList named;
        for (const auto& [name, value] : *found)
            named << QString::fromStdString(name + '=' + value);
        QCOMPARE(named.join(';'), parameters);
    }

    void shouldPreferTheMoreSpecificPattern_data()
    {
        QTest::addColumn<QString>("specific");
        QTest::addColumn<QString>("general");

        QTest::newRow("literal before named") << "/api/users/login" << "/api/users/:id";
        QTest::newRow("named before rest") << "/v1/:a/b" << "/v1/*rest";
        // Both patterns match /api/vendors/ledger. The first segment that differs decides, so the
        // literal "vendors" beats :collection although "ledger" is literal only in the other
        // pattern.
        QTest::newRow("earlier segment decides") << "/api/vendors/:id" << "/api/:collection/ledger";
        QTest::newRow("longer literal path") << "/api/vendors/ledger/:id" << "/api/vendors/*rest";
    }

    void shouldPreferTheMoreSpecificPattern()
    {
        QFETCH(QString, specific);
        QFETCH(QString, general);
        const PathPattern first(specific.toStdString());
        const PathPattern second(general.toStdString());

        // Asked both ways round, so a comparison that answers true for every pair fails as well.
        QVERIFY(first.isMoreSpecificThan(second));
        QVERIFY(!second.isMoreSpecificThan(first));
    }

    void shouldRefuseAMalformedPattern_data()
    {
        QTest::addColumn<QString>("pattern");

        QTest::newRow("relative") << "api/users";
        QTest::newRow("unnamed part") << "/api/:";
        QTest::newRow("unnamed rest") << "/api/*";
        // The rest runs to the end of the path, so a segment behind it could never be reached.
        QTest::newRow("rest before the end") << "/api/*rest/more";
    }

    void shouldRefuseAMalformedPattern()
    {
        QFETCH(QString, pattern);

        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, PathPattern(pattern.toStdString()));
    }
};

ZZ_TEST_GUILESS_MAIN(path_pattern_test, PathPatternTest)
#include "path_pattern_test.moc"
