// The registry of the vision tools hub and its search, over the English texts.
#include <QtTest>

#include "calculator_tests.h"
#include "l10n/localizer.h"
#include "models/calc_registry.h"

namespace {

// Checks the fixed list of calculators and the functions that search it and pick the one to open.
// Entries are compared by their ids in order, which this helper extracts, so a wrong order fails
// just as a missing entry does. The search takes a function from text key to text; most rows pass
// the Localizer lookup, and one test passes its own small Spanish table.
QStringList ids(const std::vector<CalcInfo>& entries) {
  QStringList list;
  for (const CalcInfo& info : entries) {
    list << info.id;
  }
  return list;
}

// Gives the search its texts. The tests below treat a result equal to the key as a missing
// translation.
QString english(const QString& key) {
  return Localizer::instance().text(key);
}

}  // namespace

class CalcRegistryTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldListTheNineteenCalculatorsInRailOrder() {
    QCOMPARE(ids(kCalculators()),
             QStringList({"transposition", "se", "crossed", "position", "prentice", "resultant", "decentration", "mbs",
                          "thickness", "bc", "nearpd", "vertex", "cl", "k", "nearadd", "va", "wd", "mag", "pricing"}));
    QCOMPARE(categoryCount(), 5);
  }

  void shouldKeepEachCategoryTogether() {
    std::vector<CalcCategory> seen;
    for (const CalcInfo& info : kCalculators()) {
      if (seen.empty() || seen.back() != info.category) {
        // A category is recorded only when it differs from the last one. If it is already
        // recorded, its entries are split: in the order A, B, A the second A is found in the list
        // and the test fails.
        QVERIFY2(std::find(seen.begin(), seen.end(), info.category) == seen.end(), qPrintable(info.id));
        seen.push_back(info.category);
      }
    }
    QCOMPARE(seen.size(), std::size_t(5));
    QCOMPARE(QString::fromStdString(toString(seen.front())), "CalcCategory.prescription");
  }

  void shouldDeriveTranslatedKeysFromTheIds() {
    for (const CalcInfo& info : kCalculators()) {
      QCOMPARE(info.titleKey, "oc_" + info.id + "_title");
      QCOMPARE(info.descKey, "oc_" + info.id + "_desc");
      // Keys are built from the id, so a new calculator without its two texts in the localizer
      // fails here, with the key as the message.
      QVERIFY2(english(info.titleKey) != info.titleKey, qPrintable(info.titleKey));
      QVERIFY2(english(info.descKey) != info.descKey, qPrintable(info.descKey));
      const QString label = QLatin1String(labelKey(info.category));
      QVERIFY2(english(label) != label, qPrintable(label));
    }
  }

  void shouldSearchTitlesDescriptionsCategoriesAndIds_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("found");
    // The query is trimmed first, so blanks alone count as an empty query and keep every entry.
    QTest::newRow("empty keeps all") << "  " << ids(kCalculators());
    // "se" is the spherical equivalent's id, and also in Crossed, Base and Selling.
    QTest::newRow("SE in capitals with blanks") << " SE " << QStringList({"se", "crossed", "bc", "pricing"});
    // Matching is by substring and not by whole id: "se" does not contain "cl" in its id and is
    // found through one of its texts. Results keep the rail order.
    QTest::newRow("id of the contact lens") << "cl" << QStringList({"se", "cl"});
    QTest::newRow("a category label") << "Vision & Age" << QStringList({"nearadd", "va", "wd", "mag"});
    QTest::newRow("a word of the descriptions") << "prism" << QStringList({"prentice", "resultant", "decentration"});
    QTest::newRow("a title in capitals") << "PRENTICE" << QStringList({"prentice"});
    QTest::newRow("no match") << "zzz" << QStringList();
  }

  void shouldSearchTitlesDescriptionsCategoriesAndIds() {
    QFETCH(QString, query);
    QFETCH(QStringList, found);
    QCOMPARE(ids(filterCalculators(query, english)), found);
  }

  void shouldSearchInTheCurrentLanguage() {
    const auto spanish = [](const QString& key) {
      // Every other key yields an empty text, so a single title can match.
      return key == QLatin1String("oc_k_title") ? QStringLiteral("Queratometría") : QString();
    };
    QCOMPARE(ids(filterCalculators(QStringLiteral("querato"), spanish)), QStringList({"k"}));
    // There is no fallback to the English title: the id "k" does not contain the query either, so
    // nothing is found.
    QCOMPARE(ids(filterCalculators(QStringLiteral("keratometry"), spanish)), QStringList());
  }

  void shouldOpenWithTheRequestedOrTheFirstCalculator_data() {
    QTest::addColumn<std::optional<QString>>("requested");
    QTest::addColumn<QString>("opened");
    QTest::newRow("none") << std::optional<QString>() << "transposition";
    QTest::newRow("known") << std::optional<QString>("va") << "va";
    QTest::newRow("unknown") << std::optional<QString>("nope") << "transposition";
  }

  void shouldOpenWithTheRequestedOrTheFirstCalculator() {
    QFETCH(std::optional<QString>, requested);
    QFETCH(QString, opened);
    QCOMPARE(initialCalculator(requested), opened);
    // An unknown request has already been replaced by the first id, so the lookup can be
    // dereferenced in each row.
    QCOMPARE(findCalculator(opened)->id, opened);
  }
};

int runCalcRegistryTest(int argc, char** argv) {
  CalcRegistryTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "calc_registry_test.moc"
