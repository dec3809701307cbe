/*
 * Checks, with Qt Test, the texts, colours and small widgets that PosUi builds. Table-driven
 * checks come in pairs: a slot ending in _data fills the rows, then the slot of the same name runs
 * once per row. The money rows name the locale they were written for, while the round trip and the
 * stock kit's check hold under whichever locale the run has. Wording comes from the process-wide
 * Localizer, loaded in English at the start; the one test that swaps its assets puts the source
 * assets back for those that follow.
 */
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include "application_look.h"
#include "build_paths.h"
#include "l10n/localizer.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "screens/sales/pos_dialog_hero.h"
#include "screens/sales/pos_note_chip.h"
#include "screens/sales/pos_ui.h"
#include "services/pos/pos_failure.h"
#include "services/pos/pos_session.h"
#include "ui/decorated_field.h"
#include "ui/kit_button.h"
#include "test_entries.h"

using Paisa = std::optional<qint64>;
using Name = std::optional<QString>;
using Number = std::optional<qint64>;

namespace {

using namespace std::chrono_literals;

const QString kRupee = QStringLiteral("\u20A8");

// Texts without the marks that keep numbers whole in right-to-left text.
QString withoutDirectionMarks(QString text) {
  // Only U+200E goes. Another mark, such as the U+061C in the ar_SA money rows, would stay and has
  // to be spelled out in the expected text.
  text.remove(QChar(0x200E));
  return text;
}

// Each run of this program has one machine locale (CTest sets it); a row written for
// another machine is not this run's to check.
void skipOtherMachines(const QString& machine) {
  if (QLocale::system().name() != machine) {
    QSKIP("a row for another machine's locale");
  }
}

}  // namespace

// The till kit's texts: money in the machine's conventions and read back the same way,
// names, colours, durations and error texts.
class PosUiTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The assets come first, because the English texts loaded next are read from them. Labels such
    // as "Counter 2" and "Close" below depend on that load.
    useApplicationAssets(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void shouldWriteMinorUnitsInTheMachinesConventions_data() {
    QTest::addColumn<QString>("machine");
    QTest::addColumn<qint64>("minorUnits");
    QTest::addColumn<QString>("text");
    // Minor units are hundredths: 123450 is 1234 whole and 50 hundredths, so the text is 1,234.50.
    // Two decimals are written even for 0.
    QTest::newRow("en_US 123450") << "en_US" << qint64(123450) << kRupee + " 1,234.50";
    QTest::newRow("en_US 0") << "en_US" << qint64(0) << kRupee + " 0.00";
    // The minus stands between the symbol's blank and the digits, not in front of the symbol.
    QTest::newRow("en_US -250") << "en_US" << qint64(-250) << kRupee + " -2.50";
    // The row's name counts whole units: 100000000000 / 100 is 1e9. The minor units no longer fit
    // in 32 bits, hence qint64 in the column.
    QTest::newRow("en_US 1e9") << "en_US" << qint64(100000000000) << kRupee + " 1,000,000,000.00";
    QTest::newRow("de_DE 123450") << "de_DE" << qint64(123450) << kRupee + " 1.234,50";
    QTest::newRow("de_DE -250") << "de_DE" << qint64(-250) << kRupee + " -2,50";
    QTest::newRow("ar_SA 123450") << "ar_SA" << qint64(123450) << kRupee + " ١٬٢٣٤٫٥٠";
    // The Arabic locale's minus carries an Arabic letter mark (U+061C) in front. The comparison is
    // exact, so the mark belongs in the expected text.
    QTest::newRow("ar_SA -250") << "ar_SA" << qint64(-250) << kRupee + " \u061C-٢٫٥٠";
  }
  void shouldWriteMinorUnitsInTheMachinesConventions() {
    QFETCH(QString, machine);
    QFETCH(qint64, minorUnits);
    QFETCH(QString, text);
    skipOtherMachines(machine);
    QCOMPARE(PosUi::money(kRupee, minorUnits), text);
  }

  // The management screens keep their English separators on the same machine.
  void shouldLeaveTheStockKitsSeparatorsAlone() {
    // No locale check here: the comma and the point are expected on a German or Arabic machine
    // too. The money line also rounds to whole units, 1234.5 to 1,235, and has "Rs" for the null
    // first argument.
    QCOMPARE(StockUi::qty(1234.5), QStringLiteral("1,234.5"));
    QCOMPARE(StockUi::money(nullptr, 1234.5), QStringLiteral("Rs 1,235"));
  }

  void shouldReadTypedAmountsAsTheMachineWritesThem_data() {
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("typed");
    // An optional, so that unreadable input (no value) stays distinct from a typed zero, which is
    // an amount.
    QTest::addColumn<Paisa>("paisa");
    QTest::newRow("en_US 12") << "en_US"
                              << "12" << Paisa(1200);
    QTest::newRow("en_US grouped") << "en_US"
                                   << "1,250.75" << Paisa(125075);
    // Outer blanks are dropped and the comma is read as grouping: 1,000 whole units are 100000
    // minor ones.
    QTest::newRow("en_US blanks around") << "en_US"
                                         << "  1,000 " << Paisa(100000);
    // 0.005 is half a minor unit (0.005 * 100 = 0.5) and rounds to 1, not down to 0.
    QTest::newRow("en_US exact half") << "en_US"
                                      << "0.005" << Paisa(1);
    QTest::newRow("en_US negative") << "en_US"
                                    << "-2.50" << Paisa(-250);
    // Exponents are read: 1.5e2 is 150, so 15000 minor units.
    QTest::newRow("en_US exponent") << "en_US"
                                    << "1.5e2" << Paisa(15000);
    // Arabic digits are read even where the locale writes Western ones, here mixed with a Western
    // point.
    QTest::newRow("en_US arabic digits") << "en_US"
                                         << "١٢٣٤.٥" << Paisa(123450);
    // Urdu digits have code points of their own, apart from the Arabic ones in the row above, so
    // they need a row too.
    QTest::newRow("en_US urdu digits") << "en_US"
                                       << "۱۲۳" << Paisa(12300);
    QTest::newRow("en_US letters") << "en_US"
                                   << "abc" << Paisa();
    QTest::newRow("en_US empty") << "en_US"
                                 << "" << Paisa();
    QTest::newRow("en_US blank") << "en_US"
                                 << "   " << Paisa();
    // 1e400 is beyond the largest double, about 1.8e308, and gives no amount rather than a clamped
    // one.
    QTest::newRow("en_US too large") << "en_US"
                                     << "1e400" << Paisa();
    // "NaN" and "inf" are spellings that number parsers commonly accept. Neither can become a
    // count of minor units, so both give no value.
    QTest::newRow("en_US not a number") << "en_US"
                                        << "NaN" << Paisa();
    QTest::newRow("en_US infinity") << "en_US"
                                    << "inf" << Paisa();
    QTest::newRow("en_US two points") << "en_US"
                                      << "1.2.3" << Paisa();
    // A German machine writes 1,234.50 as 1.234,50 and reads it back so; a plain amount
    // with a dot still reads as it looks.
    QTest::newRow("de_DE grouped") << "de_DE"
                                   << "1.234,50" << Paisa(123450);
    QTest::newRow("de_DE decimals") << "de_DE"
                                    << "12,5" << Paisa(1250);
    // The machine's own reading comes before the plain one: "1.000" is one thousand in German,
    // although it would be 1 read with a decimal point.
    QTest::newRow("de_DE thousands") << "de_DE"
                                     << "1.000" << Paisa(100000);
    // Two digits after the dot cannot be a German group of three, so the plain reading applies and
    // gives 12.50.
    QTest::newRow("de_DE plain with a dot") << "de_DE"
                                            << "12.50" << Paisa(1250);
    // A dot after the comma makes no German number, so this too is read the plain way, as 1250.75.
    QTest::newRow("de_DE plain grouped") << "de_DE"
                                         << "1,250.75" << Paisa(125075);
    QTest::newRow("de_DE arabic digits") << "de_DE"
                                         << "١٢٣٤,٥" << Paisa(123450);
    QTest::newRow("de_DE letters") << "de_DE"
                                   << "zwölf" << Paisa();
    QTest::newRow("ar_SA grouped") << "ar_SA"
                                   << "١٬٢٣٤٫٥٠" << Paisa(123450);
    QTest::newRow("ar_SA exact half") << "ar_SA"
                                      << "٠٫٠٠٥" << Paisa(1);
    // The same letter mark and minus that money() writes for -250 on this machine must be accepted
    // on the way back.
    QTest::newRow("ar_SA negative") << "ar_SA"
                                    << "\u061C-٢٫٥٠" << Paisa(-250);
    QTest::newRow("ar_SA plain with a dot") << "ar_SA"
                                            << "12.50" << Paisa(1250);
    QTest::newRow("ar_SA letters") << "ar_SA"
                                   << "مرحبا" << Paisa();
  }
  void shouldReadTypedAmountsAsTheMachineWritesThem() {
    QFETCH(QString, machine);
    QFETCH(QString, typed);
    QFETCH(Paisa, paisa);
    skipOtherMachines(machine);
    QCOMPARE(PosUi::parsePaisa(typed), paisa);
  }

  // Whatever the machine, an amount the till wrote reads back as the same amount.
  void shouldReadBackWhatItWrites_data() {
    QTest::addColumn<qint64>("minorUnits");
    // The amounts cover zero, a hundredth that needs a padding zero (5 is 0.05), no whole part,
    // one group separator, a sign, and two separators (100000000 is 1,000,000.00).
    for (const qint64 amount : {qint64(0), qint64(5), qint64(99), qint64(123450), qint64(-250), qint64(100000000)}) {
      // addRow formats the row's name as printf does, so the argument is cast to the exact type
      // that %lld takes.
      QTest::addRow("%lld", static_cast<long long>(amount)) << amount;
    }
  }
  void shouldReadBackWhatItWrites() {
    QFETCH(qint64, minorUnits);
    // The symbol is left empty because parsePaisa is given amounts without a currency. Formatter
    // and parser have to change together, or this fails under some locale.
    QCOMPARE(PosUi::parsePaisa(PosUi::money(QString(), minorUnits)), Paisa(minorUnits));
  }

  void shouldTakeInitialsFromTheFirstTwoParts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initials");
    QTest::newRow("two words") << "Front Desk"
                               << "FD";
    // With a single part the second initial is that part's second letter: "cashier" gives CA.
    QTest::newRow("one word") << "cashier"
                              << "CA";
    QTest::newRow("underscore") << "north_wing"
                                << "NW";
    // Both the dot and the at sign split the name into ali, khan, shop and pk; the parts after the
    // second are ignored.
    QTest::newRow("mail address") << "ali.khan@shop.pk"
                                  << "AK";
    // Leading and doubled separators make no empty parts, so the first two parts are mary and
    // jane.
    QTest::newRow("hyphen and blanks") << "  -mary-jane  "
                                       << "MJ";
    QTest::newRow("one letter") << "a"
                                << "A";
    // Without a letter to show, the answer is a question mark and not an empty text. The two rows
    // below reach the same result by other input.
    QTest::newRow("empty") << ""
                           << "?";
    QTest::newRow("blank") << "   "
                           << "?";
    QTest::newRow("separators only") << "._-@"
                                     << "?";
    // A letter with its combining mark counts as one character.
    QTest::newRow("combining mark") << "e\u0301mile"
                                    << "E\u0301M";
    QTest::newRow("arabic") << "متجر الشمال"
                            << "ما";
  }
  void shouldTakeInitialsFromTheFirstTwoParts() {
    QFETCH(QString, name);
    QFETCH(QString, initials);
    QCOMPARE(PosUi::initials(name), initials);
  }

  void shouldGiveANameTheSameColourEverywhere_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRgb>("color");
    // Fixed values pin the mapping from name to colour: a changed mapping would recolour names
    // people already know. The leading FF is the alpha byte, fully opaque.
    QTest::newRow("Owner") << "Owner" << QRgb(0xFF2563EB);
    QTest::newRow("Cashier") << "Cashier" << QRgb(0xFFDB2777);
    QTest::newRow("Main") << "Main" << QRgb(0xFFDC2626);
    // An empty name gets a colour as well, so callers need no special case.
    QTest::newRow("empty") << "" << QRgb(0xFF059669);
  }
  void shouldGiveANameTheSameColourEverywhere() {
    QFETCH(QString, name);
    QFETCH(QRgb, color);
    QCOMPARE(PosUi::colorFor(name), color);
  }

  void shouldColourBanknotesByDenomination_data() {
    QTest::addColumn<double>("denomination");
    QTest::addColumn<int>("position");
    QTest::addColumn<QRgb>("color");
    QTest::newRow("1000 first") << 1000.0 << 0 << QRgb(0xFF1D4ED8);
    // A denomination with a colour of its own ignores the position: 0 and 5 give the same blue.
    QTest::newRow("1000 late") << 1000.0 << 5 << QRgb(0xFF1D4ED8);
    // The fraction is cut off, not rounded: 5000.9 counts as 5000, where rounding would look up
    // 5001.
    QTest::newRow("5000.9 cut") << 5000.9 << 3 << QRgb(0xFFA16207);
    QTest::newRow("10") << 10.0 << 6 << QRgb(0xFF0F766E);
    // 75 has no colour of its own, so the position decides, and 8 and 6 differ. At position 6 the
    // 10 above still keeps its own colour, which shows that the denomination is looked up first.
    QTest::newRow("75 at 8") << 75.0 << 8 << QRgb(0xFF15803D);
    QTest::newRow("75 at 6") << 75.0 << 6 << QRgb(0xFFA16207);
  }
  void shouldColourBanknotesByDenomination() {
    QFETCH(double, denomination);
    QFETCH(int, position);
    QFETCH(QRgb, color);
    QCOMPARE(PosUi::noteColor(denomination, position), color);
  }

  void shouldWriteShiftLengthsInHoursAndMinutes_data() {
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("45 minutes") << qint64(45 * 60) << "45 min";
    // Seconds are dropped, never rounded up, and below an hour the hours are left out.
    QTest::newRow("under a minute") << qint64(59) << "0 min";
    QTest::newRow("an hour") << qint64(60 * 60) << "1 h 0 min";
    // 7559 seconds are 2 hours with 359 left, which makes 5 minutes; the last 59 seconds are
    // dropped.
    QTest::newRow("2 h 5 min 59 s") << qint64(2 * 3600 + 5 * 60 + 59) << "2 h 5 min";
    // Hours run on past 24 and do not turn into days.
    QTest::newRow("a long shift") << qint64(26 * 3600 + 30 * 60) << "26 h 30 min";
  }
  void shouldWriteShiftLengthsInHoursAndMinutes() {
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(withoutDirectionMarks(PosUi::duration(std::chrono::seconds(seconds))), text);
  }

  // The name wins; a counter without one is called by its number in the shop, and only a
  // till that has not heard its number yet calls it unnamed.
  void shouldNameACounterByItsNameElseItsNumber_data() {
    QTest::addColumn<Name>("name");
    QTest::addColumn<Number>("number");
    QTest::addColumn<QString>("label");
    // A name that is present but holds only blanks must act like an absent one, so both appear
    // with and without a number.
    const Name blank(QStringLiteral("   "));
    // The name is trimmed, and the number 2 beside it is not shown.
    QTest::newRow("blanks around") << Name(QStringLiteral("  Front Desk ")) << Number(2) << "Front Desk";
    QTest::newRow("blank, numbered") << blank << Number(2) << "Counter 2";
    QTest::newRow("absent, numbered") << Name() << Number(12) << "Counter 12";
    QTest::newRow("blank, no number yet") << blank << Number() << "Unnamed counter";
    QTest::newRow("absent, no number yet") << Name() << Number() << "Unnamed counter";
  }
  void shouldNameACounterByItsNameElseItsNumber() {
    QFETCH(Name, name);
    QFETCH(Number, number);
    QFETCH(QString, label);
    QCOMPARE(PosUi::counterLabel(name, number), label);
    // The overload for a session must give the same label as the one for a bare name and number.
    PosSession session;
    session.counterName = name;
    session.counterNumber = number;
    QCOMPARE(PosUi::counterLabel(session), label);
  }

  void shouldExplainTillFailuresInTheirOwnWords_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QVariant>("arg");
    QTest::addColumn<QString>("text");
    // The code picks the text by its key, "pos_err_" plus the code, and the argument takes the
    // place of {0}.
    QTest::newRow("with its argument") << "pin_short" << QVariant(4) << "The PIN needs 4 digits.";
    // A whole double is written without decimals: 2500.0 shows as 2500.
    QTest::newRow("a decimal argument") << "over_limit" << QVariant(2500.0) << "Above the limit of 2500.";
    QTest::newRow("without argument") << "no_shift" << QVariant() << "No shift is open.";
    QTest::newRow("unknown code") << "printer_on_fire" << QVariant() << "Something failed.";
  }
  void shouldExplainTillFailuresInTheirOwnWords() {
    QFETCH(QString, code);
    QFETCH(QVariant, arg);
    QFETCH(QString, text);
    // Translations of the test's own keep the expected sentences independent of the wording the
    // program ships.
    QTemporaryDir assets;
    // Opening a file for writing does not create its folder, so the folder has to be there first.
    QVERIFY(QDir(assets.path()).mkpath(QStringLiteral("translations")));
    QFile english(assets.filePath(QStringLiteral("translations/en.json")));
    QVERIFY(english.open(QIODevice::WriteOnly));
    english.write(R"({"pos_err_generic": "Something failed.", "pos_err_pin_short": "The PIN needs {0} digits.",
                      "pos_err_over_limit": "Above the limit of {0}.", "pos_err_no_shift": "No shift is open."})");
    // Closing flushes the text to disk before the Localizer reads the file.
    english.close();
    Localizer::instance().setAssetsPath(assets.path());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));

    const PosFailure failure(code, arg);
    QCOMPARE(PosUi::errorText(failure), text);
    // Caught as any error, a till failure is still recognised.
    try {
      // The handler sees only std::exception, so errorText has to find the till failure behind the
      // base reference.
      throw failure;
    } catch (const std::exception& error) {
      QCOMPARE(PosUi::errorText(error), text);
    }
    // A foreign exception gets the generic sentence; its own text, "disk full", is not shown.
    QCOMPARE(PosUi::errorText(std::runtime_error("disk full")), QStringLiteral("Something failed."));

    // The Localizer is shared by the whole process. The tests after this one compare with the
    // shipped English texts, so the source assets are loaded again.
    Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  // Every code the till throws has its own sentence, and a limit or a length shows in it.
  void shouldWordEveryTillFailure_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QVariant>("arg");
    for (const char* code : {"no_session", "float_invalid", "shift_already_open", "open_rejected",
                             "movement_kind_invalid", "amount_invalid", "owner_only", "no_open_shift",
                             "cash_out_not_permitted", "movement_rejected", "counted_invalid", "counter_name_required"}) {
      // A null argument marks codes whose sentence has nothing to fill in; the test skips the
      // argument's check for them.
      QTest::newRow(code) << code << QVariant();
    }
    QTest::newRow("cash_out_above_limit") << "cash_out_above_limit" << QVariant(2000);
    QTest::newRow("variance_note_required") << "variance_note_required" << QVariant(15);
  }
  void shouldWordEveryTillFailure() {
    QFETCH(QString, code);
    QFETCH(QVariant, arg);
    const PosFailure failure(code, arg);
    QCOMPARE(QString::fromUtf8(failure.what()), "PosFailure(" + code + ")");
    const QString text = PosUi::errorText(failure);
    // A code without a sentence falls back to the generic one, so equality here means a missing
    // translation.
    QVERIFY2(text != l10n::text("pos_err_generic"), qPrintable(text));
    // A brace left in the text would be a placeholder that got no argument.
    QVERIFY2(!text.contains(u'{'), qPrintable(text));
    if (!arg.isNull()) {
      // The number must appear exactly as QVariant writes it, 2000 without a group separator.
      QVERIFY2(text.contains(arg.toString()), qPrintable(text));
    }
  }

  void shouldBadgeANoteOnlyOnceCounted_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("badge");
    QTest::newRow("none") << 0 << "";
    QTest::newRow("three") << 3 << "\u00D73";
  }
  void shouldBadgeANoteOnlyOnceCounted() {
    QFETCH(int, count);
    QFETCH(QString, badge);
    int taps = 0;
    // The chip comes back without a parent, so the test owns it and deletes it through the
    // pointer.
    const std::unique_ptr<PosNoteChip> chip(PosUi::noteChip(count, 1000, 0, [&taps] { ++taps; }));
    QCOMPARE(chip->badgeText(), badge);
    // Compared with whole() rather than a literal, since the separator may depend on the machine's
    // locale.
    QCOMPARE(chip->denominationText(), PosUi::whole(1000));
    QCOMPARE(chip->color(), QRgb(0xFF1D4ED8));
    chip->click();
    QCOMPARE(taps, 1);
  }

  void shouldCountANoteFromTheKeyboard_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
    // Return on the main block and Enter on the keypad are different key codes in Qt, so each
    // needs its row.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
  }
  // Tab reaches the chip, a ring shows it has the focus, and the key counts a note.
  void shouldCountANoteFromTheKeyboard() {
    QFETCH(int, key);
    int taps = 0;
    QWidget window;
    auto* field = new QLineEdit;
    PosNoteChip* chip = PosUi::noteChip(0, 1000, 0, [&taps] { ++taps; });
    // A layout set on the window makes the window parent of the widgets added to it, so the field
    // and the chip are deleted with it.
    auto* row = new QHBoxLayout(&window);
    row->addWidget(field);
    row->addWidget(chip);
    window.show();
    // Keyboard focus is given only in an active window; without this and the wait below,
    // hasFocus() could stay false.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The focus starts in the field so that Tab has to carry it to the chip, and so that the
    // picture below shows the chip without its ring.
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    const QImage unfocused = chip->grab().toImage();
    QTest::keyClick(field, Qt::Key_Tab);
    QVERIFY(chip->hasFocus());
    QVERIFY(chip->grab().toImage() != unfocused);
    QTest::keyClick(chip, static_cast<Qt::Key>(key));
    QCOMPARE(taps, 1);
  }

  void shouldIgnoreTapsOnANoteWithoutAnAction() {
    // Without a callback the chip is disabled, so a click or key has nothing to trigger.
    const std::unique_ptr<PosNoteChip> chip(PosUi::noteChip(2, 500, 2));
    QVERIFY(!chip->isEnabled());
  }

  // A busy dialog gives no way to close it.
  void shouldOfferCloseOnlyWithAnAction() {
    const std::unique_ptr<PosDialogHero> busy(
        PosUi::dialogHero(ui::Icon::Lock, QStringLiteral("Counting"), QStringLiteral("Close shift")));
    QCOMPARE(busy->closeButton(), nullptr);
    int closes = 0;
    // Naming onClose is what brings the button; the hero above, built without it, has none.
    const std::unique_ptr<PosDialogHero> idle(PosUi::dialogHero(ui::Icon::Lock, QStringLiteral("Counting"),
                                                                QStringLiteral("Close shift"),
                                                                {.onClose = [&closes] { ++closes; }}));
    // Checked before the lines below dereference the button.
    QVERIFY(idle->closeButton() != nullptr);
    QCOMPARE(idle->closeButton()->toolTip(), QStringLiteral("Close"));
    idle->closeButton()->click();
    QCOMPARE(closes, 1);
  }

  void shouldShowNoLabelForAnEmptyOne() {
    auto* editor = new QLineEdit;
    // The label is empty on purpose: only the hint is given.
    DecoratedField field(editor, PosUi::input(QString(), {.hint = QStringLiteral("0.00")}));
    QVERIFY(!field.isLabelFloating());
    // With no label to make room for, the hint shows at once.
    QCOMPARE(editor->placeholderText(), QStringLiteral("0.00"));
  }
};

// The class with Q_OBJECT is defined in a .cpp file, so its .moc is included here, after the full
// definition.
ZZ_TEST_MAIN(pos_ui_test, PosUiTest)
#include "pos_ui_test.moc"
