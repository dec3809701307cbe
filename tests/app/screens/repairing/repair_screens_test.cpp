/*
 * Drives the repair form's pages through real key presses and mouse clicks, then checks both what
 * the widgets show and which requests the backend received. Each test opens a page inside a
 * Navigator kept in window_, built from services that use the signed-in owner's API and a receipt
 * function that records each job in receipts_. Owner and currency provider are shared by the whole
 * run, while the backend state, language, receipts and window are renewed around each test. Saving
 * runs asynchronously, so tests wait with QTRY macros for a receipt, message or signal before they
 * count requests.
 */
#include <memory>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "application_look.h"
#include "build_paths.h"
#include "core/navigator.h"
#include "json_qtest.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "private_user_folders.h"
#include "screens/repairing/form/repair_customer_card.h"
#include "screens/repairing/form/repair_fields.h"
#include "screens/repairing/form/repair_payment_card.h"
#include "screens/repairing/form/repairing_customer_form.h"
#include "screens/repairing/pages/add_repairing_customer_screen.h"
#include "screens/repairing/pages/edit_repairing_customer_screen.h"
#include "screens/repairing/pages/recent_entries_box.h"
#include "screens/repairing/pages/repair_page_frame.h"
#include "screens/repairing/pages/repair_stat_tile.h"
#include "screens/repairing/pages/repairing_stats_panel.h"
#include "screens/repairing/repair_form_model.h"
#include "screens/state/currency_provider.h"
#include "screenshot.h"
#include "../scroll_areas_at_rest.h"
#include "services/http/api_service.h"
#include "services/outbox/offline_queue.h"
#include "services/settings/currency_service.h"
#include "services/sync/sync_service.h"
#include "signed_in_owner.h"
#include "ui/decorated_field.h"
#include "ui/fit_label.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "test_entries.h"

using Json = nlohmann::ordered_json;

namespace {


// Labels may carry invisible left-to-right marks, which would make a comparison with a plain
// literal fail although the text looks the same.
QString shown(const QString& label) { return l10n::withoutLeftToRightMarks(label); }

QLineEdit* line(DecoratedField* field) { return RepairFields::line(field); }

}  // namespace

// The repair form and its pages on screen against the local backend: a new job taken
// as the staff would (online, offline, with a failed claim, refused, clicked twice), an
// edit that closes its page, the page's arrangement by window width, today's figures,
// and the pages photographed in English and Arabic.
class RepairScreensTest : public QObject {
  Q_OBJECT

 private slots:
  // The currency provider is built from the owner's API, so the owner has to exist first.
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    owner_ = std::make_unique<SignedInOwner>();
    currency_ = std::make_unique<CurrencyProvider>(CurrencyService(*owner_->api));
  }

  // Tests inject backend rules, switch the network off and load Arabic, so each one starts from a
  // reset owner, English texts and no receipts.
  void init() {
    owner_->reset();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    receipts_.clear();
  }

  // Destroys the page while the owner is still alive, so that the next reset does not happen under
  // a page left open by the previous test.
  void cleanup() { window_.reset(); }

  // Released in the reverse order of initTestCase, because the currency provider was built from
  // the owner's API.
  void cleanupTestCase() {
    currency_.reset();
    owner_.reset();
  }

  // Follows one job from typing to receipt. The advance exceeds the total on purpose: 1500 - 2000
  // gives a balance of -500, which has to be kept as a negative number and not cut off at zero.
  void shouldTakeANewJobWithOneLiveClaimAndOpenItsReceipt() {
    RepairingCustomerForm* form = openEntryPage(1280, 900)->form();
    // The badge text is settled only once the model has stopped loading its serial.
    QTRY_VERIFY(!form->model().serialLoading());
    QCOMPARE(shown(form->customer()->serialBadge()->text()), QStringLiteral("Serial R-1001"));
    fill(form, QStringLiteral("1500"), QStringLiteral("2000"));
    QCOMPARE(line(form->payment()->balance())->text(), QStringLiteral("-500"));

    QTest::keyClick(line(form->payment()->advance()), Qt::Key_Return);  // Enter saves

    QTRY_COMPARE(receipts_.size(), std::size_t{1});
    // The recorded request body is parsed back to JSON and compared with the receipt's record, so
    // what is printed and what is stored cannot drift apart.
    const std::vector<Json> posts = requestsTo("POST", QStringLiteral("/api/repairing"));
    QCOMPARE(posts.size(), std::size_t{1});
    QCOMPARE(Json::parse(posts.front().at("body").get<std::string>()), receipts_.front());
    QCOMPARE(receipts_.front().at("serial"), Json("1001"));
    QCOMPARE(receipts_.front().at("balance"), Json("-500"));
    // The badge has shown a serial before this save and shows another after it, yet there is one
    // request here: displaying a number must not claim it.
    QCOMPARE(requestsTo("GET", QStringLiteral("/api/serial-repairing/next")).size(), std::size_t{1});
    QCOMPARE(lastMessageTone(), FloatingMessage::Tone::Success);
    // Emptied for the next customer, with the next serial.
    QVERIFY(line(form->customer()->name())->text().isEmpty());
    QVERIFY(line(form->payment()->balance())->text().isEmpty());
    QCOMPARE(shown(form->customer()->serialBadge()->text()), QStringLiteral("Serial R-1002"));
    QVERIFY(form->submitButton()->isEnabled());
    // The page on top is the label returned by the receipt function in services(), which proves
    // that the receipt was opened and not just built.
    QCOMPARE(qobject_cast<QLabel*>(window_->top())->text(), QStringLiteral("receipt"));
  }

  // A job saved without a serial from the backend: a claim that fails, or no network at
  // all, where the job waits in the outbox until the next replay.
  void shouldSaveWithoutASerialWhenTheClaimGetsNone_data() {
    // Each row gives the backend rule for the serial claim, whether the network is up, and the
    // tone of the message expected after the save.
    QTest::addColumn<Json>("rule");
    QTest::addColumn<bool>("online");
    QTest::addColumn<FloatingMessage::Tone>("tone");
    QTest::newRow("claim answered 500") << Json{{"path", "/api/serial-repairing/next"}, {"status", 500}} << true
                                        << FloatingMessage::Tone::Success;
    QTest::newRow("offline") << Json{{"path", "/api/serial-repairing/next"}, {"drop", true}} << false
                             << FloatingMessage::Tone::Warning;
  }

  void shouldSaveWithoutASerialWhenTheClaimGetsNone() {
    QFETCH(Json, rule);
    QFETCH(bool, online);
    QFETCH(FloatingMessage::Tone, tone);
    RepairingCustomerForm* form = openEntryPage(1280, 900)->form();
    QTRY_VERIFY(!form->model().serialLoading());
    // Injected only after the page has loaded its serial, so that the failure meets the claim made
    // by the save and not the opening of the page.
    owner_->backend.inject(rule);
    owner_->network->online = online;
    fill(form, QStringLiteral("800"), QString());
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);

    QTRY_COMPARE(receipts_.size(), std::size_t{1});
    // Without a claimed number the job is still saved and its receipt still opens, with N/A in
    // place of the serial.
    QCOMPARE(receipts_.front().at("serial"), Json("N/A"));
    QCOMPARE(lastMessageTone(), tone);
    QCOMPARE(lastMessage(), online ? QStringLiteral("Repair job saved")
                                   : QStringLiteral("No connection: saved here and sent when you are back online"));
    QVERIFY(line(form->customer()->name())->text().isEmpty());
    // Offline, nothing may have been posted yet. Going online and running the queue by hand then
    // sends the job, and the queue length of 0 shows that it left the outbox.
    if (!online) {
      QVERIFY(requestsTo("POST", QStringLiteral("/api/repairing")).empty());
      owner_->network->online = true;
      QCoro::waitFor(SyncService::processSyncQueue(*owner_->api));
      QCOMPARE(OfflineQueue::length(), 0);
    }
    // Both rows end alike: one POST whose body equals the receipt. For the offline row this also
    // shows that the replay sends the job unchanged, N/A included.
    const std::vector<Json> posts = requestsTo("POST", QStringLiteral("/api/repairing"));
    QCOMPARE(posts.size(), std::size_t{1});
    QCOMPARE(Json::parse(posts.front().at("body").get<std::string>()), receipts_.front());
  }

  void shouldKeepWhatWasTypedWhenTheBackendRefusesTheJob() {
    RepairingCustomerForm* form = openEntryPage(1280, 900)->form();
    QTRY_VERIFY(!form->model().serialLoading());
    // The rule names the POST method so that it answers the save itself. The claim of the serial
    // goes to another path and is not touched by it.
    owner_->backend.inject({{"path", "/api/repairing"},
                            {"method", "POST"},
                            {"status", 422},
                            {"raw_body", R"({"message":"Name too long"})"}});
    fill(form, QStringLiteral("800"), QStringLiteral("100"));
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);

    QTRY_COMPARE(lastMessageTone(), FloatingMessage::Tone::Error);
    QVERIFY(lastMessage().contains(QStringLiteral("Name too long")));
    QCOMPARE(line(form->customer()->name())->text(), QStringLiteral("Ali Raza"));
    // 800 - 100 = 700: the derived balance stays along with the typed fields, so the staff can
    // correct the job and submit again.
    QCOMPARE(line(form->payment()->balance())->text(), QStringLiteral("700"));
    QVERIFY(form->submitButton()->isEnabled());
    // A refusal is an answer and not a lost connection. Queuing the job would only send the same
    // refused data again later.
    QCOMPARE(OfflineQueue::length(), 0);
    // The absence of a receipt cannot be waited for, so the test gives a late one 100 ms to
    // appear.
    QTest::qWait(100);
    QVERIFY(receipts_.empty());
  }

  // Submits again by two ways that do not go through the disabled button, Enter in a field and a
  // direct call, so the form itself has to ignore a submit while one is running.
  void shouldMakeOneJobOfTwoQuickSubmits() {
    RepairingCustomerForm* form = openEntryPage(1280, 900)->form();
    QTRY_VERIFY(!form->model().serialLoading());
    // Holds the claim open for 300 ms, which leaves the first submit unfinished while the others
    // arrive.
    owner_->backend.inject({{"path", "/api/serial-repairing/next"}, {"delay_ms", 300}});
    fill(form, QStringLiteral("800"), QString());
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    QVERIFY(!form->submitButton()->isEnabled());  // busy while the serial is claimed
    QTest::keyClick(line(form->customer()->name()), Qt::Key_Return);
    form->_submitForm();

    QTRY_COMPARE(receipts_.size(), std::size_t{1});
    // Waits longer than the 300 ms delay, so that a second claim and its job would have had time
    // to show up in the counts below.
    QTest::qWait(400);
    QCOMPARE(receipts_.size(), std::size_t{1});
    QCOMPARE(requestsTo("POST", QStringLiteral("/api/repairing")).size(), std::size_t{1});
    QCOMPARE(requestsTo("GET", QStringLiteral("/api/serial-repairing/next")).size(), std::size_t{1});
  }

  // Each field that stops a save says why under itself; nothing is claimed or sent.
  void shouldSayUnderEachFieldWhatStopsTheSave() {
    RepairingCustomerForm* form = openEntryPage(1280, 900)->form();
    // Blanks alone count as no name. The WhatsApp field is left untouched and the total is not a
    // number, so three fields fail at once and each must show its own error.
    QTest::keyClicks(line(form->customer()->name()), QStringLiteral("   "));
    QTest::keyClicks(line(form->payment()->total()), QStringLiteral("abc"));
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    QTest::qWait(100);

    QCOMPARE(form->customer()->name()->error(), l10n::text("table_name"));
    QCOMPARE(form->customer()->whatsapp()->error(), l10n::text("whatsapp"));
    QCOMPARE(form->payment()->total()->error(), QStringLiteral("Enter an amount of 0 or more, or leave it empty"));
    // An empty advance is allowed, so it must stay without an error while its neighbour has one.
    QVERIFY(form->payment()->advance()->error().isEmpty());
    QVERIFY(requestsTo("GET", QStringLiteral("/api/serial-repairing/next")).empty());
    QVERIFY(requestsTo("POST", QStringLiteral("/api/repairing")).empty());
  }

  // Changes a single field of a stored job, then checks the request, the signal and the
  // navigation. The serial and date must go back as they were stored, since an edit must neither
  // claim a new number nor move the job to another day.
  void shouldSaveAnEditAndCloseItsPageWithTrue() {
    const auto [id, record] = storedJob(QStringLiteral("Sara Khan"), QStringLiteral("1200"));
    auto* page = openEditPage(id, record);
    RepairingCustomerForm* form = page->form();
    QCOMPARE(line(form->customer()->name())->text(), QStringLiteral("Sara Khan"));
    QCOMPARE(line(form->payment()->total())->text(), QStringLiteral("1200"));
    QTRY_VERIFY(!form->model().serialLoading());
    // The badge shows the stored 0042, not the next free number.
    QCOMPARE(shown(form->customer()->serialBadge()->text()), QStringLiteral("Serial R-0042"));
    // The spy has to be connected before the click, or a signal sent during the save could be
    // missed.
    QSignalSpy closed(page, &EditRepairingCustomerScreen::closed);
    form->customer()->details()->setPlainText(QStringLiteral("new hinge screw"));

    QTest::mouseClick(form->submitButton(), Qt::LeftButton);

    QTRY_COMPARE(closed.size(), 1);
    QCOMPARE(closed.first().first().toBool(), true);
    const std::vector<Json> puts = requestsTo("PUT", QStringLiteral("/api/repairing/") + id);
    QCOMPARE(puts.size(), std::size_t{1});
    const Json body = Json::parse(puts.front().at("body").get<std::string>());
    QCOMPARE(body.at("remarks"), Json("new hinge screw"));
    QCOMPARE(body.at("serial"), Json("0042"));
    QCOMPARE(body.at("date"), record.at("date"));
    QVERIFY(requestsTo("GET", QStringLiteral("/api/serial-repairing/next")).empty());
    QCOMPARE(lastMessage(), QStringLiteral("Repair job updated"));
    // The register label and the edit page make a depth of 2, so 1 means that the edit page was
    // taken off. This is waited for because it may come after the signal.
    QTRY_COMPARE(window_->depth(), 1);
  }

  // Leaving by the arrow reports false, so whoever opened the page can tell it from a saved edit.
  // The signal is checked straight after the click, without waiting, since no request is involved.
  void shouldLeaveTheEditPageWithNothingByItsBackArrow() {
    const auto [id, record] = storedJob(QStringLiteral("Sara Khan"), QStringLiteral("1200"));
    auto* page = openEditPage(id, record);
    QSignalSpy closed(page, &EditRepairingCustomerScreen::closed);
    QTest::mouseClick(page->frame()->backButton(), Qt::LeftButton);
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed.first().first().toBool(), false);
    QVERIFY(requestsTo("PUT", QStringLiteral("/api/repairing/") + id).empty());
  }

  // Exactly 600 still stacks the page while the form counts as medium; exactly 1024 is
  // still the middle row while the form counts as large.
  void shouldArrangeThePageByTheWindowWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("stacked");
    // The panel width is meaningful only for rows laid side by side. Stacked rows carry 0, which
    // the test does not read.
    QTest::addColumn<int>("panelWidth");
    QTest::addColumn<RepairWidths::FormSize>("formSize");
    QTest::newRow("599") << 599 << true << 0 << RepairWidths::FormSize::Small;
    QTest::newRow("600") << 600 << true << 0 << RepairWidths::FormSize::Medium;
    QTest::newRow("601") << 601 << false << 260 << RepairWidths::FormSize::Medium;
    QTest::newRow("1023") << 1023 << false << 260 << RepairWidths::FormSize::Medium;
    QTest::newRow("1024") << 1024 << false << 260 << RepairWidths::FormSize::Large;
    QTest::newRow("1025") << 1025 << false << 340 << RepairWidths::FormSize::Large;
  }

  void shouldArrangeThePageByTheWindowWidth() {
    QFETCH(int, width);
    QFETCH(bool, stacked);
    QFETCH(int, panelWidth);
    QFETCH(RepairWidths::FormSize, formSize);
    AddRepairingCustomerScreen* page = openEntryPage(width, 900);
    QTRY_VERIFY(!page->panel()->isLoading());
    // Gives the layout passes that follow the loaded figures time to finish before positions are
    // measured.
    QTest::qWait(50);
    QCOMPARE(page->form()->sizeClass(), formSize);
    // Form and panel can sit in different scroll areas, so both are mapped to the page's
    // coordinates before they are compared.
    const QRect form(page->form()->mapTo(page, QPoint()), page->form()->size());
    const QRect panel(page->panel()->mapTo(page, QPoint()), page->panel()->size());
    if (stacked) {
      QVERIFY(panel.top() >= form.bottom());
      // At a width of 600 the panel must be at least 600 - 32 - 14 = 554 wide, so it fills the
      // page apart from the margins and a scroll bar.
      QVERIFY(panel.width() >= width - 2 * 16 - 14);  // less a scroll bar
    } else {
      QVERIFY(panel.left() > form.right());
      QVERIFY(qAbs(panel.width() - panelWidth) <= 12);  // the scroll bar's room at most
    }
    // The pairs of fields stand side by side except in the small class.
    const QPoint total = page->form()->payment()->total()->mapTo(page, QPoint());
    const QPoint advance = page->form()->payment()->advance()->mapTo(page, QPoint());
    // Equal tops mean the two fields share a row. At 599 they must differ, and from 600 on they
    // must match, even though 600 still stacks the page.
    QCOMPARE(total.y() == advance.y(), formSize != RepairWidths::FormSize::Small);
  }

  // A new arrangement moves the form and the figures into new scroll areas while the
  // old ones wait to go: an old area that still held one would keep sizing it to its
  // own width, and with the new area sizing it to another, each resize answered the
  // other's until the stack ran out.
  void shouldHandTheFormAndFiguresToTheNewArrangement_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("middle row to wide row") << 800 << 1280;
    QTest::newRow("wide row to middle row") << 1280 << 800;
    QTest::newRow("middle row to one list") << 800 << 500;
    QTest::newRow("one list to middle row") << 500 << 800;
  }

  void shouldHandTheFormAndFiguresToTheNewArrangement() {
    QFETCH(int, from);
    QFETCH(int, to);
    AddRepairingCustomerScreen* page = openEntryPage(from, 900);
    QTRY_VERIFY(!page->panel()->isLoading());
    // The start and end widths of each row lie in different arrangements, so this one resize
    // forces the form and the panel to move.
    window_->resize(to, 900);
    // The layout pass that follows, before the old areas are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Just the layout requests were delivered above, so old areas waiting for deferred deletion
    // still exist and are found here. The casts give the list one element type.
    for (QWidget* moved : {static_cast<QWidget*>(page->form()), static_cast<QWidget*>(page->panel())}) {
      for (const QScrollArea* area : window_->findChildren<QScrollArea*>()) {
        // An area that names the moved widget as its own must also be its parent through the
        // viewport. An old area that still points at a widget now living elsewhere fails, and the
        // message names the widget's class.
        QVERIFY2(area->widget() != moved || moved->parentWidget() == area->viewport(),
                 moved->metaObject()->className());
      }
    }
    // Once events run freely the areas must come to rest. A non-empty list names those that have
    // not.
    QTRY_COMPARE(scrollAreasNotAtRest(window_.get()), QStringList());
  }

  void shouldShowTodaysFiguresAndTheLatestJobs() {
    // Fixed figures make the result independent of stored jobs. The first recent entry has no name
    // and the second no serial, to exercise the fallback texts.
    owner_->backend.inject({{"path", "/api/repairing/stats"},
                            {"status", 200},
                            {"body",
                             {{"todayCount", "7"},
                              {"todayAmount", "999.5"},
                              {"recent", {{{"serial", "1001"}}, {{"name", "Ali Raza"}, {"total_amount", "1500"}}}}}}});
    RepairingStatsPanel* panel = openEntryPage(1280, 900)->panel();
    QTRY_VERIFY(!panel->isLoading());
    QCOMPARE(shown(panel->countTile()->valueLabel()->text()), QStringLiteral("7"));
    // 999.5 is shown rounded up to a whole amount, with a thousands separator and the currency.
    QCOMPARE(shown(panel->amountTile()->valueLabel()->text()), QStringLiteral("1,000 ") + currency_->currency());
    const QList<QStringList>& entries = panel->recentEntries()->entries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0][0], QStringLiteral("No Name"));
    QCOMPARE(shown(entries[0][1]), l10n::text("inv") + QStringLiteral(": 1001"));
    QCOMPARE(entries[1][0], QStringLiteral("Ali Raza"));
    QVERIFY(shown(entries[1][2]).endsWith(l10n::text("table_amount") + QStringLiteral(": 1500 ") + currency_->currency()));
    // Opening the page must load the figures once, not again for each tile or list.
    QCOMPARE(requestsTo("GET", QStringLiteral("/api/repairing/stats")).size(), std::size_t{1});
  }

  void shouldPhotographTheRepairsPage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("width");
    for (const char* language : {"en", "ar"}) {
      // Two languages by three widths make six rows, with names such as "ar 800". 600 is the
      // widest stacked page, 800 the middle row and 1280 the wide one.
      for (int width : {1280, 800, 600}) {
        QTest::addRow("%s %d", language, width) << QString::fromLatin1(language) << width;
      }
    }
  }

  void shouldPhotographTheRepairsPage() {
    QFETCH(QString, language);
    QFETCH(int, width);
    QVERIFY(Localizer::instance().load(language));
    // Stored before the page opens, because the panel requests its figures while opening.
    storedJob(QStringLiteral("Sara Khan"), QStringLiteral("1200"));
    storedJob(QStringLiteral("Bilal Ahmed"), QStringLiteral("650.5"));
    AddRepairingCustomerScreen* page = openEntryPage(width, 900);
    QTRY_VERIFY(!page->panel()->isLoading());
    QTRY_VERIFY(!page->form()->model().serialLoading());
    QTest::keyClicks(line(page->form()->customer()->name()), QStringLiteral("Ali Raza"));
    QTest::keyClicks(line(page->form()->payment()->total()), QStringLiteral("1500"));
    QTest::qWait(100);
    // An empty result from the screenshot helper counts as a failure. Width and language are part
    // of the name, so rows do not overwrite each other.
    QVERIFY(!saveScreenshot(window_.get(), QStringLiteral("repairs_page_%1_%2").arg(width).arg(language)).isEmpty());
  }

  void shouldPhotographTheEditPage_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }

  void shouldPhotographTheEditPage() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    const auto [id, record] = storedJob(QStringLiteral("Sara Khan"), QStringLiteral("1200"));
    auto* page = openEditPage(id, record);
    QTRY_VERIFY(!page->panel()->isLoading());
    QTest::qWait(100);
    QVERIFY(!saveScreenshot(window_.get(), QStringLiteral("repairs_edit_page_") + language).isEmpty());
  }

 private:
  // Stands in for the real receipt page: it keeps the record for the test to compare and returns a
  // plain label to be shown. It captures this test object, so receipts_ must outlive any save
  // still running in the page.
  RepairPageServices services() {
    return {*owner_->api, *currency_, [this](const Json& record) {
              receipts_.push_back(record);
              return new QLabel(QStringLiteral("receipt"));
            }};
  }

  // Opens the entry page as the root of a new window. The returned pointer is valid only until
  // window_ is replaced or reset.
  AddRepairingCustomerScreen* openEntryPage(int width, int height) {
    auto* page = new AddRepairingCustomerScreen(services());
    window_ = std::make_unique<Navigator>(page, Navigator::RouteTable{});
    window_->resize(width, height);
    window_->show();
    // QVERIFY returns without a value on failure, which a function returning a pointer cannot do,
    // so it is wrapped in a lambda. A failure is recorded, but the page is still returned.
    [this] { QVERIFY(QTest::qWaitForWindowExposed(window_.get())); }();
    return page;
  }

  // Pushes the edit page on top of a plain label, so that closing it has a page to go back to.
  EditRepairingCustomerScreen* openEditPage(const QString& id, const Json& record) {
    auto* page = new EditRepairingCustomerScreen(id, record, services());
    window_ = std::make_unique<Navigator>(new QLabel(QStringLiteral("register")), Navigator::RouteTable{});
    window_->push(page);
    window_->resize(1280, 900);
    window_->show();
    [this] { QVERIFY(QTest::qWaitForWindowExposed(window_.get())); }();
    return page;
  }

  // Types into the fields instead of setting their text, so the form's own change handling runs.
  // An empty string types nothing and leaves that field empty.
  static void fill(RepairingCustomerForm* form, const QString& total, const QString& advance) {
    QTest::keyClicks(line(form->customer()->name()), QStringLiteral("Ali Raza"));
    QTest::keyClicks(line(form->customer()->whatsapp()), QStringLiteral("03001234567"));
    QTest::keyClicks(form->customer()->details(), QStringLiteral("loose hinge"));
    QTest::keyClicks(line(form->payment()->total()), total);
    QTest::keyClicks(line(form->payment()->advance()), advance);
  }

  // A job stored in the shop as the form would have sent it, with the serial 0042.
  std::pair<QString, Json> storedJob(const QString& name, const QString& total) {
    // Advance and balance are fixed and fit a total of 1200: 1200 - 200 = 1000.
    const Json body{{"user_id", SignedInOwner::kShop.toStdString()},
                    {"name", name.toStdString()},
                    {"whatsapp_number", "03007654321"},
                    {"serial", "0042"},
                    {"total_amount", total.toStdString()},
                    {"advance_amount", "200"},
                    {"balance", "1000"},
                    {"date", QDate::currentDate().toString(Qt::ISODate).toStdString()},
                    {"due_date", "2030-01-02"}};
    const ApiResult created = QCoro::waitFor(owner_->api->post(QStringLiteral("/api/repairing"), body));
    // Reports the reason and returns an empty pair, so the calling test goes on with an empty id
    // and record.
    if (!created.ok()) {
      qWarning() << "the job was not stored:" << created.error().message;
      return {};
    }
    // Answered as {"success", "id", "data": the job as stored}.
    return {jsonText(created.value().body.at("id")), created.value().body.at("data")};
  }

  std::vector<Json> requestsTo(const char* method, const QString& path) {
    return owner_->requests(method, path).get<std::vector<Json>>();
  }

  // The form shows no message in the plain tone, which stands for none here.
  FloatingMessage* latestMessage() const {
    // The last message found is taken as the newest one, as earlier messages may still be in the
    // window.
    const QList<FloatingMessage*> messages = window_->findChildren<FloatingMessage*>();
    return messages.isEmpty() ? nullptr : messages.last();
  }
  // Answers Plain while there is no message, so a QTRY comparison can poll it before the message
  // appears.
  FloatingMessage::Tone lastMessageTone() const {
    FloatingMessage* message = latestMessage();
    return message ? message->tone() : FloatingMessage::Tone::Plain;
  }
  QString lastMessage() const {
    FloatingMessage* message = latestMessage();
    return message ? message->text() : QString();
  }

  // Declared before the provider and the window, so it is destroyed after both if the test object
  // goes away early.
  std::unique_ptr<SignedInOwner> owner_;
  std::unique_ptr<CurrencyProvider> currency_;
  std::unique_ptr<Navigator> window_;
  // One record for each time the page asked for a receipt, in order. Its size tells the tests how
  // many saves got that far.
  std::vector<Json> receipts_;
};

ZZ_TEST_ENTRY(repair_screens_test) {
  // Created before the application and so destroyed after it, which covers the application's whole
  // life.
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  RepairScreensTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "repair_screens_test.moc"
