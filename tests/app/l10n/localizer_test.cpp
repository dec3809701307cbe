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
#include "test_entries.h"

namespace {

using NamedArguments = QMap<QString, QString>;

const QString kAssets = build_paths::sourceAssetsDir();

void writeTranslation(const QDir& assets, const QString& code, const QByteArray& content) {
  QFile file(assets.filePath(QStringLiteral("translations/%1.json").arg(code)));
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(content), content.size());
}

QJsonObject shippedTranslation(const QString& code) {
  QFile file(QDir(kAssets).filePath(QStringLiteral("translations/%1.json").arg(code)));
  return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

QStringList placeholdersOf(const QString& text) {
  static const QRegularExpression placeholder(QStringLiteral(R"(\{(\w+)\})"));
  QStringList names;
  for (const QRegularExpressionMatch& match : placeholder.globalMatch(text)) {
    names.append(match.captured(1));
  }
  names.sort();
  return names;
}

// The keys that the application's code asks for as l10n::text("...").
QSet<QString> keysUsedByTheCode() {
  static const QRegularExpression call(QStringLiteral("l10n::text\\(\\s*\"((?:[^\"\\\\]|\\\\.)*)\""));
  QSet<QString> keys;
  QDirIterator sources((build_paths::sourceDir() + QStringLiteral("/app")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
  while (sources.hasNext()) {
    QFile source(sources.next());
    if (source.open(QIODevice::ReadOnly)) {
      for (const QRegularExpressionMatch& match : call.globalMatch(QString::fromUtf8(source.readAll()))) {
        keys.insert(match.captured(1));
      }
    }
  }
  return keys;
}

void addLanguageRows() {
  QTest::addColumn<QString>("code");
  for (const QString& code : Localizer::supportedLanguages()) {
    QTest::newRow(qPrintable(code)) << code;
  }
}

}  // namespace

class LocalizerTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(assets_.isValid());
    QDir assets(assets_.path());
    QVERIFY(assets.mkpath(QStringLiteral("translations")));
    writeTranslation(assets, QStringLiteral("en"), R"({
      "greeting": "Hello {0}", "swapped": "{1} before {0}", "twice": "{0} and {0}", "pair": "{0}{1}",
      "owes": "{name} owes {amount}", "only_english": "Only English"})");
    writeTranslation(assets, QStringLiteral("fr"), R"({"greeting": "Bonjour {0}"})");
    writeTranslation(assets, QStringLiteral("es"), "{\"greeting\": \"Hola");
    writeTranslation(assets, QStringLiteral("pt"), R"({"greeting": {"text": "Olá"}})");
    localizer_.setAssetsPath(assets_.path());
  }

  void shouldFallBackToEnglishThenToTheKey() {
    QVERIFY(localizer_.load(QStringLiteral("fr")));
    QCOMPARE(localizer_.currentLanguage(), QStringLiteral("fr"));
    QCOMPARE(localizer_.text(QStringLiteral("greeting"), QStringList{QStringLiteral("Ana")}),
             QStringLiteral("Bonjour Ana"));
    QCOMPARE(localizer_.text(QStringLiteral("only_english")), QStringLiteral("Only English"));
    QCOMPARE(localizer_.text(QStringLiteral("nowhere")), QStringLiteral("nowhere"));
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
    QTest::newRow("value like a placeholder") << NamedArguments{{"name", "{amount}"}, {"amount", "5"}} << "{amount} owes 5";
  }

  void shouldFillNamedArguments() {
    QFETCH(NamedArguments, arguments);
    QFETCH(QString, expected);
    QVERIFY(localizer_.load(QStringLiteral("en")));
    QCOMPARE(localizer_.text(QStringLiteral("owes"), arguments), expected);
  }

  void shouldRefuseALanguageItCannotLoad_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("unsupported") << "de";
    QTest::newRow("file missing") << "ar";
    QTest::newRow("not json") << "es";
    QTest::newRow("not flat") << "pt";
  }

  void shouldRefuseALanguageItCannotLoad() {
    QFETCH(QString, code);
    QVERIFY(localizer_.load(QStringLiteral("fr")));
    const QSignalSpy changes(&localizer_, &Localizer::languageChanged);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^⚠️")));
    QVERIFY(!localizer_.load(code));
    QCOMPARE(localizer_.currentLanguage(), QStringLiteral("fr"));
    QCOMPARE(localizer_.text(QStringLiteral("greeting"), QStringList{QStringLiteral("Ana")}),
             QStringLiteral("Bonjour Ana"));
    QCOMPARE(changes.count(), 0);
  }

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
    QCOMPARE(l10n::text("{0} left", QStringList{QStringLiteral("3")}), QStringLiteral("3 left"));
    QCOMPARE(l10n::text("{n} left", NamedArguments{{QStringLiteral("n"), QStringLiteral("3")}}), QStringLiteral("3 left"));
  }

  void shouldHaveEveryKeyTheCodeUsesInEveryLanguage_data() { addLanguageRows(); }

  void shouldHaveEveryKeyTheCodeUsesInEveryLanguage() {
    QFETCH(QString, code);
    QVERIFY(QDir((build_paths::sourceDir() + QStringLiteral("/app"))).exists());
    const QJsonObject translation = shippedTranslation(code);
    for (const QString& key : keysUsedByTheCode()) {
      QVERIFY2(translation.value(key).isString(), qPrintable(QStringLiteral("missing key: ") + key));
    }
  }

  void shouldMatchTheEnglishKeysAndPlaceholders_data() { addLanguageRows(); }

  void shouldMatchTheEnglishKeysAndPlaceholders() {
    QFETCH(QString, code);
    const QJsonObject english = shippedTranslation(QStringLiteral("en"));
    const QJsonObject translation = shippedTranslation(code);
    const QStringList englishKeys = english.keys();
    const QStringList keys = translation.keys();
    QVERIFY(!englishKeys.isEmpty());
    QCOMPARE(QSet<QString>(keys.cbegin(), keys.cend()), QSet<QString>(englishKeys.cbegin(), englishKeys.cend()));
    for (const QString& key : englishKeys) {
      QVERIFY2(!translation.value(key).toString().isEmpty(), qPrintable(QStringLiteral("empty text: ") + key));
      QVERIFY2(placeholdersOf(translation.value(key).toString()) == placeholdersOf(english.value(key).toString()),
               qPrintable(QStringLiteral("placeholders differ: ") + key));
    }
  }

 private:
  QTemporaryDir assets_;
  Localizer localizer_;
};

ZZ_TEST_GUILESS_MAIN(localizer_test, LocalizerTest)

#include "localizer_test.moc"
