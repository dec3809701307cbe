/*
 * Checks the Localizer and its plural rules on two kinds of input: small translations written into
 * a temporary folder, and the translation files the application ships. The tests on the temporary
 * folder load a language, ask for texts by key and compare what comes back after fallback and
 * filling. Most of the tests on the shipped files read the JSON and the application's sources
 * directly, and compare keys, plural forms and placeholders across languages; the helpers at the
 * top do that reading. One Localizer serves the tests on the temporary folder, so each of them
 * loads the language it needs first.
 */
#include <algorithm>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "build_paths.h"
#include "l10n/localizer.h"
#include "l10n/plural_rules.h"
#include "test_entries.h"

namespace {

using NamedArguments = QMap<QString, QString>;

const QString kAssets = build_paths::sourceAssetsDir();

void writeTranslation(const QDir& assets, const QString& code, const QByteArray& content) {
  QFile file(assets.filePath(QStringLiteral("translations/%1.json").arg(code)));
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(content), content.size());
}

// A file that cannot be opened or parsed gives an empty object, so the tests below see its keys as
// missing.
QJsonObject shippedTranslation(const QString& code) {
  QFile file(QDir(kAssets).filePath(QStringLiteral("translations/%1.json").arg(code)));
  return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// A key written twice loads silently with one of its texts, so a later edit of the other changes nothing.
QStringList keysWrittenTwice(const QString& code) {
  QFile file(QDir(kAssets).filePath(QStringLiteral("translations/%1.json").arg(code)));
  // Takes the place of a repeated key, so that an unreadable file fails the test instead of
  // passing with nothing found.
  if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("(unreadable file)")};
  // The raw text is searched because a parsed object no longer shows a repeated key. The pattern
  // takes a key only at the start of a line, so it relies on files with one key per line.
  static const QRegularExpression keyLine(QStringLiteral("^\\s*\"((?:[^\"\\\\]|\\\\.)*)\"\\s*:"),
                                          QRegularExpression::MultilineOption);
  QSet<QString> seen;
  QStringList repeated;
  for (const QRegularExpressionMatch& match : keyLine.globalMatch(QString::fromUtf8(file.readAll()))) {
    const QString key = match.captured(1);
    if (seen.contains(key)) repeated.append(key);
    seen.insert(key);
  }
  return repeated;
}

// Sorting lets a translation reorder its placeholders, while repeats are kept: "{1} before {0}"
// gives 0, 1 and "{0} and {0}" gives 0, 0. A text that shows a value once therefore differs from
// one that shows it twice.
QStringList placeholdersOf(const QString& text) {
  static const QRegularExpression placeholder(QStringLiteral(R"(\{(\w+)\})"));
  QStringList names;
  for (const QRegularExpressionMatch& match : placeholder.globalMatch(text)) {
    names.append(match.captured(1));
  }
  names.sort();
  return names;
}

// The keys that the application's code asks for as l10n::<call>("...").
QSet<QString> keysUsedByTheCode(const QString& call) {
  // Only a literal key is matched, not one held in a variable. Blanks and line breaks before the
  // quote are allowed, so a wrapped call is found too.
  const QRegularExpression literalKey(QStringLiteral("l10n::%1\\(\\s*\"((?:[^\"\\\\]|\\\\.)*)\"").arg(call));
  QSet<QString> keys;
  QDirIterator sources((build_paths::sourceDir() + QStringLiteral("/app")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
  while (sources.hasNext()) {
    QFile source(sources.next());
    if (source.open(QIODevice::ReadOnly)) {
      for (const QRegularExpressionMatch& match : literalKey.globalMatch(QString::fromUtf8(source.readAll()))) {
        keys.insert(match.captured(1));
      }
    }
  }
  return keys;
}

// "frames_selected_badge.few" is a plural form of "frames_selected_badge"; any other key
// stands for itself.
QString textOf(const QString& key) {
  // Only an ending counts: "frames.few" becomes "frames", while a key with such a word in its
  // middle stays whole.
  static const QRegularExpression form(QStringLiteral(R"(\.(zero|one|two|few|many|other)$)"));
  return QString(key).remove(form);
}

// Folds the plural forms of a text into one name. Languages need different forms, so Arabic's
// "frames.few" and English's "frames.one" can only be compared as the shared "frames".
QSet<QString> textsOf(const QJsonObject& translation) {
  QSet<QString> texts;
  for (const QString& key : translation.keys()) {
    texts.insert(textOf(key));
  }
  return texts;
}

// A form for zero, one or two may name its number in words ("إطاران") and leave the
// placeholder out; every other text has those of its English text.
bool placeholdersFit(const QString& key, const QString& text, const QString& englishText) {
  const QStringList own = placeholdersOf(text);
  const QStringList english = placeholdersOf(englishText);
  static const QRegularExpression namedNumber(QStringLiteral(R"(\.(zero|one|two)$)"));
  // Here the sorted lists must agree exactly: a "few" form without {0} fails when the English text
  // has it.
  if (!namedNumber.match(key).hasMatch()) {
    return own == english;
  }
  // An empty list passes, which is the number written as a word. A placeholder that English lacks
  // still fails.
  return std::all_of(own.cbegin(), own.cend(), [&english](const QString& name) { return english.contains(name); });
}

void addLanguageRows() {
  QTest::addColumn<QString>("code");
  for (const QString& code : Localizer::supportedLanguages()) {
    QTest::newRow(qPrintable(code)) << code;
  }
}

}  // namespace

// QtTest runs init() before every row, and a slot ending in _data fills the table for the slot of
// the same name without that ending. The object lives through the whole run, so localizer_ is not
// made anew between tests.
class LocalizerTest : public QObject {
  Q_OBJECT

 private slots:
  // Writes all the files again each time, which undoes the edit that the reload test makes to the
  // French one. Urdu gets no file, and the "file missing" row of the refusal test relies on that.
  void init() {
    QVERIFY(assets_.isValid());
    QDir assets(assets_.path());
    QVERIFY(assets.mkpath(QStringLiteral("translations")));
    // The last language to be asked, so it holds texts that the others lack. "half" has both forms
    // here but one in Arabic, and "english_forms" and "english_plain" are in English alone, so
    // that the rows below reach each step of the plural fallback.
    writeTranslation(assets, QStringLiteral("en"), R"({
      "greeting": "Hello {0}", "swapped": "{1} before {0}", "twice": "{0} and {0}", "pair": "{0}{1}",
      "owes": "{name} owes {amount}", "only_english": "Only English",
      "frames.one": "{0} frame", "frames.other": "{0} frames", "half.one": "en one {0}", "half.other": "en other {0}",
      "english_forms.one": "en one {0}", "english_forms.other": "en other {0}", "english_plain": "en plain {0}"})");
    writeTranslation(assets, QStringLiteral("fr"), R"({"greeting": "Bonjour {0}"})");
    writeTranslation(assets, QStringLiteral("es"), "{\"greeting\": \"Hola");
    // Valid JSON, but the key holds an object where a text is expected.
    writeTranslation(assets, QStringLiteral("pt"), R"({"greeting": {"text": "Olá"}})");
    writeTranslation(assets, QStringLiteral("ar"), R"({
      "frames.zero": "zero {0}", "frames.one": "one {0}", "frames.two": "two {0}", "frames.few": "few {0}",
      "frames.many": "many {0}", "frames.other": "other {0}",
      "only_other.other": "ar other {0}", "only_plain": "ar plain {0}", "half.one": "ar one {0}"})");
    localizer_.setAssetsPath(assets_.path());
  }

  // The French file holds only "greeting", so the second text comes from English, and the third,
  // which no file has, comes back as its own key.
  void shouldFallBackToEnglishThenToTheKey() {
    QVERIFY(localizer_.load(QStringLiteral("fr")));
    QCOMPARE(localizer_.currentLanguage(), QStringLiteral("fr"));
    QCOMPARE(localizer_.text(QStringLiteral("greeting"), QStringList{QStringLiteral("Ana")}),
             QStringLiteral("Bonjour Ana"));
    QCOMPARE(localizer_.text(QStringLiteral("only_english")), QStringLiteral("Only English"));
    QCOMPARE(localizer_.text(QStringLiteral("nowhere")), QStringLiteral("nowhere"));
  }

  // Rows named "<language> <count>".
  void shouldPickTheLanguagesPluralForm_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("form");
    // The counts sit at the edges of the rules. In Arabic the last two digits decide from 3
    // upwards: 103 counts as 3 and gives "few", 111 as 11 and gives "many", while 100 to 102 give
    // "other". In Spanish a million gives "many", but 1,000,001 gives "other" again.
    const QList<std::pair<const char*, QList<std::pair<qint64, const char*>>>> table{
        {"en", {{0, "other"}, {1, "one"}, {2, "other"}, {11, "other"}, {101, "other"}, {1'000'000, "other"}}},
        {"tr", {{0, "other"}, {1, "one"}, {2, "other"}, {21, "other"}}},
        {"ur", {{0, "other"}, {1, "one"}, {2, "other"}, {101, "other"}}},
        {"es", {{0, "other"}, {1, "one"}, {2, "other"}, {101, "other"}, {1'000'000, "many"}, {2'000'000, "many"},
                {1'000'001, "other"}}},
        {"fr", {{0, "one"}, {1, "one"}, {2, "other"}, {101, "other"}, {1'000'000, "many"}}},
        {"pt", {{0, "one"}, {1, "one"}, {2, "other"}, {3, "other"}, {1'000'000, "many"}}},
        {"hi", {{0, "one"}, {1, "one"}, {2, "other"}, {11, "other"}, {1'000'000, "other"}}},
        {"ar", {{0, "zero"}, {1, "one"}, {2, "two"}, {3, "few"}, {10, "few"}, {11, "many"}, {99, "many"},
                {100, "other"}, {101, "other"}, {102, "other"}, {103, "few"}, {111, "many"}, {1000, "other"},
                {1010, "few"}}},
    };
    for (const auto& [code, counts] : table) {
      for (const auto& [count, form] : counts) {
        QTest::addRow("%s %lld", code, static_cast<long long>(count)) << QString(code) << count << QString(form);
      }
    }
    // The sign does not matter: -3 takes the form of 3, and -1 that of 1.
    QTest::newRow("ar -3") << "ar" << qint64{-3} << "few";
    QTest::newRow("en -1") << "en" << qint64{-1} << "one";
  }

  void shouldPickTheLanguagesPluralForm() {
    QFETCH(QString, code);
    QFETCH(qint64, count);
    QFETCH(QString, form);
    const PluralRules::Category category = PluralRules::categoryOf(code, count);
    QCOMPARE(PluralRules::suffix(category), form);
    // The test of the shipped files asks categoriesOf() which forms a language must have, so a
    // category missing there would leave a form unchecked.
    QVERIFY(PluralRules::categoriesOf(code).contains(category));
  }

  void shouldFallBackThroughThePluralForms_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("key");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("arabic few") << "ar" << "frames" << qint64{3} << "few 3";
    QTest::newRow("arabic other") << "ar" << "frames" << qint64{100} << "other 100";
    QTest::newRow("arabic two") << "ar" << "frames" << qint64{2} << "two 2";
    QTest::newRow("english one") << "en" << "frames" << qint64{1} << "1 frame";
    QTest::newRow("english other") << "en" << "frames" << qint64{0} << "0 frames";
    // Arabic puts 1 under "one", which this key lacks, so its "other" form serves.
    QTest::newRow("form missing: other") << "ar" << "only_other" << qint64{1} << "ar other 1";
    // 5 is "few"; with neither that form nor "other" present, the key without an ending is used.
    QTest::newRow("forms missing: plain key") << "ar" << "only_plain" << qint64{5} << "ar plain 5";
    QTest::newRow("language's form before english") << "ar" << "half" << qint64{1} << "ar one 1";
    // 7 is "few" in Arabic, where "half" has neither "few" nor "other". English answers instead,
    // and by its own rule 7 is "other".
    QTest::newRow("no form of the count: english's") << "ar" << "half" << qint64{7} << "en other 7";
    QTest::newRow("none in the language: english's by english's rule")
        << "ar" << "english_forms" << qint64{1} << "en one 1";
    QTest::newRow("english plain key") << "ar" << "english_plain" << qint64{2} << "en plain 2";
    QTest::newRow("nowhere: the key") << "ar" << "nowhere" << qint64{2} << "nowhere";
  }

  void shouldFallBackThroughThePluralForms() {
    QFETCH(QString, code);
    QFETCH(QString, key);
    QFETCH(qint64, count);
    QFETCH(QString, expected);
    QVERIFY(localizer_.load(code));
    // The count only chooses the form; the number shown comes from the argument list, so it is
    // passed a second time as text.
    QCOMPARE(localizer_.plural(key, count, {QString::number(count)}), expected);
  }

  void shouldFillPositionalArguments_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one") << "greeting" << QStringList{"Ana"} << "Hello Ana";
    QTest::newRow("reordered") << "swapped" << QStringList{"a", "b"} << "b before a";
    QTest::newRow("repeated") << "twice" << QStringList{"x"} << "x and x";
    QTest::newRow("missing argument") << "pair" << QStringList{"a"} << "a{1}";
    QTest::newRow("surplus argument") << "greeting" << QStringList{"Ana", "Bo"} << "Hello Ana";
    // The text is filled in one pass: {0} becomes "{1}" and is not looked at again, giving "{1}b".
    // Replacing one number after the other would give "bb".
    QTest::newRow("argument like a placeholder") << "pair" << QStringList{"{1}", "b"} << "{1}b";
  }

  void shouldFillPositionalArguments() {
    QFETCH(QString, key);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QVERIFY(localizer_.load(QStringLiteral("en")));
    QCOMPARE(localizer_.text(key, arguments), expected);
  }

  void shouldFillNamedArguments_data() {
    QTest::addColumn<NamedArguments>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::newRow("all") << NamedArguments{{"name", "Ana"}, {"amount", "5"}} << "Ana owes 5";
    QTest::newRow("missing name") << NamedArguments{{"amount", "5"}} << "{name} owes 5";
    QTest::newRow("unused name") << NamedArguments{{"name", "Ana"}, {"amount", "5"}, {"other", "x"}} << "Ana owes 5";
    // Filled in one pass as well: replacing {name} first and {amount} after it would give "5 owes
    // 5".
    QTest::newRow("value like a placeholder") << NamedArguments{{"name", "{amount}"}, {"amount", "5"}} << "{amount} owes 5";
  }

  void shouldFillNamedArguments() {
    // The alias is needed here, because the comma in QMap<QString, QString> would split the type
    // into two macro arguments.
    QFETCH(NamedArguments, arguments);
    QFETCH(QString, expected);
    QVERIFY(localizer_.load(QStringLiteral("en")));
    QCOMPARE(localizer_.text(QStringLiteral("owes"), arguments), expected);
  }

  void shouldRefuseALanguageItCannotLoad_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("unsupported") << "de";
    QTest::newRow("file missing") << "ur";
    QTest::newRow("not json") << "es";
    QTest::newRow("not flat") << "pt";
  }

  // French is loaded first so that a refused load can be seen to leave everything as it was: the
  // language, its texts and the signal count.
  void shouldRefuseALanguageItCannotLoad() {
    QFETCH(QString, code);
    QVERIFY(localizer_.load(QStringLiteral("fr")));
    const QSignalSpy changes(&localizer_, &Localizer::languageChanged);
    // QtTest also fails the test when no such warning comes, so each refusal must be reported.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^⚠️")));
    QVERIFY(!localizer_.load(code));
    QCOMPARE(localizer_.currentLanguage(), QStringLiteral("fr"));
    QCOMPARE(localizer_.text(QStringLiteral("greeting"), QStringList{QStringLiteral("Ana")}),
             QStringLiteral("Bonjour Ana"));
    QCOMPARE(changes.count(), 0);
  }

  // The spy is made before both loads, so two signals are expected. The changed text shows that
  // the second load reads the file again although French is already current.
  void shouldReloadAndAnnounceEvenTheCurrentLanguage() {
    const QSignalSpy changes(&localizer_, &Localizer::languageChanged);
    QVERIFY(localizer_.load(QStringLiteral("fr")));
    writeTranslation(QDir(assets_.path()), QStringLiteral("fr"), R"({"greeting": "Salut {0}"})");
    QVERIFY(localizer_.load(QStringLiteral("fr")));
    QCOMPARE(localizer_.text(QStringLiteral("greeting"), QStringList{QStringLiteral("Ana")}),
             QStringLiteral("Salut Ana"));
    QCOMPARE(changes.count(), 2);
  }

  void shouldLayOutRightToLeftOnlyForArabicAndUrdu_data() { addLanguageRows(); }

  void shouldLayOutRightToLeftOnlyForArabicAndUrdu() {
    QFETCH(QString, code);
    // Reads the shipped files, since the temporary folder does not hold every language.
    Localizer localizer;
    localizer.setAssetsPath(kAssets);
    QVERIFY(localizer.load(code));
    const bool rightToLeft = code == QLatin1String("ar") || code == QLatin1String("ur");
    QCOMPARE(localizer.isRightToLeft(), rightToLeft);
    QCOMPARE(localizer.layoutDirection(), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
  }

  void shouldChooseTheStartLanguage_data() {
    // An empty saved language stands for none saved.
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("expected");
    QTest::newRow("saved Urdu") << QString("ur") << QString("de_DE") << QString("ur");
    QTest::newRow("saved wins over system") << QString("fr") << QString("es_ES") << QString("fr");
    // An unsupported saved language leads to English at once; the system's Spanish is not tried.
    QTest::newRow("saved unsupported") << QString("de") << QString("es_ES") << QString("en");
    QTest::newRow("system with country") << QString() << QString("pt_BR") << QString("pt");
    QTest::newRow("system tag with dash") << QString() << QString("ar-SA") << QString("ar");
    QTest::newRow("system unsupported") << QString() << QString("ja_JP") << QString("en");
    QTest::newRow("system C locale") << QString() << QString("C") << QString("en");
  }

  void shouldChooseTheStartLanguage() {
    QFETCH(QString, saved);
    QFETCH(QString, system);
    QFETCH(QString, expected);
    QCOMPARE(Localizer::startLanguage(saved.isEmpty() ? std::nullopt : std::optional(saved), system), expected);
  }

  void shouldAnswerThroughTheSharedInstance() {
    Localizer::instance().setAssetsPath(kAssets);
    QVERIFY(Localizer::instance().load(QStringLiteral("es")));
    QCOMPARE(l10n::text("language_name"), QStringLiteral("Español"));
    // A key that no file holds serves as the text itself, and its placeholders are still filled.
    QCOMPARE(l10n::text("{0} left", QStringList{QStringLiteral("3")}), QStringLiteral("3 left"));
    QCOMPARE(l10n::text("{n} left", NamedArguments{{QStringLiteral("n"), QStringLiteral("3")}}), QStringLiteral("3 left"));
    QCOMPARE(l10n::plural("{0} left", 3, {QStringLiteral("3")}), QStringLiteral("3 left"));
  }

  void shouldHaveEveryKeyTheCodeUsesInEveryLanguage_data() { addLanguageRows(); }

  // Looks into the language's own file, because asking a Localizer would hide a missing text
  // behind the English one.
  void shouldHaveEveryKeyTheCodeUsesInEveryLanguage() {
    QFETCH(QString, code);
    // Without this folder the search would find no keys, and the first loop would pass without a
    // single check.
    QVERIFY(QDir((build_paths::sourceDir() + QStringLiteral("/app"))).exists());
    const QJsonObject translation = shippedTranslation(code);
    for (const QString& key : keysUsedByTheCode(QStringLiteral("text"))) {
      QVERIFY2(translation.value(key).isString(), qPrintable(QStringLiteral("missing key: ") + key));
    }
    const QSet<QString> counted = keysUsedByTheCode(QStringLiteral("plural"));
    // A key known to be in use proves that the search still recognises plural calls.
    QVERIFY(counted.contains(QStringLiteral("frames_selected_badge")));
    for (const QString& key : counted) {
      for (const PluralRules::Category category : PluralRules::categoriesOf(code)) {
        const QString form = key + u'.' + PluralRules::suffix(category);
        QVERIFY2(translation.value(form).isString(), qPrintable(QStringLiteral("missing form: ") + form));
      }
    }
  }

  void shouldHoldEachKeyOnce_data() { addLanguageRows(); }

  void shouldHoldEachKeyOnce() {
    QFETCH(QString, code);
    const QStringList repeated = keysWrittenTwice(code);
    QVERIFY2(repeated.isEmpty(), qPrintable(QStringLiteral("keys written twice: ") + repeated.join(u", ")));
  }

  void shouldMatchTheEnglishKeysAndPlaceholders_data() { addLanguageRows(); }

  void shouldMatchTheEnglishKeysAndPlaceholders() {
    QFETCH(QString, code);
    const QJsonObject english = shippedTranslation(QStringLiteral("en"));
    const QJsonObject translation = shippedTranslation(code);
    // Two unreadable files would otherwise agree, both being empty.
    QVERIFY(!english.isEmpty());
    QCOMPARE(textsOf(translation), textsOf(english));
    for (const QString& key : translation.keys()) {
      const QString text = translation.value(key).toString();
      // Every form is held to English's "other", the one that always shows the count.
      const QString englishKey = textOf(key) == key ? key : textOf(key) + QStringLiteral(".other");
      QVERIFY2(!text.isEmpty(), qPrintable(QStringLiteral("empty text: ") + key));
      // The sets above can agree while this fails: a text that is plain in English but has forms
      // in the translation gets the same name in both, yet English lacks its ".other".
      QVERIFY2(english.contains(englishKey), qPrintable(QStringLiteral("no such text in English: ") + key));
      QVERIFY2(placeholdersFit(key, text, english.value(englishKey).toString()),
               qPrintable(QStringLiteral("placeholders differ: ") + key));
    }
  }

 private:
  QTemporaryDir assets_;
  Localizer localizer_;
};

ZZ_TEST_GUILESS_MAIN(localizer_test, LocalizerTest)

#include "localizer_test.moc"
