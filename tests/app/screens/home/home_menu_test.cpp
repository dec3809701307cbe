/*
 * Checks what the home menu makes of an account's data: the pages listed, the stored values that
 * grant one, the section markers and the avatar letter. Most tests are tables, each row run
 * through the test method of the same name. Permission texts pass through StaffPermissions::parse,
 * and one it cannot read is replaced by an empty object before access is asked. The last test
 * compares the keys used by the menu and the dashboard with the translation files in the source
 * tree.
 */
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "build_paths.h"
#include "screens/dashboard/quick_actions.h"
#include "screens/home/home_menu.h"
#include "screens/home/sidebar_sections.h"
#include "screens/home/sidebar_user.h"
#include "services/session/staff_permissions.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// Keeps the menu's order, so comparing the lists checks the sequence of pages as well as which
// ones are there.
QList<int> idsOf(const std::vector<MenuEntry>& menu) {
  QList<int> ids;
  for (const MenuEntry& entry : menu) {
    ids << entry.id;
  }
  return ids;
}

// Always a staff account, since an owner would be let in whatever the text says. A text that
// cannot be read becomes an empty map and so grants nothing.
StaffPermissions staff(const QString& storedText) {
  const auto map = StaffPermissions::parse(storedText);
  return StaffPermissions(QStringLiteral("staff"), map ? map.value() : Json::object());
}

}  // namespace

class HomeMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldListThePagesTheAccountMayOpen_data() {
    QTest::addColumn<QString>("accountType");
    QTest::addColumn<QString>("permissions");
    QTest::addColumn<bool>("tillManager");
    QTest::addColumn<QList<int>>("ids");
    // The full menu in its order; owner and admin get it with no permissions stored and without
    // managing the till.
    const QList<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("owner") << "owner" << "" << false << all;
    QTest::newRow("admin") << "admin" << "" << false << all;
    // Page 9 needs no permission: it is in the expected list of every row.
    QTest::newRow("staff without permissions") << "staff" << "" << false << QList<int>{9};
    QTest::newRow("staff managing the till") << "staff" << "" << true << QList<int>{8, 9};
    // The account type is compared with its case: "Owner" is not "owner" and gets what staff
    // without permissions get.
    QTest::newRow("an unknown account type is staff") << "Owner" << "" << false << QList<int>{9};
    QTest::newRow("staff with every page")
        << "staff"
        << R"({"Dashboard":true,"Add Customer":true,"Search Customer":true,"Repairing":true,"POS":true,"Stock Control":true})"
        << false << QList<int>{0, 1, 2, 3, 4, 5, 9};
    QTest::newRow("staff with the till only") << "staff" << R"({"POS":true})" << false << QList<int>{4, 9};
    // The till flag counts apart from the permissions: the list is unreadable, yet 8 is still
    // there.
    QTest::newRow("an unreadable list grants nothing") << "staff" << "[]" << true << QList<int>{8, 9};
  }
  void shouldListThePagesTheAccountMayOpen() {
    QFETCH(QString, accountType);
    QFETCH(QString, permissions);
    QFETCH(bool, tillManager);
    QFETCH(QList<int>, ids);
    const auto map = StaffPermissions::parse(permissions);
    const StaffPermissions access(accountType, map ? map.value() : Json::object());
    QCOMPARE(idsOf(HomeMenu::build(access, tillManager)), ids);
  }

  // The same value table decides the menu and the dashboard's cards.
  void shouldGrantAPageOnlyForAValueThatSaysSo_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("granted");
    QTest::newRow("true") << "true" << true;
    // Text counts only when it spells true, in capitals or not. The number 1 grants the page while
    // the text "1" does not.
    QTest::newRow("TRUE as text") << R"("TRUE")" << true;
    QTest::newRow("true as text") << R"("true")" << true;
    QTest::newRow("one") << "1" << true;
    QTest::newRow("one as a real") << "1.0" << true;
    QTest::newRow("false") << "false" << false;
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("one as text") << R"("1")" << false;
    QTest::newRow("yes") << R"("yes")" << false;
    QTest::newRow("null") << "null" << false;
    QTest::newRow("two") << "2" << false;
    QTest::newRow("an object") << R"({"on":true})" << false;
  }
  void shouldGrantAPageOnlyForAValueThatSaysSo() {
    QFETCH(QString, value);
    QFETCH(bool, granted);
    // The value is put into the JSON as it stands, so quotes in a row matter: 1 gives {"POS":1}, a
    // number, and "1" in quotes gives a text.
    const StaffPermissions access = staff(QStringLiteral(R"({"POS":%1})").arg(value));
    QCOMPARE(access.hasAccess("POS"), granted);
    // positionOf is negative for a page that is not in the menu. Page 4 is the one POS opens, so
    // the menu has to agree with hasAccess.
    QCOMPARE(HomeMenu::positionOf(HomeMenu::build(access, false), 4) >= 0, granted);
    // Granting one page must not open another that the map does not mention.
    QVERIFY(!access.hasAccess("Dashboard"));
  }

  void shouldReadEachShapeOfTheStoredPermissions_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("grantsTill");
    QTest::newRow("bare map") << R"({"POS":true})" << true << true;
    QTest::newRow("under permissions") << R"({"permissions":{"POS":true}})" << true << true;
    // The permissions key wins even when it is null: the text is readable, but the POS beside it
    // is ignored and nothing is granted.
    QTest::newRow("null permissions") << R"({"permissions":null,"POS":true})" << true << false;
    QTest::newRow("staff record") << R"({"name":"A","subscription":{"permissions":{"POS":true}}})" << true << true;
    // Here the subscription is itself JSON written as a text, so it has to be parsed a second time
    // to reach the permissions.
    QTest::newRow("staff record with its subscription as text")
        << "{\"subscription\":\"{\\\"permissions\\\":{\\\"POS\\\":true}}\"}" << true << true;
    QTest::newRow("a list") << "[]" << false << false;
    QTest::newRow("not JSON") << "POS=true" << false << false;
    QTest::newRow("permissions that are text") << R"({"permissions":"POS"})" << false << false;
    // The inner text is valid JSON but a list, so the whole record counts as unreadable.
    QTest::newRow("a subscription that is no object") << R"({"subscription":"[1]"})" << false << false;
  }
  void shouldReadEachShapeOfTheStoredPermissions() {
    QFETCH(QString, stored);
    QFETCH(bool, readable);
    QFETCH(bool, grantsTill);
    const auto map = StaffPermissions::parse(stored);
    QCOMPARE(map.ok(), readable);
    // Asked for unreadable rows too: they must end in no access, not in an error.
    QCOMPARE(staff(stored).hasAccess("POS"), grantsTill);
  }

  void shouldPutASectionMarkerBeforeEachNewSection_data() {
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QStringList>("markers");
    QTest::newRow("one of each") << QList<int>{0, 4, 9}
                                 << QStringList{"nav_section_main", "nav_section_operations", "nav_section_tools"};
    QTest::newRow("tools alone") << QList<int>{9} << QStringList{"nav_section_tools"};
    QTest::newRow("everything") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}
                                << QStringList{"nav_section_main", "nav_section_operations", "nav_section_management",
                                               "nav_section_tools"};
    // A menu need not begin with the main section; the first marker is then that of whichever
    // section comes first.
    QTest::newRow("the till audit then tools") << QList<int>{8, 9}
                                               << QStringList{"nav_section_management", "nav_section_tools"};
  }
  void shouldPutASectionMarkerBeforeEachNewSection() {
    QFETCH(QList<int>, ids);
    QFETCH(QStringList, markers);
    std::vector<MenuEntry> menu;
    for (const int id : ids) {
      // The id serves as an index, which holds only while all() lists the entries by id from 0
      // without a gap.
      menu.push_back(HomeMenu::all()[static_cast<std::size_t>(id)]);
    }
    QStringList found;
    int firsts = 0;
    for (const SidebarSections::Row& row : SidebarSections::rows(menu)) {
      // Rows for the pages themselves carry no marker and are passed over.
      if (row.marker) {
        found << QString::fromLatin1(row.marker);
        firsts += row.firstMarker ? 1 : 0;
      }
    }
    QCOMPARE(found, markers);
    // However many sections there are, one marker alone may be flagged as the first.
    QCOMPARE(firsts, 1);
  }

  void shouldTakeTheAvatarLetterFromTheRole_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("letter");
    QTest::newRow("english") << "Owner" << "O";
    QTest::newRow("lower case") << "staff" << "S";
    // An empty role still gets a letter, O.
    QTest::newRow("nothing") << "" << "O";
    QTest::newRow("arabic") << "المالك" << "ا";
    // The accent is a code point of its own after the e. Taking one character would drop it, so
    // the letter is the e with its mark, raised to a capital.
    QTest::newRow("a letter with its mark") << "e\u0301tat" << "E\u0301";
  }
  void shouldTakeTheAvatarLetterFromTheRole() {
    QFETCH(QString, role);
    QFETCH(QString, letter);
    QCOMPARE(SidebarUser::avatarLetter(role), letter);
  }

  // The sidebar and the dashboard look these keys up at run time.
  void shouldFindEveryTitleInEveryLanguage() {
    QStringList keys;
    for (const MenuEntry& entry : HomeMenu::all()) {
      keys << QString::fromLatin1(entry.title) << QString::fromLatin1(SidebarSections::sectionOf(entry.id));
    }
    // An owner is used because the cards depend on permissions, and the texts of all eight have to
    // be checked.
    for (const QuickAction& action : QuickActions::visible(StaffPermissions(QStringLiteral("owner"), {}))) {
      keys << QString::fromLatin1(action.title) << QString::fromLatin1(action.subtitle);
    }
    // Guards the loop above: if cards went missing, their keys would go unchecked and the test
    // would pass with less to look at.
    QCOMPARE(QuickActions::visible(StaffPermissions(QStringLiteral("owner"), {})).size(), std::size_t{8});
    for (const char* language : {"en", "es", "ar", "fr", "pt", "ur", "tr", "hi"}) {
      QFile file((build_paths::sourceAssetsDir() + QStringLiteral("/translations/%1.json")).arg(QLatin1String(language)));
      QVERIFY(file.open(QIODevice::ReadOnly));
      // A file that does not parse gives an empty object, so the first key looked up in it fails.
      const QJsonObject texts = QJsonDocument::fromJson(file.readAll()).object();
      for (const QString& key : keys) {
        // A missing key gives an undefined value, which is not a string. The message names the
        // language and the key.
        QVERIFY2(texts.value(key).isString(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(language), key)));
      }
    }
  }
};

ZZ_TEST_GUILESS_MAIN(home_menu_test, HomeMenuTest)
#include "home_menu_test.moc"
