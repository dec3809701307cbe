/*
 * Writes session keys into the settings and, where rules matter, a bootstrap into a till database,
 * then loads a PosSession and compares what it answers. Both have to be stored before load runs,
 * since the session is built from them. load is a coroutine; QCoro::waitFor turns the event loop
 * until it has finished, so the tests read as plain sequences. Expected rules are given as
 * differences from a staff member's defaults, so a row names just what its input changes. Settings
 * are global to the process, and init resets state before each test and each data row.
 */
#include <memory>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <nlohmann/json.hpp>

#include <qcoro/qcorotask.h>

#include "db/database_helper.h"
#include "db/pos_local_store.h"
#include "json_qtest.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "services/http/api_service.h"
#include "services/pos/pos_session.h"
#include "test_harness.h"
#include "test_entries.h"

using Settings = QMap<QString, QString>;
using Json = nlohmann::ordered_json;

namespace {

// Sets the given keys and leaves others as they are. A failed QVERIFY normally returns from this
// helper alone, so the calling test would go on with part of the settings stored.
void store(const Settings& settings) {
  for (auto [key, value] : settings.asKeyValueRange()) {
    QVERIFY(SettingsStore::instance().set(SettingsKey<QString>{key}, value));
  }
}

// A staff member signed in at terminal T-9 of shop-1.
const Settings kStaffKim{{"user_id", "shop-1"}, {"device_id", "T-9"}, {"uid", "kim"},
                         {"account_type", "staff"}, {"actor_name", "Kim"}};

// Every rule a session answers, by its getter's name.
Json rulesOf(const PosSession& session) {
  // Made an array at once, so a session without notes gives [] and not null. The notes are
  // doubles, yet equal the whole numbers in the expectations, as JSON numbers compare by value.
  Json denominations = Json::array();
  for (const double note : session.denominations()) {
    denominations.push_back(note);
  }
  // No limit becomes JSON null, which keeps it apart from a limit of 0.
  const std::optional<double> maxCashOut = session.maxCashOut();
  return {{"isOwner", session.isOwner()},
          {"isManager", session.isManager()},
          {"maxDiscountPct", session.maxDiscountPct()},
          {"maxCashOut", maxCashOut ? Json(*maxCashOut) : Json()},
          {"canCashOut", session.canCashOut()},
          {"canViewXReport", session.canViewXReport()},
          {"blindClose", session.blindClose()},
          {"denominations", denominations},
          {"varianceNoteThreshold", session.varianceNoteThreshold()},
          {"varianceNoteMinLength", session.varianceNoteMinLength()}};
}

// The rules of a staff member the cache knows nothing about, with `changes` over them.
Json staffRulesWith(const Json& changes) {
  // ordered_json compares members in their order too, so these keys have to stand in the order in
  // which rulesOf writes them. A rule added there needs its place here.
  Json rules = {{"isOwner", false},      {"isManager", false},    {"maxDiscountPct", 10},
                {"maxCashOut", 2000},    {"canCashOut", true},    {"canViewXReport", false},
                {"blindClose", true},    {"denominations", {5000, 1000, 500, 100, 50, 20, 10}},
                {"varianceNoteThreshold", 0}, {"varianceNoteMinLength", 15}};
  // Replaces a value where it stands, which keeps the order. A misspelt key in `changes` would be
  // appended instead and make the comparison fail.
  rules.update(changes);
  return rules;
}

// A bootstrap whose staff list holds Kim with `policy` and someone else, and `settings`.
Json bootstrapWith(const Json& policy, const Json& settings = Json::object()) {
  // Kim comes second and Lee has a limit of 50, so a session that took the first staff entry, or
  // the wrong one, would show 50 as its discount limit.
  return {{"staff", {{{"staff_id", "lee"}, {"name", "Lee"}, {"policy", {{"max_discount_pct", 50}}}},
                     {{"staff_id", "kim"}, {"name", "Kim"}, {"role", "staff"}, {"policy", policy}}}},
          {"settings", settings}};
}

}  // namespace

// Who works at this till, read from the session keys: the actor falls back to the
// shop, the role to owner, the name through its fallbacks, and a session without shop,
// actor or terminal is none. Under which rules, from the staff policy and shop settings
// the local store cached: the policy over its defaults, the owner above it.
class PosSessionTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each data row as well, so a row finds neither the settings nor the cached
  // bootstrap of the row before it.
  void init() {
    TestHarness::resetGlobalState();
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    database_ = std::make_unique<DatabaseHelper>(folder_->filePath(QStringLiteral("till.db")));
  }
  void cleanup() {
    // The helper goes before the folder that holds its file, so that no open database stands in
    // the way of deleting the folder.
    database_.reset();
    folder_.reset();
  }

  void shouldReadTheSessionKeys_data() {
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QStringList>("expected");  // actor id, actor name, account type, terminal, counter
    const Settings signedIn{{"user_id", "shop-1"}, {"device_id", "T-9"}};
    // The name stays empty here: with no uid set, the shop's id becomes the actor id but not the
    // name. "(none)" stands for an absent counter name.
    QTest::newRow("no uid: the shop acts") << signedIn << true << QStringList{"shop-1", "", "owner", "T-9", "(none)"};
    Settings staff = signedIn;
    // Name and counter are expected trimmed and the account type in lower case, so "Admin" is read
    // back as "admin".
    staff.insert({{"uid", "kim"}, {"account_type", "Admin"}, {"actor_name", "  Kim  "}, {"counter_name", " Front "}});
    QTest::newRow("a named actor at a counter") << staff << true << QStringList{"kim", "Kim", "admin", "T-9", "Front"};
    Settings email = signedIn;
    // Blanks count as no value: the name gives way to the trimmed e-mail, and the counter is
    // absent rather than an empty text.
    email.insert({{"uid", "u7"}, {"actor_name", "  "}, {"shop_email", " shop@optics.test "}, {"counter_name", "   "}});
    QTest::newRow("the e-mail for a blank name") << email << true << QStringList{"u7", "shop@optics.test", "owner", "T-9", "(none)"};
    Settings bare = signedIn;
    bare.insert("uid", "u8");
    QTest::newRow("the uid for no name at all") << bare << true << QStringList{"u8", "u8", "owner", "T-9", "(none)"};
    // The empty list is a filler; without a session the test compares nothing but `loaded`.
    QTest::newRow("no shop") << Settings{{"uid", "kim"}, {"device_id", "T-9"}} << false << QStringList{};
  }

  void shouldReadTheSessionKeys() {
    QFETCH(Settings, settings);
    QFETCH(bool, loaded);
    QFETCH(QStringList, expected);
    store(settings);
    ApiService api;
    const std::optional<PosSession> session = QCoro::waitFor(PosSession::load(api));
    QCOMPARE(session.has_value(), loaded);
    // The optional may be read only when it holds a session, which the row without a shop does not
    // give.
    if (session) {
      QCOMPARE(QStringList({session->actorId, session->actorName, session->accountType, session->terminalId,
                            session->counterName.value_or(QStringLiteral("(none)"))}),
               expected);
      QCOMPARE(session->userId, settings.value(QStringLiteral("user_id")));
    }
  }

  void shouldApplyTheCachedPolicyAndSettings_data() {
    QTest::addColumn<Json>("bootstrap");
    QTest::addColumn<Json>("changes");  // the rules that differ from a staff member's defaults
    // The staff list has Lee but not Kim, so the signed-in actor finds no policy of their own.
    QTest::newRow("no cached entry: the defaults") << Json{{"staff", {{{"staff_id", "lee"}, {"name", "Lee"}}}}}
                                                   << Json::object();
    QTest::newRow("nothing cached: the defaults") << Json::object() << Json::object();
    QTest::newRow("own limits") << bootstrapWith({{"max_discount_pct", 25}, {"max_cash_out_amount", 750.5}})
                                << Json{{"maxDiscountPct", 25}, {"maxCashOut", 750.5}};
    // Null is not the same as absent here: an absent limit leaves the default of 2000, a null one
    // lifts it. For the discount, in the next row, null means the default of 10.
    QTest::newRow("a null cash-out limit is none") << bootstrapWith({{"max_cash_out_amount", nullptr}})
                                                   << Json{{"maxCashOut", nullptr}};
    QTest::newRow("a null discount limit is 10") << bootstrapWith({{"max_discount_pct", nullptr}}) << Json::object();
    // Blind close is decided in steps: the policy's own value, then the shop's
    // blind_close_default, then on. This row stops at the second step, the next one at the third,
    // and the one after it at the first, where the text "0" counts as off.
    QTest::newRow("null blind close: the shop's default")
        << bootstrapWith({{"blind_close", nullptr}}, {{"blind_close_default", false}}) << Json{{"blindClose", false}};
    QTest::newRow("null blind close without a shop default") << bootstrapWith({{"blind_close", nullptr}})
                                                             << Json::object();
    QTest::newRow("own blind close over the shop's")
        << bootstrapWith({{"blind_close", "0"}}, {{"blind_close_default", true}}) << Json{{"blindClose", false}};
    // Of the texts, "true" and, further down, "1" switch a flag on. The match is exact, so "yes"
    // and "True" switch off a right that is on by default.
    QTest::newRow("cash-out allowed by \"true\"") << bootstrapWith({{"can_cash_out", "true"}}) << Json::object();
    QTest::newRow("cash-out refused by \"yes\"") << bootstrapWith({{"can_cash_out", "yes"}})
                                                  << Json{{"canCashOut", false}};
    QTest::newRow("cash-out refused by \"True\"") << bootstrapWith({{"can_cash_out", "True"}})
                                                   << Json{{"canCashOut", false}};
    QTest::newRow("null cash-out right is on") << bootstrapWith({{"can_cash_out", nullptr}}) << Json::object();
    QTest::newRow("an approver who sees X reports")
        << bootstrapWith({{"is_approver", true}, {"can_view_x_report", "1"}})
        << Json{{"isManager", true}, {"canViewXReport", true}};
    // The approver and X report flags are off by default too, so they do not appear among the
    // changes; blind close does, as its 0 turns off a default that is on.
    QTest::newRow("flags of 2 and \"on\" are off")
        << bootstrapWith({{"is_approver", 2}, {"can_view_x_report", "on"}, {"blind_close", 0}})
        << Json{{"blindClose", false}};
    // A value that cannot be read as a number gives the default of 2000 for the cash-out limit,
    // unlike null, which would mean no limit.
    QTest::newRow("numbers that are not numbers: the defaults")
        << bootstrapWith({{"max_discount_pct", "abc"}, {"max_cash_out_amount", Json::array({1})}}) << Json::object();
    // The note that is no number is dropped and the others keep their order. The minimum length is
    // cut to a whole number, 7.9 to 7 and not 8, while the threshold keeps its fraction.
    QTest::newRow("the shop's note rule and notes")
        << bootstrapWith(Json::object(), {{"denominations", {2000, "x", 500}},
                                          {"variance_note_threshold", 250.5},
                                          {"variance_note_min_len", 7.9}})
        << Json{{"denominations", {2000, 500}}, {"varianceNoteThreshold", 250.5}, {"varianceNoteMinLength", 7}};
    QTest::newRow("settings of the wrong type: the defaults")
        << bootstrapWith(Json::object(), {{"denominations", "5000"}, {"variance_note_min_len", "long"},
                                          {"variance_note_threshold", {{"amount", 5}}}})
        << Json::object();
    // The shop's settings are read apart from the policy, so the 20 still counts although the
    // policy is unusable.
    QTest::newRow("a policy that is not a map: the defaults")
        << bootstrapWith("generous", {{"variance_note_min_len", 20}}) << Json{{"varianceNoteMinLength", 20}};
  }
  void shouldApplyTheCachedPolicyAndSettings() {
    QFETCH(Json, bootstrap);
    QFETCH(Json, changes);
    store(kStaffKim);
    PosLocalStore local(*database_);
    // Cached under the user_id of kStaffKim, and with a staff_id equal to its uid; if either
    // differed, the session would find no policy and each row would see defaults.
    QVERIFY(local.cacheBootstrap(QStringLiteral("shop-1"), bootstrap));
    ApiService api;
    const std::optional<PosSession> session = QCoro::waitFor(PosSession::load(api, local));
    QVERIFY(session.has_value());
    QCOMPARE(rulesOf(*session), staffRulesWith(changes));
  }

  void shouldLeaveTheOwnerAboveThePolicy() {
    Settings owner = kStaffKim;
    // Without an account type the role falls back to owner, so this is still Kim, with the policy
    // cached for Kim, but acting as the owner.
    owner.remove(QStringLiteral("account_type"));
    store(owner);
    PosLocalStore local(*database_);
    // Each value would restrict a staff member: 5 percent, no cash-out, at most 10, blind close on
    // in both places. None of them may reach the owner's rules.
    QVERIFY(local.cacheBootstrap(
        QStringLiteral("shop-1"),
        bootstrapWith({{"max_discount_pct", 5}, {"can_cash_out", 0}, {"max_cash_out_amount", 10}, {"blind_close", 1}},
                      {{"blind_close_default", true}})));
    ApiService api;
    const std::optional<PosSession> session = QCoro::waitFor(PosSession::load(api, local));
    QVERIFY(session.has_value());
    // canCashOut is not listed because a staff member's default is on already; the policy's 0
    // would have made it false. The note rules and denominations stay as for staff.
    QCOMPARE(rulesOf(*session), staffRulesWith({{"isOwner", true},
                                                {"isManager", true},
                                                {"maxDiscountPct", 100},
                                                {"maxCashOut", nullptr},
                                                {"canViewXReport", true},
                                                {"blindClose", false}}));
  }

  void shouldKeepThePolicysNullsAndOwnKeysInOrder() {
    store(kStaffKim);
    PosLocalStore local(*database_);
    QVERIFY(local.cacheBootstrap(QStringLiteral("shop-1"),
                                 bootstrapWith({{"extra_rule", 5}, {"max_cash_out_amount", nullptr}},
                                               {{"denominations", {100}}})));
    ApiService api;
    const std::optional<PosSession> session = QCoro::waitFor(PosSession::load(api, local));
    QVERIFY(session.has_value());
    // Compared as text, so order and nulls count. The defaults keep their places, the cached null
    // replaces 2000 where it stood, and extra_rule comes last although the bootstrap names it
    // first.
    QCOMPARE(QString::fromStdString(session->policy.dump()),
             QStringLiteral(R"({"max_discount_pct":10,"max_discount_amount":null,"can_cash_out":1,)"
                            R"("max_cash_out_amount":null,"can_view_x_report":0,"can_close_shift":1,)"
                            R"("blind_close":1,"is_approver":0,"extra_rule":5})"));
    // The parentheses keep the preprocessor from splitting the macro's arguments at a comma
    // between the braces.
    QCOMPARE(session->settings, (Json{{"denominations", {100}}}));
  }

  // A cached policy that does not decode fails the read after the settings: the policy is
  // the defaults, the settings stay as read.
  void shouldFallBackToTheDefaultsWhenTheCacheFails() {
    store(kStaffKim);
    PosLocalStore local(*database_);
    QVERIFY(local.cacheBootstrap(QStringLiteral("shop-1"),
                                 bootstrapWith({{"max_discount_pct", 40}}, {{"variance_note_min_len", 9}})));
    const DbResult<SqliteDatabase*> database = database_->database();
    QVERIFY(database);
    // Written straight into the table, since cacheBootstrap takes a parsed value and the test
    // needs text that does not parse.
    QVERIFY(database.value()->exec("UPDATE local_staff SET policy_json = '{not json' WHERE staff_id = 'kim'"));
    ApiService api;
    const std::optional<PosSession> session = QCoro::waitFor(PosSession::load(api, local));
    QVERIFY(session.has_value());
    // The cached 40 must not show through in part: the whole policy is the default one, while the
    // minimum length of 9 from the settings remains.
    QCOMPARE(session->policy, PosSession::defaultPolicy());
    QCOMPARE(rulesOf(*session), staffRulesWith({{"varianceNoteMinLength", 9}}));
  }

  // Upper and lower case do not matter. Admin and owner both act as "owner"; another type, such as
  // "manager", gets the lesser role instead of an error.
  void shouldSayWhoActsAndWhere_data() {
    QTest::addColumn<QString>("accountType");
    QTest::addColumn<QString>("role");
    QTest::newRow("an admin is an owner") << "Admin" << "owner";
    QTest::newRow("an owner") << "OWNER" << "owner";
    QTest::newRow("staff") << "staff" << "staff";
    QTest::newRow("anything else is staff") << "manager" << "staff";
  }
  void shouldSayWhoActsAndWhere() {
    QFETCH(QString, accountType);
    QFETCH(QString, role);
    Settings settings = kStaffKim;
    settings.insert(QStringLiteral("account_type"), accountType);
    store(settings);
    ApiService api;
    // The temporary store lives until the whole expression ends, that is until waitFor has
    // returned, so the coroutine can use it while it runs.
    const std::optional<PosSession> session = QCoro::waitFor(PosSession::load(api, PosLocalStore(*database_)));
    QVERIFY(session.has_value());
    // The dumped text fixes the names and the order of the members as well as their values.
    QCOMPARE(QString::fromStdString(session->attribution().dump()),
             QStringLiteral(R"({"actor_id":"kim","actor_name":"Kim","actor_role":"%1","terminal_id":"T-9"})").arg(role));
  }

  // Stores the shop alone, so load has to come up with a terminal id itself. It has to keep that
  // id in the settings even though the backend cannot be reached, and the session has to carry the
  // same one.
  void shouldRegisterAMissingTerminalAndLoadWithoutTheBackend() {
    QVERIFY(SettingsStore::instance().set(keys::shopId, QStringLiteral("shop-1")));
    ApiService api;
    const std::optional<PosSession> session = QCoro::waitFor(PosSession::load(api));
    QVERIFY(session.has_value());
    QVERIFY(!session->terminalId.isEmpty());
    QCOMPARE(SettingsStore::instance().get(keys::deviceId), std::optional(session->terminalId));
    // Nothing was cached for this shop, so the policy is the default one.
    QCOMPARE(session->policy, PosSession::defaultPolicy());
  }

 private:
  // Declared before database_ and so destroyed after it, the same order as in cleanup.
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<DatabaseHelper> database_;
};

ZZ_TEST_ENTRY(pos_session_test) {
  // A named object, made first and destroyed last, so it is there for as long as the application
  // and the tests run.
  const PrivateUserFolders userFolders;
  // Nothing answers here: the terminal's registration fails at once.
  qputenv("ZZ_API_BASE_URL", "http://127.0.0.1:9");
  // Created after the address is set, so that the tests and the services they make find it in the
  // environment. waitFor needs the application for its event loop.
  QCoreApplication app(argc, argv);
  PosSessionTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "pos_session_test.moc"
