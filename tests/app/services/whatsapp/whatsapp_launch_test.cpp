/*
 * Runs the WhatsApp and telephone launch functions against a recording launcher, so a case can
 * check both the returned outcome and the exact link that was handed over. Before each test row
 * init resets the shared state and makes a new launcher, so a stored country code or a recorded
 * link does not reach the next row. The launcher's answer is set first, then the function is
 * called, then the recorded links are read. The text encoder is tested apart from this, by
 * comparing its bytes with those of Node's encodeURIComponent.
 */
#include <memory>

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "recording_url_launcher.h"
#include "services/whatsapp/launch_whatsapp.h"
#include "services/whatsapp/whatsapp_link.h"
#include "test_harness.h"
#include "test_entries.h"

namespace {

// Where a row puts its country code before launching. With +971 stored, 050 123 4567 must lose its
// zero and become 971501234567.
const SettingsKey<QString> kCountryCodeKey{QStringLiteral("countryCode")};

}  // namespace

class WhatsappLaunchTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the first init and keeps the object alive until the test class is destroyed,
  // so the resets and settings writes of every row happen while it exists.
  void initTestCase() { folders_ = std::make_unique<PrivateUserFolders>(); }
  void init() {
    TestHarness::resetGlobalState();
    launcher_ = std::make_shared<RecordingUrlLauncher>();
  }

  void shouldEncodeTextAsEncodeUriComponentDoes_data() {
    QTest::addColumn<QString>("text");
    // The rows cover line breaks, right-to-left scripts and characters outside the 16-bit range.
    // The last thumbs-up is two code points, each a surrogate pair in QString, so escaping 16-bit
    // units one by one would give other bytes than UTF-8 does.
    QTest::newRow("plain") << QStringLiteral("Hello world");
    QTest::newRow("new lines") << QStringLiteral("Line one\nLine two\r\n\tEnd");
    QTest::newRow("emoji") << QStringLiteral("👓✨ Ready 🎉 • done 👍🏽");
    QTest::newRow("arabic") << QStringLiteral("مرحبا أحمد، طلبك رقم ٤٩٢ جاهز");
    QTest::newRow("urdu and currency") << QStringLiteral("آپ کا بل ₨ 4500 ہے");
    QTest::newRow("reserved characters") << QStringLiteral("a+b&c=d?e#f/g:h;i,j@k$l%m\"n<o>p[q]r{s}t|u\\v^w`x");
    // These are the marks encodeURIComponent leaves as they are, with both ends of the letter and
    // digit ranges. Escaping one of them would still decode to the same text but would not match
    // byte for byte.
    QTest::newRow("kept characters") << QStringLiteral("-_.!~*'()AZaz09");
  }
  void shouldEncodeTextAsEncodeUriComponentDoes() {
    QFETCH(QString, text);
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty()) {
      // QSKIP leaves the function, so a machine without Node reports the row as skipped and not as
      // failed.
      QSKIP("node is not installed");
    }
    QProcess process;
    // The text goes in through standard input and not as an argument, so quotes, line breaks and
    // non-ASCII characters do not depend on how the platform passes command lines.
    process.start(node, {QStringLiteral("-e"), QStringLiteral("process.stdout.write(encodeURIComponent("
                                                              "require('fs').readFileSync(0, 'utf8')))")});
    QVERIFY(process.waitForStarted());
    process.write(text.toUtf8());
    // The script reads its input to the end. Without this close it would keep waiting and
    // waitForFinished would time out.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitCode(), 0);

    QCOMPARE(WhatsappLink::encodeUriComponent(text), process.readAllStandardOutput());
  }

  void shouldPutTheNumberAndTheEncodedTextIntoTheLink() {
    const QUrl link = WhatsappLink::clickToChat(QStringLiteral("923001234567"),
                                                QStringLiteral("Hi Ali!\nTotal: ₨ 100 (paid) & 50% off #1"));

    // The encoded form is compared because a decoded URL would hide the difference. The & and #
    // must arrive as %26 and %23, or the text would end early, and ₨ becomes its three UTF-8
    // bytes, %E2%82%A8.
    QCOMPARE(link.toEncoded(), QByteArray("https://wa.me/923001234567?text=Hi%20Ali!%0ATotal%3A%20%E2%82%A8%20100%20"
                                          "(paid)%20%26%2050%25%20off%20%231"));
  }

  void shouldOpenAChatOrSayWhyNot_data() {
    QTest::addColumn<QString>("countryCode");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<RecordingUrlLauncher::Answer>("answer");
    QTest::addColumn<WhatsappLaunch>("outcome");
    QTest::addColumn<QString>("link");
    using Answer = RecordingUrlLauncher::Answer;
    // The encoded form of the "Ready 👓" that every row sends; the emoji is four UTF-8 bytes.
    const QString text = QStringLiteral("?text=Ready%20%F0%9F%91%93");
    QTest::newRow("home country by default")
        << QString() << QStringLiteral("0300-1234567") << Answer::Open << WhatsappLaunch::Opened
        << QStringLiteral("https://wa.me/923001234567") + text;
    QTest::newRow("stored country code") << QStringLiteral("+971") << QStringLiteral("050 123 4567") << Answer::Open
                                         << WhatsappLaunch::Opened
                                         << QStringLiteral("https://wa.me/971501234567") + text;
    // Without a usable number the launcher must not be called at all, even though it would have
    // opened the link. The empty link column stands for that.
    QTest::newRow("no digits") << QStringLiteral("+971") << QStringLiteral("n/a") << Answer::Open
                               << WhatsappLaunch::InvalidNumber << QString();
    QTest::newRow("nothing opens it") << QString() << QStringLiteral("03001234567") << Answer::Refuse
                                      << WhatsappLaunch::NotOpened
                                      << QStringLiteral("https://wa.me/923001234567") + text;
    // A refused link is still recorded, but a throwing launcher records none, and its exception
    // has to come back as an outcome and not escape to the caller.
    QTest::newRow("launcher fails") << QString() << QStringLiteral("03001234567") << Answer::Throw
                                    << WhatsappLaunch::Failed << QString();
  }
  void shouldOpenAChatOrSayWhyNot() {
    QFETCH(QString, countryCode);
    QFETCH(QString, phone);
    QFETCH(RecordingUrlLauncher::Answer, answer);
    QFETCH(WhatsappLaunch, outcome);
    QFETCH(QString, link);
    // An empty column leaves the key unset, which is what lets the first row test the default code
    // of 92.
    if (!countryCode.isEmpty()) {
      QVERIFY(SettingsStore::instance().set(kCountryCodeKey, countryCode));
    }
    launcher_->answer = answer;

    QCOMPARE(launchWhatsApp(launcher_.get(), phone, QStringLiteral("Ready 👓")), outcome);

    // The count is checked first, and a failed QCOMPARE returns, so first() below is not reached
    // with an empty list.
    QCOMPARE(launcher_->opened.size(), link.isEmpty() ? 0 : 1);
    if (!link.isEmpty()) {
      QCOMPARE(QString::fromLatin1(launcher_->opened.first().toEncoded()), link);
    }
  }

  void shouldFailWhenNoLauncherIsThere() {
    QCOMPARE(launchWhatsApp(nullptr, QStringLiteral("03001234567"), QStringLiteral("Hi")), WhatsappLaunch::Failed);
    QVERIFY(!makePhoneCall(nullptr, QStringLiteral("03001234567")));
  }

  void shouldGiveEachFailureItsMessage_data() {
    QTest::addColumn<WhatsappLaunch>("outcome");
    QTest::addColumn<QString>("message");
    QTest::newRow("opened") << WhatsappLaunch::Opened << QString();
    QTest::newRow("invalid number") << WhatsappLaunch::InvalidNumber << QStringLiteral("Invalid phone number");
    QTest::newRow("not opened") << WhatsappLaunch::NotOpened
                                << QStringLiteral("WhatsApp is not installed or number is invalid");
    QTest::newRow("failed") << WhatsappLaunch::Failed << QStringLiteral("Could not open WhatsApp");
  }
  void shouldGiveEachFailureItsMessage() {
    QFETCH(WhatsappLaunch, outcome);
    QFETCH(QString, message);

    QCOMPARE(launchWhatsAppErrorText(outcome), message);
  }

  void shouldHandATelephoneLinkToTheSystem_data() {
    QTest::addColumn<RecordingUrlLauncher::Answer>("answer");
    QTest::addColumn<bool>("handed");
    QTest::newRow("taken") << RecordingUrlLauncher::Answer::Open << true;
    QTest::newRow("refused") << RecordingUrlLauncher::Answer::Refuse << false;
    QTest::newRow("launcher fails") << RecordingUrlLauncher::Answer::Throw << false;
  }
  void shouldHandATelephoneLinkToTheSystem() {
    QFETCH(RecordingUrlLauncher::Answer, answer);
    QFETCH(bool, handed);
    launcher_->answer = answer;

    QCOMPARE(makePhoneCall(launcher_.get(), QStringLiteral("+92 300 1234567")), handed);

    // No link is recorded when the launcher throws. For the other answers value(0) yields an empty
    // URL if nothing was recorded, so the comparison fails cleanly.
    if (answer != RecordingUrlLauncher::Answer::Throw) {
      QCOMPARE(launcher_->opened.value(0).toEncoded(), QByteArray("tel:+923001234567"));
    }
  }

  void shouldPutOnlyDigitsAndALeadingPlusIntoATelephoneLink_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("digits");
    QTest::newRow("international") << "+92 300 1234567" << "+923001234567";
    QTest::newRow("local with dashes") << "0300-123 4567" << "03001234567";
    // Separators and letters are dropped while the digits after them stay: 0300, then 1, then 2
    // gives 030012. Nothing is left that could add a parameter, query or fragment to the link.
    QTest::newRow("a link's own parts") << "0300;ext=1?x=#2" << "030012";
    QTest::newRow("a plus inside") << "92+300" << "92300";
    // Digits of other scripts count as digits and come out as ASCII.
    QTest::newRow("arabic-indic digits") << "٠٣٠٠" << "0300";
    QTest::newRow("no digits") << "call me" << "";
    // A plus without digits gives an empty result, so makePhoneCall must return false and open
    // nothing.
    QTest::newRow("a plus alone") << "+" << "";
  }
  void shouldPutOnlyDigitsAndALeadingPlusIntoATelephoneLink() {
    QFETCH(QString, number);
    QFETCH(QString, digits);
    QCOMPARE(telephoneDigits(number), digits);
    QCOMPARE(makePhoneCall(launcher_.get(), number), !digits.isEmpty());
    QCOMPARE(launcher_->opened.size(), digits.isEmpty() ? 0 : 1);
    if (!digits.isEmpty()) {
      QCOMPARE(QString::fromLatin1(launcher_->opened.first().toEncoded()), QStringLiteral("tel:") + digits);
    }
  }

 private:
  std::unique_ptr<PrivateUserFolders> folders_;
  // Replaced by init for every row. The functions under test get only the raw pointer, so the
  // fixture has to keep the object alive during the call.
  std::shared_ptr<RecordingUrlLauncher> launcher_;
};

ZZ_TEST_GUILESS_MAIN(whatsapp_launch_test, WhatsappLaunchTest)
#include "whatsapp_launch_test.moc"
