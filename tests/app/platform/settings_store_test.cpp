/*
 * Drives SettingsStore against real files in a temporary folder and checks both what the store
 * answers and what the file holds. Many tests write through one store and read through a second
 * one on the same path, which shows that a value reached the disk. One test compares the text that
 * is written with the JSON library's, and another kills a writer program while it saves and looks
 * at what is left. Between rows cleanup() empties the shared folder, and a warning that a test has
 * not announced fails it.
 */
#include <cmath>
#include <limits>
#include <optional>

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "build_paths.h"
#include "folder_events.h"
#include "mid_write_kill.h"
#include "platform/atomic_file_writer.h"
#include "platform/serialized_json_object.h"
#include "platform/settings_changes.h"
#include "platform/settings_store.h"
#include "round_items.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kSecret = QStringLiteral("s3cr3t-value");

// The mask keeps the permission bits, with the set-id and sticky bits, and drops the file type. A
// failed stat() gives a value that cannot equal 0600.
mode_t permissionsOf(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : mode_t(-1);
}

std::optional<Json> parseFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  const QByteArray bytes = file.readAll();
  // The false turns exceptions off, so broken text yields a discarded value. Json is the ordered
  // kind and keeps the keys as the file has them.
  Json parsed = Json::parse(bytes.cbegin(), bytes.cend(), nullptr, false);
  if (parsed.is_discarded()) {
    return std::nullopt;
  }
  return parsed;
}

void writeFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(content), content.size());
}

// The five value types go through the store as QVariants so that one table covers them.
bool setValue(SettingsStore& store, const QString& key, const QVariant& value) {
  // The type must be exactly one of the five: a plain int such as QVariant(5) falls to the default
  // and is refused, so the tables have to write qint64(0).
  switch (value.typeId()) {
    case QMetaType::QString:
      return store.set(SettingsKey<QString>(key), value.toString());
    case QMetaType::Bool:
      return store.set(SettingsKey<bool>(key), value.toBool());
    case QMetaType::LongLong:
      return store.set(SettingsKey<qint64>(key), value.toLongLong());
    case QMetaType::Double:
      return store.set(SettingsKey<double>(key), value.toDouble());
    case QMetaType::QStringList:
      return store.set(SettingsKey<QStringList>(key), value.toStringList());
    default:
      return false;
  }
}

template <class T>
QVariant variantOf(const std::optional<T>& value) {
  // No value becomes an invalid QVariant, while an empty text or list stays valid, so isValid()
  // tells the two apart.
  return value ? QVariant::fromValue(*value) : QVariant();
}

// The type asked for comes from the caller, not from the stored value, so a test can ask for the
// wrong type and expect an invalid answer.
QVariant getValue(const SettingsStore& store, const QString& key, int typeId) {
  switch (typeId) {
    case QMetaType::QString:
      return variantOf(store.get(SettingsKey<QString>(key)));
    case QMetaType::Bool:
      return variantOf(store.get(SettingsKey<bool>(key)));
    case QMetaType::LongLong:
      return variantOf(store.get(SettingsKey<qint64>(key)));
    case QMetaType::Double:
      return variantOf(store.get(SettingsKey<double>(key)));
    case QMetaType::QStringList:
      return variantOf(store.get(SettingsKey<QStringList>(key)));
    default:
      return {};
  }
}

const QList<int> kTypes{QMetaType::QString, QMetaType::Bool, QMetaType::LongLong, QMetaType::Double,
                        QMetaType::QStringList};

}  // namespace

class SettingsStoreTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest forgets the warning rule after each test, so it is set again here. A test that expects
  // a warning announces it with ignoreMessage().
  void init() {
    QVERIFY(folder_.isValid());
    path_ = folder_.filePath(QString::fromLatin1(SettingsStore::kFileName));
    // Values must never reach the log, and no path may warn unless a test expects it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
  }

  // The folder object lives for the whole run, so only its content is renewed, under the same
  // path. Leftover files would mislead later rows: the set-aside test, for one, expects exactly
  // one corrupt file.
  void cleanup() {
    QDir(folder_.path()).removeRecursively();
    QDir().mkpath(folder_.path());
  }

  void shouldKeepEachTypeAcrossARestart_data() {
    QTest::addColumn<QVariant>("value");
    QTest::newRow("text") << QVariant(QStringLiteral("Ünïcødé \"quoted\"\n العربية 😀"));
    QTest::newRow("empty text") << QVariant(QString());
    QTest::newRow("true") << QVariant(true);
    QTest::newRow("false") << QVariant(false);
    QTest::newRow("zero") << QVariant(qint64(0));
    QTest::newRow("largest integer") << QVariant(std::numeric_limits<qint64>::max());
    QTest::newRow("smallest integer") << QVariant(std::numeric_limits<qint64>::min());
    QTest::newRow("real") << QVariant(-1.25);
    QTest::newRow("whole real") << QVariant(5.0);
    QTest::newRow("tiny real") << QVariant(4.9e-324);
    QTest::newRow("list") << QVariant(QStringList{QStringLiteral("a"), QString(), QStringLiteral("ب")});
    QTest::newRow("empty list") << QVariant(QStringList());
  }

  void shouldKeepEachTypeAcrossARestart() {
    QFETCH(QVariant, value);
    {
      SettingsStore store(path_);
      QVERIFY(setValue(store, QStringLiteral("key"), value));
      QCOMPARE(getValue(store, QStringLiteral("key"), value.typeId()), value);
    }
    // The first store is gone by now, so this comparison can only be met from the file.
    const SettingsStore reopened(path_);
    QCOMPARE(getValue(reopened, QStringLiteral("key"), value.typeId()), value);
  }

  // Each row is a value as the file holds it, and the getters that must answer it.
  void shouldAnswerOnlyTheTypeTheFileHolds_data() {
    QTest::addColumn<QByteArray>("fileValue");
    QTest::addColumn<QList<int>>("readableAs");
    QTest::newRow("text") << QByteArray(R"("text")") << QList<int>{QMetaType::QString};
    QTest::newRow("number as text") << QByteArray(R"("5")") << QList<int>{QMetaType::QString};
    QTest::newRow("boolean") << QByteArray("true") << QList<int>{QMetaType::Bool};
    // An integer also answers as a real, but not the other way round: 5.0 in the next row is no
    // integer although it has no fraction.
    QTest::newRow("integer") << QByteArray("-7") << QList<int>{QMetaType::LongLong, QMetaType::Double};
    QTest::newRow("whole real") << QByteArray("5.0") << QList<int>{QMetaType::Double};
    // This is 2^64 - 1, above the largest qint64 of 9223372036854775807, so only the real getter
    // can answer, with a rounded value.
    QTest::newRow("integer past qint64") << QByteArray("18446744073709551615") << QList<int>{QMetaType::Double};
    QTest::newRow("list of texts") << QByteArray(R"(["a","b"])") << QList<int>{QMetaType::QStringList};
    // One element that is not a text spoils the whole list; the getter does not answer with the
    // rest.
    QTest::newRow("mixed list") << QByteArray(R"(["a",1])") << QList<int>{};
    QTest::newRow("null") << QByteArray("null") << QList<int>{};
    QTest::newRow("object") << QByteArray(R"({"a":"b"})") << QList<int>{};
  }

  void shouldAnswerOnlyTheTypeTheFileHolds() {
    QFETCH(QByteArray, fileValue);
    QFETCH(QList<int>, readableAs);
    writeFile(path_, R"({"flutter.key":)" + fileValue + "}");
    const SettingsStore store(path_);
    // contains() looks at the key alone: asked with a text key, it is true even for the row that
    // holds null.
    QVERIFY(store.contains(SettingsKey<QString>(QStringLiteral("key"))));
    for (const int typeId : kTypes) {
      QCOMPARE(getValue(store, QStringLiteral("key"), typeId).isValid(), readableAs.contains(typeId));
    }
  }

  void shouldStorePrefixedKeysWithTypedJsonValues() {
    // "other" lacks the prefix that the store puts before its own keys, so keys() leaves it out,
    // but each write must carry it over unchanged.
    writeFile(path_, R"({"other":"kept","flutter.old":1})");
    SettingsStore store(path_);
    QVERIFY(store.set(SettingsKey<qint64>(QStringLiteral("count")), 5));
    QVERIFY(store.set(SettingsKey<double>(QStringLiteral("ratio")), 5.0));
    QVERIFY(store.set(SettingsKey<QStringList>(QStringLiteral("names")), {QStringLiteral("a")}));

    QCOMPARE(store.keys(), (QStringList{QStringLiteral("old"), QStringLiteral("count"), QStringLiteral("ratio"),
                                       QStringLiteral("names")}));
    QVERIFY(!store.contains(SettingsKey<QString>(QStringLiteral("other"))));
    const std::optional<Json> file = parseFile(path_);
    QVERIFY(file);
    // The whole real must be written as 5.0; as a bare 5 it would answer as an integer too after a
    // restart.
    QCOMPARE(QByteArray::fromStdString(file->dump()),
             QByteArray(R"({"other":"kept","flutter.old":1,"flutter.count":5,"flutter.ratio":5.0,)"
                        R"("flutter.names":["a"]})"));
  }

  void shouldRemoveAndClearForGood() {
    {
      SettingsStore store(path_);
      QVERIFY(store.set(SettingsKey<QString>(QStringLiteral("a")), QStringLiteral("1")));
      QVERIFY(store.set(SettingsKey<QString>(QStringLiteral("b")), QStringLiteral("2")));
      QVERIFY(store.remove(SettingsKey<QString>(QStringLiteral("a"))));
      // Removing a key that is not there counts as success.
      QVERIFY(store.remove(SettingsKey<QString>(QStringLiteral("never there"))));
    }
    {
      SettingsStore store(path_);
      QCOMPARE(store.keys(), QStringList{QStringLiteral("b")});
      QVERIFY(store.clear());
      QVERIFY(store.keys().isEmpty());
    }
    QVERIFY(SettingsStore(path_).keys().isEmpty());
  }

  // A new value stays in the old place, but a key removed and set again goes to the end: a, b, c
  // becomes a, c, b.
  void shouldWriteTheLatestValueOfAKeyInItsFirstPlace() {
    SettingsStore store(path_);
    QVERIFY(store.set(SettingsKey<qint64>(QStringLiteral("a")), 1));
    QVERIFY(store.set(SettingsKey<qint64>(QStringLiteral("b")), 2));
    QVERIFY(store.set(SettingsKey<qint64>(QStringLiteral("c")), 3));
    QVERIFY(store.set(SettingsKey<QString>(QStringLiteral("a")), QStringLiteral("changed")));
    QVERIFY(store.remove(SettingsKey<QString>(QStringLiteral("b"))));
    QVERIFY(store.set(SettingsKey<QStringList>(QStringLiteral("b")), {QStringLiteral("back")}));

    QFile file(path_);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray(R"({"flutter.a":"changed","flutter.c":3,"flutter.b":["back"]})"));
  }

  // The store writes texts itself for speed; each row must come out as the library
  // writes it, as a key, as a value and inside a list.
  void shouldWriteTextsAsTheJsonLibraryDoes_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("plain") << QByteArray("plain / text");
    QTest::newRow("quote and backslash") << QByteArray("a\"b\\c");
    QTest::newRow("short escapes") << QByteArray("\b\f\n\r\t");
    // The length is given because the text starts with a zero byte, where a plain literal would
    // end.
    QTest::newRow("other control characters") << QByteArray("\x00\x01\x1f\x7f", 4);
    QTest::newRow("two to four bytes") << QByteArray("é ب € 😀");
    QTest::newRow("edges of the code space") << QByteArray("\xc2\x80\xe0\xa0\x80\xef\xbf\xbf\xf4\x8f\xbf\xbf");
    // The literal is split because "b" is a hex digit and would otherwise be taken into the escape
    // before it.
    QTest::newRow("overlong, two bytes") << QByteArray("a\xc0\x80" "b");
    QTest::newRow("overlong, three bytes") << QByteArray("\xe0\x9f\xbf");
    QTest::newRow("overlong, four bytes") << QByteArray("\xf0\x8f\xbf\xbf");
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80");
    QTest::newRow("past the code space") << QByteArray("\xf4\x90\x80\x80");
    QTest::newRow("no such lead byte") << QByteArray("\xf5\x80\x80\x80");
    QTest::newRow("lone continuation") << QByteArray("\x80");
    QTest::newRow("cut short") << QByteArray("a\xe2\x82");
    QTest::newRow("not continued") << QByteArray("\xe2\x82\xc3" "z");
  }

  void shouldWriteTextsAsTheJsonLibraryDoes() {
    QFETCH(QByteArray, text);
    const std::string value = text.toStdString();
    SerializedJsonObject object;
    object.set(value, Json::array({value, 5, nullptr}));
    object.set("single", value);
    Json expected = Json::object();
    expected[value] = Json::array({value, 5, nullptr});
    expected["single"] = value;
    // The library is told to put the replacement character in place of malformed UTF-8; by default
    // it throws, and the malformed rows would have nothing to compare with. The -1 asks for one
    // line without spacing.
    QCOMPARE(QByteArray::fromStdString(object.text()),
             QByteArray::fromStdString(expected.dump(-1, ' ', false, Json::error_handler_t::replace)));
  }

  void shouldApplyChangesTogetherInTheOrderMade() {
    SettingsStore store(path_);
    QVERIFY(store.set(SettingsKey<QString>(QStringLiteral("gone")), QStringLiteral("1")));
    SettingsChanges changes;
    changes.set(SettingsKey<QString>(QStringLiteral("dropped by the clear")), QStringLiteral("x"));
    // Drops the change queued before it as well as the stored key "gone", so only what follows can
    // remain.
    changes.clearAll();
    changes.set(SettingsKey<bool>(QStringLiteral("kept")), true);
    changes.set(SettingsKey<QString>(QStringLiteral("removed again")), QStringLiteral("y"));
    changes.remove(SettingsKey<QString>(QStringLiteral("removed again")));
    changes.set(SettingsKey<QStringList>(QStringLiteral("list")), {QStringLiteral("a")});
    QVERIFY(store.apply(std::move(changes)));

    const QStringList expected{QStringLiteral("kept"), QStringLiteral("list")};
    QCOMPARE(store.keys(), expected);
    QCOMPARE(SettingsStore(path_).keys(), expected);
  }

  // Infinity has no JSON form, and it comes last, after a clear and a valid change. Applied one by
  // one, the changes would have removed "present" by then, so its survival shows that the batch is
  // refused as a whole.
  void shouldRefuseAllChangesWhenOneHasNoJsonForm() {
    SettingsStore store(path_);
    QVERIFY(store.set(SettingsKey<QString>(QStringLiteral("present")), QStringLiteral("1")));
    SettingsChanges changes;
    changes.clearAll();
    changes.set(SettingsKey<QString>(QStringLiteral("other")), QStringLiteral("2"));
    changes.set(SettingsKey<double>(QStringLiteral("ratio")), std::numeric_limits<double>::infinity());
    QVERIFY(!store.apply(std::move(changes)));

    QCOMPARE(store.keys(), QStringList{QStringLiteral("present")});
    QCOMPARE(SettingsStore(path_).keys(), QStringList{QStringLiteral("present")});
  }

  void shouldRefuseRealsWithoutAJsonForm_data() {
    QTest::addColumn<double>("value");
    QTest::newRow("nan") << std::nan("");
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
  }

  void shouldRefuseRealsWithoutAJsonForm() {
    QFETCH(double, value);
    SettingsStore store(path_);
    QVERIFY(!store.set(SettingsKey<double>(QStringLiteral("ratio")), value));
    // A refused value must not stay in memory either, unlike one whose file cannot be written.
    QVERIFY(!store.contains(SettingsKey<QString>(QStringLiteral("ratio"))));
  }

  void shouldKeepTheFilePrivateWhateverTheUmask() {
    // With umask 0 nothing is taken away from the mode a file is created with, so 0600 can only
    // come from the store itself.
    const mode_t previous = ::umask(0);
    // A failed check returns early; the guard puts the umask back even then.
    const auto restore = qScopeGuard([previous] { ::umask(previous); });
    // A world-readable scratch file left by someone else must not be reused.
    const QString scratch = AtomicFileWriter(path_).temporaryPath();
    writeFile(scratch, "stale");
    // A store that wrote into this file as it stands would leave the settings with mode 0644.
    QCOMPARE(::chmod(QFile::encodeName(scratch).constData(), 0644), 0);

    SettingsStore store(path_);
    QVERIFY(store.set(SettingsKey<QString>(QStringLiteral("token")), kSecret));
    QCOMPARE(permissionsOf(path_), mode_t(0600));
    QVERIFY(!QFile::exists(scratch));
    QVERIFY(store.set(SettingsKey<QString>(QStringLiteral("token")), QString()));
    QCOMPARE(permissionsOf(path_), mode_t(0600));
  }

  void shouldSetAsideAFileThatIsNotAJsonObject_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("garbage") << QByteArray("not json " + kSecret.toUtf8());
    QTest::newRow("cut short") << QByteArray("{\"flutter.token\":\"" + kSecret.toUtf8());
    QTest::newRow("array") << QByteArray(R"(["flutter.token"])");
    QTest::newRow("text") << QByteArray("\"" + kSecret.toUtf8() + "\"");
    // An empty file is treated as damaged, not as a new store.
    QTest::newRow("empty") << QByteArray();
  }

  void shouldSetAsideAFileThatIsNotAJsonObject() {
    QFETCH(QByteArray, content);
    writeFile(path_, content);
    // The lookahead rejects a warning that quotes the secret. Such a message would not match, and
    // the rule from init() would fail the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^⚠️(?!.*%1)").arg(kSecret)));

    SettingsStore store(path_);
    QVERIFY(store.keys().isEmpty());
    QVERIFY(store.set(SettingsKey<bool>(QStringLiteral("fresh")), true));

    // Looked up after the store has written again: the old bytes must survive that under their new
    // name.
    const QStringList aside = QDir(folder_.path()).entryList({QStringLiteral("*.corrupt-*")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QVERIFY(aside.first().startsWith(QString::fromLatin1(SettingsStore::kFileName) + QStringLiteral(".corrupt-")));
    QFile setAside(folder_.filePath(aside.first()));
    QVERIFY(setAside.open(QIODevice::ReadOnly));
    QCOMPARE(setAside.readAll(), content);
    QCOMPARE(SettingsStore(path_).keys(), QStringList{QStringLiteral("fresh")});
  }

  void shouldAnswerFalseButKeepTheValueWhenTheFileCannotBeWritten() {
    // The folder in this path does not exist, so the write fails, yet the value can still be read
    // from the store's memory.
    SettingsStore store(folder_.filePath(QStringLiteral("missing folder/settings.json")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^⚠️(?!.*%1)").arg(kSecret)));
    QVERIFY(!store.set(SettingsKey<QString>(QStringLiteral("token")), kSecret));
    QCOMPARE(store.get(SettingsKey<QString>(QStringLiteral("token"))), kSecret);
  }

  // Each row kills the writer a few times at one kind of moment: right after a file
  // event in the folder (the kill lands while the write goes on), or after a delay.
  void shouldNeverLeaveABrokenFileWhenKilledMidWrite_data() {
    addKillMomentRows();
  }

  void shouldNeverLeaveABrokenFileWhenKilledMidWrite() {
    QFETCH(uint, event);
    QFETCH(int, delayMs);
    FolderEvents events(folder_.path());
    QVERIFY(events.isValid());
    // Three kills follow on the same file, so each writer has to go on from what the last one left
    // behind.
    qint64 storedBefore = 0;
    for (int kill = 0; kill < 3; ++kill) {
      // The final argument runs the writer under umask 0, without which the umask alone could make
      // the files private.
      const MidWriteKill run =
          killMidWrite(events, build_paths::settingsStoreWriter(), {path_}, event, delayMs, true);
      QVERIFY2(run.error.isEmpty(), qPrintable(run.error));
      const qint64 acknowledged = run.acknowledged;
      QVERIFY2(acknowledged > storedBefore, "the writer did not continue from the stored round");
      // Goes through every file in the folder, so a scratch file left by the kill must be private
      // too.
      for (const QString& name : QDir(folder_.path()).entryList(QDir::Files)) {
        QCOMPARE(permissionsOf(folder_.filePath(name)), mode_t(0600));
      }
      // Parsed before a store opens it, because a store would move a broken file aside and then
      // look merely empty.
      const std::optional<Json> file = parseFile(path_);
      QVERIFY2(file && file->is_object(), "the file does not parse");
      const SettingsStore reopened(path_);
      // A missing key gives an empty list, which roundOf() rejects like a torn one.
      const std::optional<qint64> stored =
          round_items::roundOf(reopened.get(round_items::kKey).value_or(QStringList()));
      QVERIFY2(stored, "the file holds a torn round");
      // Every acknowledged round is in the file; at most the one in flight went further.
      QVERIFY(*stored == acknowledged || *stored == acknowledged + 1);
      // The next writer must get past this: with 41 acknowledged and 42 stored, its last number
      // has to be above 42.
      storedBefore = *stored;
    }
  }

  void shouldKeepTheDefaultFileInTheApplicationSupportFolder() {
    // Points the per-user data folder into this test's own folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder_.path()));
    // The two names and the variable above are set before instance() is called, since the expected
    // path is made of all three.
    QCoreApplication::setOrganizationName(QStringLiteral("Corvain Solutions"));
    QCoreApplication::setApplicationName(QStringLiteral("Zelvano Zoduza Desktop Pro"));

    QVERIFY(SettingsStore::instance().set(SettingsKey<bool>(QStringLiteral("probe")), true));
    const SettingsStore reopened(
        folder_.filePath(QStringLiteral("Corvain Solutions/Zelvano Zoduza Desktop Pro/shared_preferences.json")));
    QCOMPARE(reopened.get(SettingsKey<bool>(QStringLiteral("probe"))), true);
  }

 private:
  QTemporaryDir folder_;
  QString path_;
};

ZZ_TEST_GUILESS_MAIN(settings_store_test, SettingsStoreTest)

#include "settings_store_test.moc"
