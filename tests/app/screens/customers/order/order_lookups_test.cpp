#include <memory>

#include <QCoreApplication>
#include <QtTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "private_user_folders.h"
#include "screens/customers/order/lookups/frame_lookup.h"
#include "screens/customers/order/lookups/lens_lookup.h"
#include "services/http/api_service.h"
#include "shop_documents.h"
#include "signed_in_owner.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kFrames = QStringLiteral("/api/inventory/frames");
const QString kLenses = QStringLiteral("/api/inventory/lens");

FrameModel frame(const QString& barcode, const QString& model) {
  FrameModel made = FrameModel::empty();
  made.id = barcode + model;
  made.barcode = barcode;
  made.model_number = model;
  return made;
}

LensModel lens(const QString& id, const QString& sph, const QString& cyl, const QString& barcode = QString()) {
  LensModel made = LensModel::empty();
  made.id = id;
  made.brand = QStringLiteral("Zeiss");
  made.type = QStringLiteral("Single Vision");
  made.sph = sph;
  made.cyl = cyl;
  made.barcode = barcode;
  return made;
}

// What the pickers reported to the form, last report last.
template <class Item>
struct Told {
  QList<std::optional<Item>> selected;
  QList<bool> custom;
  PickerReports<Item> reports() {
    return {.onCustomChanged = [this](bool flag) { custom << flag; },
            .onSelected = [this](const std::optional<Item>& item) { selected << item; },
            .onCustomText = {}};
  }
};

QStringList ids(const QList<FrameModel>& frames) {
  QStringList list;
  for (const FrameModel& frame : frames) {
    list << frame.model_number;
  }
  return list;
}

// One member of each listed line (of the suggested ones alone when asked).
QStringList members(const std::vector<LensCatalog::Row>& rows, QString LensModel::*member, bool suggestedOnly) {
  QStringList list;
  for (const LensCatalog::Row& row : rows) {
    if (!suggestedOnly || row.suggested) {
      list << row.entry->lens.*member;
    }
  }
  return list;
}

QStringList ids(const std::vector<LensCatalog::Row>& rows, bool suggestedOnly = false) {
  return members(rows, &LensModel::id, suggestedOnly);
}

QStringList barcodes(const std::vector<LensCatalog::Row>& rows, bool suggestedOnly = false) {
  return members(rows, &LensModel::barcode, suggestedOnly);
}

}  // namespace

// The order form's pickers: the exact match of a code, the backend's candidates with the
// prefix fallback and their requests, late answers, and the lens suggestions by power.
class OrderLookupsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { owner_ = std::make_unique<SignedInOwner>(); }

  void init() { owner_->reset(); }

  void cleanupTestCase() { owner_.reset(); }

  void shouldMatchACodeExactly_data() {
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("matches");
    QTest::newRow("barcode as written") << "Ab12345" << "" << "Ab12345" << true;
    QTest::newRow("barcode in another case") << "Ab12345" << "" << "AB12345" << false;
    QTest::newRow("barcode with blanks around") << " 4100007 " << "" << "4100007" << true;
    QTest::newRow("model number in any case") << "" << "RB-3025" << "rb-3025" << true;
    QTest::newRow("model number only in part") << "" << "RB-3025" << "RB-302" << false;
    QTest::newRow("blank barcode and model") << "  " << " " << "" << false;
  }

  void shouldMatchACodeExactly() {
    QFETCH(QString, barcode);
    QFETCH(QString, model);
    QFETCH(QString, code);
    QFETCH(bool, matches);
    QCOMPARE(FrameLookup::matchesExactly(frame(barcode, model), code), matches);
    LensModel line = lens(QStringLiteral("L"), QStringLiteral("-1.00"), QStringLiteral("0.00"), barcode);
    QCOMPARE(LensLookup::matchesExactly(line, code), matches && !barcode.trimmed().isEmpty());
  }

  void shouldChooseTheFirstLocalFrameAtOnce() {
    Told<FrameModel> told;
    FrameLookup lookup(*owner_->api, {.frames = {frame("", "X-1"), frame("7001", "RB-1"), frame("7001", "RB-2")}},
                       told.reports());
    lookup.edit(QStringLiteral("7001"));
    QCOMPARE(told.selected.last()->model_number, QStringLiteral("RB-1"));
    QCOMPARE(told.custom.last(), false);
    QCOMPARE(lookup.fieldText(), FrameLookup::displayText(*told.selected.last()));
    QVERIFY(requests(kFrames).empty());
  }

  void shouldLookFramesUpOnTheBackend_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("chosen");  // empty: nothing chosen
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("queries");
    QTest::newRow("an exact barcode") << "66001122" << QStringList{"EX-1"} << QStringList{} << QStringList{"66001122"};
    QTest::newRow("two exact barcodes")
        << "77001122" << QStringList{} << QStringList{"TW-1", "TW-2"} << QStringList{"77001122"};
    QTest::newRow("a barcode that starts the code")
        << "59012341234" << QStringList{} << QStringList{"PR-1"}
        << QStringList{"59012341234", "5901234123", "590123412", "59012341", "5901234", "590123"};
    QTest::newRow("nothing, thirteen characters")
        << "9999999999999" << QStringList{} << QStringList{}
        << QStringList{"9999999999999", "999999999999", "99999999999", "9999999999", "999999999", "99999999",
                       "9999999", "999999"};
    QTest::newRow("five characters") << "88001" << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("a plus in the code") << "AB+12345" << QStringList{"PL-1"} << QStringList{} << QStringList{"AB+12345"};
  }

  void shouldLookFramesUpOnTheBackend() {
    QFETCH(QString, code);
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, queries);
    addFrames({{{"barcode", "66001122"}, {"model_number", "EX-1"}},
               {{"barcode", "77001122"}, {"model_number", "TW-1"}},
               {{"barcode", "77001122"}, {"model_number", "TW-2"}},
               {{"barcode", "590123"}, {"model_number", "PR-1"}},
               {{"barcode", "AB+12345"}, {"model_number", "PL-1"}},
               // Not the five characters exactly: the list's own search would choose it.
               {{"barcode", "880012"}, {"model_number", "FV-1"}}});
    Told<FrameModel> told;
    FrameLookup lookup(*owner_->api, {}, told.reports());
    // The list's own search, 600 ms on, may replace the candidates on a slow machine
    // before they are looked at: keep the last list offered.
    QList<FrameModel> offered;
    connect(&lookup, &FrameLookup::changed, &lookup, [&lookup, &offered] {
      if (!lookup.listed().isEmpty()) {
        offered = lookup.listed();
      }
    });
    // Beside the lookup's requests, at most the list's own search for the code, 600 ms on:
    // on a busy machine it comes before the lookup's requests are counted.
    const auto lookups = [&code, &queries](const QStringList& asked) {
      QStringList distinctAsked = distinct(asked);
      if (!queries.contains(code)) {
        distinctAsked.removeOne(code);
      }
      return distinctAsked;
    };
    lookup.edit(code);
    QTRY_COMPARE(lookups(frameQueries()).size(), queries.size());
    QTest::qWait(150);  // any request beyond them would arrive now

    const QStringList asked = frameQueries();
    QCOMPARE(lookups(asked), queries);
    QVERIFY2(asked.size() <= queries.size() + 1, qPrintable(asked.join(QLatin1Char(','))));
    const bool picked = told.selected.last().has_value();
    QCOMPARE(picked ? QStringList{told.selected.last()->model_number} : QStringList{}, chosen);
    if (!listed.isEmpty()) {
      QTRY_COMPARE(ids(offered), listed);
      QCOMPARE(told.custom.last(), true);  // the scanned text stays the custom frame
    }
  }

  void shouldChooseTheFrameOfTheFinalCodeWhenAnEarlierAnswerComesLast() {
    const QString code = QStringLiteral("ZX90012345678");
    addFrames({{{"barcode", ""}, {"model_number", "ZX9001"}}, {{"barcode", code.toStdString()}, {"model_number", "Z-13"}}});
    // The first lookup's request, for the first six characters, answers last.
    owner_->backend.inject({{"path", kFrames.toStdString()}, {"delay_ms", 1500}, {"times", 1}});
    Told<FrameModel> told;
    FrameLookup lookup(*owner_->api, {}, told.reports());
    for (qsizetype length = 1; length <= code.size(); ++length) {
      lookup.edit(code.left(length));
      QTest::qWait(5);
    }
    QTRY_VERIFY(told.selected.last().has_value());
    QTest::qWait(1800);

    QCOMPARE(told.selected.last()->model_number, QStringLiteral("Z-13"));
    QCOMPARE(lookup.choice().selected()->model_number, QStringLiteral("Z-13"));
    QCOMPARE(lookup.fieldText(), FrameLookup::displayText(*told.selected.last()));
  }

  // Typing letter by letter asks once for each text the typing settled on, never for the
  // texts in between, and a late answer to an earlier text never replaces the newest list.
  void shouldAskOncePerSettledTextAndListTheNewestAnswer() {
    addFrames({{{"barcode", "41000001"}, {"model_number", "RB-3025"}, {"brand", "Ray-Ban"}},
               {{"barcode", "41000002"}, {"model_number", "RB-3025"}, {"brand", "Rayban Kids"}},
               {{"barcode", "41000003"}, {"model_number", "RB-3016"}, {"brand", "Ray-Ban"}}});
    // The answer for the first settled text comes after the second one's.
    owner_->backend.inject({{"path", kFrames.toStdString()}, {"delay_ms", 1500}, {"times", 1}});
    Told<FrameModel> told;
    FrameLookup lookup(*owner_->api, {}, told.reports());
    const auto type = [&lookup](const QString& text, qsizetype from) {
      for (qsizetype length = from; length <= text.size(); ++length) {
        lookup.edit(text.left(length));
        QTest::qWait(20);
      }
    };

    type(QStringLiteral("RB-30"), 1);
    QTRY_COMPARE(frameQueries(), QStringList{"RB-30"});
    type(QStringLiteral("RB-3025"), 6);
    QTRY_COMPARE(ids(lookup.listed()), (QStringList{"RB-3025", "RB-3025"}));
    QTest::qWait(1500);  // the earlier text's answer has come by now

    QCOMPARE(frameQueries(), (QStringList{"RB-30", "RB-3025"}));
    QCOMPARE(ids(lookup.listed()), (QStringList{"RB-3025", "RB-3025"}));
    QVERIFY(!lookup.isLoading());
  }

  void shouldListLensCandidatesFirstAndOnce() {
    addLenses({{{"barcode", "7700880"}, {"sph", "-1.25"}, {"cyl", "+0.00"}, {"brand", "Zeiss"}, {"type", "SV"}},
               {{"barcode", "LNS-000111"}, {"sph", "+1.00"}, {"cyl", "-0.50"}, {"brand", "Hoya"}, {"type", "PAL"}}});
    QList<LensModel> stock = QCoro::waitFor(LensLookup::queryLenses(*owner_->api, QString()));
    QCOMPARE(stock.size(), 2);
    if (stock.at(0).barcode != QLatin1String("7700880")) {
      stock.swapItemsAt(0, 1);
    }
    Told<LensModel> told;
    LensLookup lookup(*owner_->api, {.lenses = {stock.at(1), stock.at(0)}}, told.reports());
    lookup.edit(QStringLiteral("77008801234"));
    QTRY_VERIFY(!lookup.candidates().empty());
    QVERIFY(!told.selected.last().has_value());
    lookup.clear();  // the candidates stay at the head of the list

    QCOMPARE(ids(lookup.listed()), QStringList({stock.at(0).id, stock.at(1).id}));
    // The last request, for the prefix that found the line, as the backend got it.
    QCOMPARE(QString::fromStdString(requests(kLenses).back().at("query").get<std::string>()),
             QStringLiteral("q=7700880&page=1&limit=20&brand=&type=&sortBy=created_at&sortDir=DESC&user_id=shop-1"));
    lookup.edit(QStringLiteral("LNS-000111"));
    QCOMPARE(told.selected.last()->id, stock.at(1).id);  // the form's own line, at once
  }

  // A barcode typed letter by letter is looked up once, when the typing settles, not at
  // each keystroke from its sixth character on.
  void shouldLookALensCodeUpOnceTheTypingSettles() {
    addLenses({{{"barcode", "7700880"}, {"sph", "-1.25"}, {"cyl", "+0.00"}, {"brand", "Zeiss"}, {"type", "SV"}}});
    Told<LensModel> told;
    LensLookup lookup(*owner_->api, {}, told.reports());
    const QString code = QStringLiteral("7700880");
    for (qsizetype length = 1; length <= code.size(); ++length) {
      lookup.edit(code.left(length));
      QTest::qWait(20);
    }

    QTRY_VERIFY(!told.selected.isEmpty() && told.selected.last().has_value());
    QTest::qWait(300);  // a request for an earlier text would have come by now
    QCOMPARE(told.selected.last()->barcode, code);
    QCOMPARE(requests(kLenses).size(), std::size_t{1});
  }

  void shouldSuggestLensesByTheEyesPowers_data() {
    QTest::addColumn<QString>("sph");
    QTest::addColumn<QString>("cyl");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QStringList>("suggested");
    const QStringList all{"a", "b", "c", "d", "e", "f"};
    QTest::newRow("sphere alone") << "-1.25" << "0.00" << "" << QStringList{"a", "b", "c", "d", "e", "f"}
                                  << QStringList{"a", "b"};
    QTest::newRow("both powers, as numbers") << "+1.00" << "-0.50" << "" << QStringList{"c", "a", "b", "d", "e", "f"}
                                             << QStringList{"c"};
    QTest::newRow("cylinder alone") << "abc" << "-0.75" << "" << QStringList{"d", "a", "b", "c", "e", "f"}
                                    << QStringList{"d"};
    QTest::newRow("no power in use") << "0.00" << "" << "" << all << QStringList{};
    QTest::newRow("filtered by text") << "-1.00" << "" << "-1.25" << QStringList{"a", "b", "e"} << QStringList{};
    QTest::newRow("filtered and suggested") << "-1.00" << "" << "zeiss" << QStringList{"f", "a", "b", "c", "d", "e"}
                                            << QStringList{"f"};
  }

  void shouldSuggestLensesByTheEyesPowers() {
    QFETCH(QString, sph);
    QFETCH(QString, cyl);
    QFETCH(QString, text);
    QFETCH(QStringList, order);
    QFETCH(QStringList, suggested);
    const LensCatalog lenses({lens("a", "-1.25", "+0.00"), lens("b", "-1.25", "-0.50"), lens("c", "1.00", "-0.5"),
                              lens("d", "+1.00", "-0.75"), lens("e", "-1.25x", "0"), lens("f", "-1.00", "")});
    const auto rows = LensCatalog::listed(LensCatalog(), lenses, text, LensPowers::of(sph, cyl));
    QCOMPARE(ids(rows), order);
    QCOMPARE(ids(rows, true), suggested);
  }

  // The form knows no line: the backend's lines of the eye's powers are suggested, and a
  // text of two words is asked for by its longest and listed by the whole.
  void shouldFindLinesOfThePowersAndOfATypedTextAtTheBackend() {
    addLenses({{{"barcode", "81001"}, {"sph", "+1.00"}, {"cyl", "-0.50"}, {"brand", "Hoya"}, {"type", "PAL"}},
               {{"barcode", "81002"}, {"sph", "-1.25"}, {"cyl", "+0.00"}, {"brand", "Zeiss"}, {"type", "SV"}},
               {{"barcode", "81003"}, {"sph", "+1.0"}, {"cyl", "+0.00"}, {"brand", "Hoya"}, {"type", "SV"}}});
    Told<LensModel> told;
    LensLookup lookup(*owner_->api, {.targetSph = QStringLiteral("1"), .targetCyl = QStringLiteral("0")},
                      told.reports());
    QTRY_COMPARE(barcodes(lookup.listed(), true), (QStringList{"81001", "81003"}));
    QCOMPARE(barcodes(lookup.listed()), (QStringList{"81001", "81003"}));

    lookup.edit(QStringLiteral("pal +1.00"));
    QTRY_COMPARE(barcodes(lookup.listed()), QStringList{"81001"});
    QTRY_COMPARE(requests(kLenses).size(), std::size_t{3});
    const QUrlQuery asked(QString::fromStdString(requests(kLenses).back().at("query").get<std::string>()));
    QCOMPARE(asked.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), QStringLiteral("+1.00"));
    QCOMPARE(asked.queryItemValue(QStringLiteral("limit")), QString::number(LensLookup::kListed));
    QVERIFY(!told.selected.last().has_value());
  }

  void shouldKeepALensChosenTogetherWithItsPowers() {
    const LensModel stored = lens(QStringLiteral("L7"), QStringLiteral("-1.25"), QStringLiteral("+0.00"));
    Told<LensModel> told;
    LensLookup lookup(*owner_->api,
                      {.lenses = {stored}, .targetSph = QStringLiteral("0.00"), .targetCyl = QStringLiteral("0.00")},
                      told.reports());
    // A stored order loaded: its lens and its eye's powers arrive at once.
    lookup.setInputs({.lenses = {stored},
                      .selectedLens = stored,
                      .targetSph = QStringLiteral("-1.25"),
                      .targetCyl = QStringLiteral("0.00")});
    QCoreApplication::processEvents();
    QTest::qWait(10);
    QVERIFY(told.selected.isEmpty());
    QCOMPARE(lookup.choice().selected()->id, QStringLiteral("L7"));

    // The eye's sphere changed afterwards: the lens goes.
    lookup.setInputs({.lenses = {stored}, .selectedLens = stored, .targetSph = QStringLiteral("-1.50"),
                      .targetCyl = QStringLiteral("0.00")});
    QTRY_COMPARE(told.selected.size(), 1);
    QVERIFY(!told.selected.last().has_value());
    QVERIFY(told.custom.isEmpty());
    QVERIFY(lookup.fieldText().isEmpty());
  }

 private:
  void addFrames(const std::vector<Json>& rows) { shop_documents::add(owner_->backend, SignedInOwner::kShop, kFrames, rows); }
  void addLenses(const std::vector<Json>& rows) { shop_documents::add(owner_->backend, SignedInOwner::kShop, kLenses, rows); }

  std::vector<Json> requests(const QString& path) {
    std::vector<Json> found;
    for (const Json& request : owner_->backend.receivedRequests()) {
      if (request.at("path").get<std::string>() == path.toStdString()) {
        found.push_back(request);
      }
    }
    return found;
  }

  // The "q" of each frame search, decoded as the backend reads it.
  QStringList frameQueries() {
    QStringList list;
    for (const Json& request : requests(kFrames)) {
      const QUrlQuery query(QString::fromStdString(request.at("query").get<std::string>()));
      list << query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
      if (query.queryItemValue(QStringLiteral("user_id")) != SignedInOwner::kShop) {
        list << QStringLiteral("(another shop)");
      }
    }
    return list;
  }

  static QStringList distinct(QStringList list) {
    list.removeDuplicates();
    return list;
  }

  std::unique_ptr<SignedInOwner> owner_;
};

ZZ_TEST_ENTRY(order_lookups_test) {
  const PrivateUserFolders userFolders;
  QCoreApplication app(argc, argv);
  OrderLookupsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "order_lookups_test.moc"
