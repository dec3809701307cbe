/*
 * Checks how TypedMoney turns typed text into whole hundredths of a unit and back, under the
 * separators of eight languages. One table lists typed texts with the amount expected or a
 * refusal, where "1500.50" stands for 150050. A second test shows stored amounts as field text and
 * reads them again, and a third converts stored floating-point units.
 */
#include <QtTest>

#include "l10n/typed_money.h"
#include "test_entries.h"

namespace {

using Minor = std::optional<qint64>;

const char* const kLanguages[] = {"en", "fr", "es", "pt", "tr", "ar", "ur", "hi"};

}  // namespace

class TypedMoneyTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldReadAmountsAsEachLanguageTypesThem_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Minor>("minorUnits");  // none: refused
    // Plain digits with a dot read the same in every language.
    for (const char* language : kLanguages) {
      QTest::addRow("%s plain decimals", language) << language << "1500.50" << Minor(150050);
      QTest::addRow("%s plain cents", language) << language << "99.99" << Minor(9999);
      QTest::addRow("%s whole", language) << language << "250" << Minor(25000);
      // Four digits after the point are neither two decimals nor a group of three, so no language
      // can read this.
      QTest::addRow("%s beyond two decimals", language) << language << "12.3456" << Minor();
      // The number itself fits a qint64, but a hundred times as much does not.
      QTest::addRow("%s nineteen digits", language) << language << "1234567890123456789" << Minor();
      QTest::addRow("%s largest", language) << language << "999999999.99" << Minor(99'999'999'999);
      QTest::addRow("%s beyond the largest", language) << language << "1000000000" << Minor();
      QTest::addRow("%s letters", language) << language << "12abc" << Minor();
      QTest::addRow("%s empty", language) << language << "" << Minor();
      QTest::addRow("%s arabic-indic digits", language) << language << "١٥٠٠" << Minor(150000);
    }
    // Where the point is decimal, a comma only groups by three.
    for (const char* language : {"en", "ur", "hi"}) {
      QTest::addRow("%s comma between groups", language) << language << "1,500.50" << Minor(150050);
      // Two digits after a comma make no group, and the text is refused rather than guessed to be
      // 1500.50 or 150050.
      QTest::addRow("%s comma that could be decimal", language) << language << "1500,50" << Minor();
    }
    for (const char* language : {"fr", "es", "pt", "tr"}) {
      QTest::addRow("%s comma decimals", language) << language << "1500,50" << Minor(150050);
      QTest::addRow("%s comma cents", language) << language << "99,99" << Minor(9999);
    }
    for (const char* language : {"es", "pt", "tr"}) {
      QTest::addRow("%s grouped", language) << language << "1.500,50" << Minor(150050);
      // Three digits after the point make a group here, so this is 12345 whole units. English
      // refuses the same text in a row below, where it would be a third decimal.
      QTest::addRow("%s point between groups", language) << language << "12.345" << Minor(1234500);
    }
    QTest::newRow("ar own separators") << "ar" << "١٬٥٠٠٫٥٠" << Minor(150050);
    QTest::newRow("fr blank groups") << "fr" << "1 500,50" << Minor(150050);
    QTest::newRow("en third decimal") << "en" << "12.345" << Minor();
    QTest::newRow("en negative") << "en" << "-2.50" << Minor(-250);
  }
  void shouldReadAmountsAsEachLanguageTypesThem() {
    QFETCH(QString, language);
    QFETCH(QString, typed);
    QFETCH(Minor, minorUnits);
    QCOMPARE(TypedMoney::read(typed, QLocale(language)), minorUnits);
  }

  // A stored amount put into a field reads back as the same amount, in every language.
  void shouldReadBackWhatAFieldShows() {
    // The amounts cover zero, a leading zero (0.05), a trailing zero (79.90), a value past a
    // thousand, a negative one and the upper bound.
    for (const char* language : kLanguages) {
      const QLocale locale(QString::fromLatin1(language));
      for (const qint64 amount : {qint64(0), qint64(5), qint64(7990), qint64(150050), qint64(-250),
                                  TypedMoney::kMostMinorUnits}) {
        const QString shown = TypedMoney::fieldText(amount, locale);
        QVERIFY2(TypedMoney::read(shown, locale) == Minor(amount),
                 qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(language), shown)));
      }
    }
  }

  void shouldTakeStoredUnitsWithinTheBound() {
    QCOMPARE(TypedMoney::fromUnits(370.5), Minor(37050));
    // 0.125 is exact in binary, so 12.5 hundredths is a true tie; it rounds away from zero, to 13
    // here and to -13 below.
    QCOMPARE(TypedMoney::fromUnits(0.125), Minor(13));
    QCOMPARE(TypedMoney::fromUnits(-0.125), Minor(-13));
    // Larger than a qint64 can hold, so it has to be refused before any conversion to an integer.
    QCOMPARE(TypedMoney::fromUnits(1e19), Minor());
    QCOMPARE(TypedMoney::fromUnits(std::numeric_limits<double>::quiet_NaN()), Minor());
  }
};

ZZ_TEST_GUILESS_MAIN(typed_money_test, TypedMoneyTest)

#include "typed_money_test.moc"
