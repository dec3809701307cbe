/*
 * Reads the C++ sources and headers under app, leaves out those under app/ui, and collects each
 * line that calls setStyleSheet or writes a six-digit hex colour. The faults are reported together
 * with path and line number, so one run lists them all.
 */
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "build_paths.h"
#include "test_entries.h"

// The look lives in app/ui: a screen that writes its own style sheet or colour would
// drift from every other screen and stay put when the zoom changes.
class LookRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldKeepStyleSheetsAndColoursInsideTheUiLibrary() {
    const QString app = build_paths::sourceDir() + QStringLiteral("/app");
    const QString ui = app + QStringLiteral("/ui/");
    // The look-ahead wants the colour to end after six digits: "#1A2B3C" matches, "#1A2B3C4D" does
    // not.
    static const QRegularExpression forbidden(QStringLiteral("setStyleSheet\\(|#[0-9A-Fa-f]{6}(?![0-9A-Za-z_])"));
    QStringList faults;
    QDirIterator files(app, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    int read = 0;
    while (files.hasNext()) {
      const QString path = files.next();
      if (path.startsWith(ui)) {
        continue;
      }
      QFile file(path);
      QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(path));
      ++read;
      const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
      for (qsizetype i = 0; i < lines.size(); ++i) {
        if (forbidden.match(lines.at(i)).hasMatch()) {
          faults << QStringLiteral("%1:%2: %3").arg(path.mid(app.size() + 1)).arg(i + 1).arg(lines.at(i).trimmed());
        }
      }
    }
    // With a wrong folder nothing would be read and the empty list of faults would pass.
    QVERIFY(read > 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
  }
};

ZZ_TEST_APPLESS_MAIN(look_rules_test, LookRulesTest)
#include "look_rules_test.moc"
