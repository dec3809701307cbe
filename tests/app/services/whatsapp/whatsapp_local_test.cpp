/*
 * Checks the parts of the WhatsApp code that need no network: normalising phone numbers, filling
 * and storing message templates, the switches for automatic messages, choosing the gateway address
 * and reading a gateway status. Templates, switches and the address live in the shared
 * SettingsStore, so init resets it before each row and a test writes what it needs before calling
 * the code. Message tests fill a literal or a template from WhatsappTemplateStore with the figures
 * of sampleOrder, which the expected strings repeat. A change to those figures therefore has to be
 * carried through to the expected texts.
 */
#include <array>
#include <limits>
#include <memory>

#include <QtTest>

#include <nlohmann/json.hpp>

#include "core/app_config.h"
#include "json_qtest.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "services/whatsapp/whatsapp_gateway_url.h"
#include "services/whatsapp/whatsapp_message.h"
#include "services/whatsapp/whatsapp_service.h"
#include "services/whatsapp/whatsapp_switches.h"
#include "services/whatsapp/whatsapp_template_store.h"
#include "test_harness.h"
#include "test_entries.h"

namespace {

using Kind = WhatsappTemplateStore::Kind;

// Lets the upgrade tests plant a receipt directly in the settings, without going through
// WhatsappTemplateStore::store. It must equal the key the store uses for order receipts, or load
// would miss the planted text and answer the built-in one.
const SettingsKey<QString> kReceiptKey{QStringLiteral("wa_template_order_receipt")};

// Used to prove that turning one switch off leaves the others on. A switch that is not listed here
// is not covered by that check.
constexpr std::array kSwitches{WhatsappSwitches::Switch::AutoReceipt, WhatsappSwitches::Switch::AutoReady,
                               WhatsappSwitches::Switch::AutoCompletion, WhatsappSwitches::Switch::AutoRepair,
                               WhatsappSwitches::Switch::AutoCheckup};

// The marker keeps a missing key apart from a stored empty text, which some template tests store
// on purpose.
QString storedText(const SettingsKey<QString>& key) {
  return SettingsStore::instance().get(key).value_or(QStringLiteral("<absent>"));
}

WhatsappMessage::Values sampleOrder() {
  WhatsappMessage::Values values;
  values.customerName = QStringLiteral("Ayesha Khan");
  values.deliveryDate = QStringLiteral("2026-08-05");
  values.serial = QStringLiteral("0492");
  values.shopName = QStringLiteral("Al Noor Optics");
  values.advance = 1500;
  values.balance = 3000;
  values.total = 4500;
  values.currency = QStringLiteral("SAR");
  return values;
}

// Serves as the data function of several tests, so it must be called from a _data slot, where Qt
// Test accepts columns. A new kind needs a row here to be covered by them.
void addEveryKind() {
  QTest::addColumn<Kind>("kind");
  QTest::newRow("order receipt") << Kind::OrderReceipt;
  QTest::newRow("order ready") << Kind::OrderReady;
  QTest::newRow("order completion") << Kind::OrderCompletion;
  QTest::newRow("repair ready") << Kind::RepairReady;
  QTest::newRow("eye check-up") << Kind::EyeCheckup;
}

}  // namespace

class WhatsappLocalTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { folders_ = std::make_unique<PrivateUserFolders>(); }
  // Runs before every data row, not just every test function, so a template or switch stored by
  // one row is gone in the next.
  void init() { TestHarness::resetGlobalState(); }

  void shouldNormalisePhoneNumbers_data() {
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("countryCode");
    QTest::addColumn<QString>("expected");
    const QString national = QStringLiteral("3001234567");
    const QString international = QStringLiteral("923001234567");
    // The national zero gives way to the country code: 0 3001234567 becomes 92 3001234567.
    QTest::newRow("leading zero") << QStringLiteral("03001234567") << QStringLiteral("+92") << international;
    QTest::newRow("plus, blanks and dashes")
        << QStringLiteral(" +92 300-123 45-67 ") << QStringLiteral("+92") << international;
    // The international prefix 00 is removed as a whole. Dropping only one zero would leave a
    // number that looks national and gets a second country code.
    QTest::newRow("00 prefix") << QStringLiteral("00923001234567") << QStringLiteral("+92") << international;
    QTest::newRow("national alone") << national << QStringLiteral("+92") << international;
    QTest::newRow("with the code") << international << QStringLiteral("+92") << international;
    // When the code is empty or has no digits, 92 is used, so the result still carries a country
    // code.
    QTest::newRow("empty code") << national << QString() << international;
    QTest::newRow("code without digits") << national << QStringLiteral("+") << international;
    // Input without digits gives an empty string and not a bare country code, which callers could
    // take for a number.
    QTest::newRow("no digits") << QStringLiteral("call me") << QStringLiteral("+92") << QString();
    QTest::newRow("blank") << QStringLiteral("   ") << QStringLiteral("+92") << QString();
    // Length decides when the number does not begin with the code: ten digits are taken as
    // national and get 971 in front, while the eleven digits of the next row are taken as already
    // international and stay unchanged.
    QTest::newRow("ten digits without the code")
        << QStringLiteral("5012345678") << QStringLiteral("971") << QStringLiteral("9715012345678");
    QTest::newRow("eleven digits kept without the code")
        << QStringLiteral("44123456789") << QStringLiteral("92") << QStringLiteral("44123456789");
    // A number that already begins with the code is kept even when it is short, so the code is not
    // doubled.
    QTest::newRow("short number with the code")
        << QStringLiteral("9712345") << QStringLiteral("971") << QStringLiteral("9712345");
    QTest::newRow("other country, leading zero")
        << QStringLiteral("050 123 4567") << QStringLiteral("+971") << QStringLiteral("971501234567");
    QTest::newRow("only one plus dropped") << QStringLiteral("++3001234567") << QStringLiteral("92") << international;
  }
  void shouldNormalisePhoneNumbers() {
    QFETCH(QString, phone);
    QFETCH(QString, countryCode);
    QFETCH(QString, expected);

    QCOMPARE(WhatsAppService::normalizePhoneNumber(phone, countryCode), expected);
  }

  void shouldFillEveryPlaceholderName_data() {
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QString>("value");
    // Each entry lists the spellings that must all give the same value, since stored templates may
    // use any of them. The loop below turns every spelling into a row named after it, so a failure
    // names the placeholder.
    const QList<std::pair<QStringList, QString>> names{
        {{QStringLiteral("customer_name"), QStringLiteral("customerName")}, QStringLiteral("Ayesha Khan")},
        {{QStringLiteral("shop_name"), QStringLiteral("shopName")}, QStringLiteral("Al Noor Optics")},
        {{QStringLiteral("serial_no"), QStringLiteral("serial")}, QStringLiteral("0492")},
        {{QStringLiteral("total_amount"), QStringLiteral("total")}, QStringLiteral("4500.00")},
        {{QStringLiteral("discount_amount"), QStringLiteral("discount")}, QStringLiteral("0.00")},
        {{QStringLiteral("discount_price"), QStringLiteral("discounted_price"), QStringLiteral("discounted_amount"),
          QStringLiteral("net_amount")},
         QStringLiteral("4500.00")},
        {{QStringLiteral("advance_amount"), QStringLiteral("advance")}, QStringLiteral("1500.00")},
        {{QStringLiteral("balance_amount"), QStringLiteral("balance")}, QStringLiteral("3000.00")},
        {{QStringLiteral("delivery_date"), QStringLiteral("dueDate")}, QStringLiteral("2026-08-05")},
        {{QStringLiteral("currency")}, QStringLiteral("SAR")},
    };
    for (const auto& [spellings, value] : names) {
      for (const QString& name : spellings) {
        QTest::newRow(qPrintable(name)) << QLatin1Char('{') + name + QLatin1Char('}') << value;
      }
    }
  }
  void shouldFillEveryPlaceholderName() {
    QFETCH(QString, placeholder);
    QFETCH(QString, value);

    // The placeholder appears twice to show that every occurrence is filled: <{serial}|{serial}>
    // becomes <0492|0492>. The marks around it would reveal stray blanks.
    QCOMPARE(WhatsappMessage::format(QStringLiteral("<%1|%1>").arg(placeholder), sampleOrder()),
             QStringLiteral("<%1|%1>").arg(value));
  }

  // Amounts keep their minor units, so the net is the total less the discount as written.
  void shouldPrintAmountsWithTheirMinorUnits_data() {
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("discount");
    QTest::addColumn<QString>("expected");
    const QString layout = QStringLiteral("total %1, discount %2, net %3");
    QTest::newRow("a half") << 99.5 << 0.0 << layout.arg("99.50", "0.00", "99.50");
    // The sum is slightly more than 0.3 in binary, and the extra digits must not show.
    QTest::newRow("a tenth and two tenths") << 0.1 + 0.2 << 0.0 << layout.arg("0.30", "0.00", "0.30");
    QTest::newRow("real discount") << 5000.0 << 450.5 << layout.arg("5000.00", "450.50", "4549.50");
    // Neither figure is exact in binary, yet the net must agree with the printed amounts: 100.30
    // less 0.80 is 99.50.
    QTest::newRow("net of decimal fractions") << 100.3 << 0.8 << layout.arg("100.30", "0.80", "99.50");
    // The nearest double to 2.005 lies just below it, so plain printing with two decimals would
    // give 2.00. The expected 2.01 needs rounding of the decimal value as written.
    QTest::newRow("a half of a minor unit, away from zero") << 2.005 << 0.0 << layout.arg("2.01", "0.00", "2.01");
    QTest::newRow("negative") << -2.5 << 0.0 << layout.arg("-2.50", "0.00", "-2.50");
    // A total that is not a number prints as zero, and so does the net taken from it, so that
    // "nan" does not reach a customer.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0
                                  << layout.arg("0.00", "0.00", "0.00");
  }
  void shouldPrintAmountsWithTheirMinorUnits() {
    QFETCH(double, total);
    QFETCH(double, discount);
    QFETCH(QString, expected);
    WhatsappMessage::Values values = sampleOrder();
    values.total = total;
    values.discount = discount;

    QCOMPARE(WhatsappMessage::format(QStringLiteral("total {total}, discount {discount}, net {net_amount}"), values),
             expected);
  }

  // Filled values must not be scanned again. If placeholders were replaced one after another over
  // the whole text, the {total} inside this customer name would turn into 4500.00.
  void shouldPrintValuesAsWrittenEvenWhenTheyLookLikePlaceholders() {
    WhatsappMessage::Values values = sampleOrder();
    values.customerName = QStringLiteral("{shop_name} {total}");

    QCOMPARE(WhatsappMessage::format(QStringLiteral("Hi {customer_name} from {shop_name}"), values),
             QStringLiteral("Hi {shop_name} {total} from Al Noor Optics"));
  }

  // Only exact, case-sensitive names are filled. In {{serial}} the inner pair is the placeholder
  // and the outer braces stay as text, giving {0492}.
  void shouldLeaveUnknownPlaceholdersAndStrayBracesAsTheyAre() {
    QCOMPARE(WhatsappMessage::format(QStringLiteral("{unknown} {{serial}} {Total} } {"), sampleOrder()),
             QStringLiteral("{unknown} {0492} {Total} } {"));
  }

  void shouldWriteEveryBuiltInAmountInTheShopsCurrency_data() { addEveryKind(); }
  void shouldWriteEveryBuiltInAmountInTheShopsCurrency() {
    QFETCH(Kind, kind);

    const QString message = WhatsappMessage::format(WhatsappTemplateStore::builtIn(kind), sampleOrder());

    // A brace left over would mean that a built-in text uses a placeholder that format does not
    // know.
    QVERIFY2(!message.contains(QLatin1Char('{')), qPrintable(message));
    // The sample order is in SAR, so a rupee sign here could only come from text fixed in the
    // template.
    QVERIFY2(!message.contains(QStringLiteral("Rs.")), qPrintable(message));
    // Finds an amount placeholder that does not have "{currency} " directly before it: "Rs.
    // {total_amount}" matches, "{currency} {total_amount}" does not. The raw template is searched
    // because the filled message no longer shows whether its currency came from a placeholder.
    static const QRegularExpression amountWithoutCurrency(
        QStringLiteral("(?<!\\{currency\\} )\\{(total_amount|discounted_price|advance_amount|balance_amount)\\}"));
    QVERIFY(!WhatsappTemplateStore::builtIn(kind).contains(amountWithoutCurrency));
  }

  void shouldWriteAmountLinesInTheShopsCurrencyOrRupees_data() {
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("totalLine");
    QTest::addColumn<QString>("balanceLine");
    // An unset currency, or one made of blanks, falls back to "Rs.", so an amount is not left
    // without a unit.
    QTest::newRow("none set") << QString() << QStringLiteral("• Total Bill: Rs. 4500.00")
                              << QStringLiteral("• Remaining Balance: Rs. 3000.00");
    QTest::newRow("blanks only") << QStringLiteral("  ") << QStringLiteral("• Total Bill: Rs. 4500.00")
                                 << QStringLiteral("• Remaining Balance: Rs. 3000.00");
    QTest::newRow("code") << QStringLiteral("AED") << QStringLiteral("• Total Bill: AED 4500.00")
                          << QStringLiteral("• Remaining Balance: AED 3000.00");
    QTest::newRow("symbol") << QStringLiteral("₨") << QStringLiteral("• Total Bill: ₨ 4500.00")
                            << QStringLiteral("• Remaining Balance: ₨ 3000.00");
    // Blanks around the symbol are trimmed, leaving one space between it and the amount.
    QTest::newRow("symbol with blanks") << QStringLiteral(" \u20AC ") << QStringLiteral("• Total Bill: \u20AC 4500.00")
                                        << QStringLiteral("• Remaining Balance: \u20AC 3000.00");
  }
  void shouldWriteAmountLinesInTheShopsCurrencyOrRupees() {
    QFETCH(QString, currency);
    QFETCH(QString, totalLine);
    QFETCH(QString, balanceLine);
    WhatsappMessage::Values values = sampleOrder();
    values.currency = currency;

    const QString receipt = WhatsappMessage::format(WhatsappTemplateStore::builtIn(Kind::OrderReceipt), values);
    const QString ready = WhatsappMessage::format(WhatsappTemplateStore::builtIn(Kind::OrderReady), values);

    // Splitting into lines makes the comparison cover the whole line, so extra text before or
    // after the amount fails too.
    QVERIFY2(receipt.split(QLatin1Char('\n')).contains(totalLine), qPrintable(receipt));
    QVERIFY2(receipt.split(QLatin1Char('\n')).contains(balanceLine), qPrintable(receipt));
    QVERIFY2(ready.split(QLatin1Char('\n')).contains(balanceLine), qPrintable(ready));
    // Two blanks after a colon would be the trace of an empty or untrimmed currency.
    QVERIFY2(!receipt.contains(QStringLiteral(":  ")), qPrintable(receipt));
  }

  void shouldFillTheBuiltInReceiptWithTheOrdersFigures() {
    WhatsappMessage::Values values = sampleOrder();
    // The discounted price becomes 4500 - 500 = 4000, while the remaining balance stays at the
    // 3000 given: the message prints the order's own balance and does not recalculate it.
    values.discount = 500;

    const QString message = WhatsappMessage::format(WhatsappTemplateStore::builtIn(Kind::OrderReceipt), values);

    QVERIFY(message.startsWith(QStringLiteral("Hi Ayesha Khan! Thank you for visiting Al Noor Optics.\n\n👓 *Order")));
    QVERIFY(
        message.contains(QStringLiteral("• Total Bill: SAR 4500.00\n• Discounted Price: SAR 4000.00\n"
                                        "• Advance Paid: SAR 1500.00\n• Remaining Balance: SAR 3000.00\n"
                                        "• Expected Date: 2026-08-05\n")));
  }

  void shouldAnswerTheBuiltInTextWhenNothingIsStored_data() { addEveryKind(); }
  void shouldAnswerTheBuiltInTextWhenNothingIsStored() {
    QFETCH(Kind, kind);

    QCOMPARE(WhatsappTemplateStore::load(kind), WhatsappTemplateStore::builtIn(kind));
    // Loading must not write the built-in text into the settings, or it would from then on count
    // as the shop's own template.
    QVERIFY(!SettingsStore::instance().contains(WhatsappTemplateStore::settingsKey(kind)));
  }

  void shouldAnswerAStoredTemplateOfTheShop_data() { addEveryKind(); }
  void shouldAnswerAStoredTemplateOfTheShop() {
    QFETCH(Kind, kind);
    // The {net_amount} matters for the receipt row. Without it, load would take the text for an
    // earlier receipt and add a discounted price after {total_amount}, so the answer would differ
    // from what was stored.
    const QString own = QStringLiteral("Salaam {customer_name}, order {serial_no}: Rs. {total_amount} {net_amount}");

    QVERIFY(WhatsappTemplateStore::store(kind, own));

    QCOMPARE(WhatsappTemplateStore::load(kind), own);
  }

  void shouldTreatOnlyABlankOrderReceiptAsMissing_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("builtInAnswered");
    // A blank receipt is answered with the built-in text, while for the other kinds an empty or
    // blank text is a valid template and comes back unchanged.
    QTest::newRow("receipt of blanks") << Kind::OrderReceipt << QStringLiteral(" \n\t ") << true;
    QTest::newRow("empty ready") << Kind::OrderReady << QString() << false;
    QTest::newRow("empty completion") << Kind::OrderCompletion << QString() << false;
    QTest::newRow("empty repair") << Kind::RepairReady << QString() << false;
    QTest::newRow("blank check-up") << Kind::EyeCheckup << QStringLiteral("  ") << false;
  }
  void shouldTreatOnlyABlankOrderReceiptAsMissing() {
    QFETCH(Kind, kind);
    QFETCH(QString, stored);
    QFETCH(bool, builtInAnswered);
    QVERIFY(WhatsappTemplateStore::store(kind, stored));

    QCOMPARE(WhatsappTemplateStore::load(kind), builtInAnswered ? WhatsappTemplateStore::builtIn(kind) : stored);
    // The fallback affects only the answer; the blank text itself stays in the settings.
    QCOMPARE(storedText(WhatsappTemplateStore::settingsKey(kind)), stored);
  }

  // Receipts saved by earlier versions: the discount line goes, a discounted price follows the total.
  void shouldBringAnEarlierOrderReceiptUpToDate_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("answered");
    QTest::addColumn<QString>("storedAfter");
    // The line break belongs to the inserted piece, which goes directly behind the total's
    // placeholder. Currency is itself a placeholder here, so the new line follows the shop's
    // setting even where the old text says "Rs.".
    const QString added = QStringLiteral("\n• Discounted Price: {currency} {discounted_price}");
    const QString upgraded = QStringLiteral("Total: Rs. {total_amount}") + added + QStringLiteral("\nThanks");
    // Two changes at once: the discount line disappears together with its line break, and the
    // price line is put in after {total_amount}, so "Thanks" still starts on its own line. The
    // result is also written back.
    QTest::newRow("discount line and total_amount")
        << QStringLiteral("Total: Rs. {total_amount}\n• Discount Amount: Rs. {discount_amount}\nThanks") << upgraded
        << upgraded;
    const QString twoTotals = QStringLiteral("{total} / {total}");
    // With no {total_amount} in the text, each {total} gets a price line behind it.
    QTest::newRow("every total") << twoTotals << QStringLiteral("{total}%1 / {total}%1").arg(added)
                                 << QStringLiteral("{total}%1 / {total}%1").arg(added);
    // When both spellings occur, only {total_amount} gets the price line, so it appears once.
    QTest::newRow("total_amount before total")
        << QStringLiteral("{total} {total_amount}") << QStringLiteral("{total} {total_amount}") + added
        << QStringLiteral("{total} {total_amount}") + added;
    // Without a total there is no place for a price line, and the text stays as it is.
    QTest::newRow("no amounts") << QStringLiteral("Hello {customer_name}") << QStringLiteral("Hello {customer_name}")
                                << QStringLiteral("Hello {customer_name}");
    const QString withNet = QStringLiteral("Net {net_amount}\n• Discount Amount: 0");
    // A net amount is already there, so no price line is added. The discount line is left out of
    // the answer, but the settings keep the old text. The break before that line remains because
    // only a break after it would be removed with it.
    QTest::newRow("discount line last, net present: answered only")
        << withNet << QStringLiteral("Net {net_amount}\n") << withNet;
    const QString current = QStringLiteral("Total {total_amount}, price {discount_price}");
    // {discount_price} counts as a discounted price as well, so this receipt needs no upgrade.
    QTest::newRow("current receipt untouched") << current << current << current;
  }
  void shouldBringAnEarlierOrderReceiptUpToDate() {
    QFETCH(QString, stored);
    QFETCH(QString, answered);
    QFETCH(QString, storedAfter);
    QVERIFY(SettingsStore::instance().set(kReceiptKey, stored));

    // The order matters: load is what performs the upgrade and writes it back, so the stored text
    // can be checked only after it.
    QCOMPARE(WhatsappTemplateStore::load(Kind::OrderReceipt), answered);
    QCOMPARE(storedText(kReceiptKey), storedAfter);
  }

  void shouldFillAnUpgradedReceiptInTheShopsCurrency() {
    QVERIFY(SettingsStore::instance().set(kReceiptKey, QStringLiteral("Bill Rs. {total_amount}")));
    WhatsappMessage::Values values = sampleOrder();
    values.discount = 250;

    // The shop's own "Rs." is kept as written, while the added line uses the order's currency and
    // the net of 4500 - 250 = 4250.
    QCOMPARE(WhatsappMessage::format(WhatsappTemplateStore::load(Kind::OrderReceipt), values),
             QStringLiteral("Bill Rs. 4500.00\n• Discounted Price: SAR 4250.00"));
  }

  void shouldForgetOnlyTheSessionTemplates() {
    // Every kind is stored first, so a key missing afterwards was removed by the call and was not
    // simply unset. Only the eye check-up template must survive.
    for (const Kind kind : WhatsappTemplateStore::kAll) {
      QVERIFY(WhatsappTemplateStore::store(kind, QStringLiteral("own text")));
    }

    WhatsappTemplateStore::forgetSessionTemplates();

    for (const Kind kind : WhatsappTemplateStore::kAll) {
      QCOMPARE(SettingsStore::instance().contains(WhatsappTemplateStore::settingsKey(kind)),
               kind == Kind::EyeCheckup);
    }
  }

  void shouldKeepEachSwitchOnUntilTurnedOff_data() {
    QTest::addColumn<WhatsappSwitches::Switch>("which");
    QTest::newRow("receipt") << WhatsappSwitches::Switch::AutoReceipt;
    QTest::newRow("ready") << WhatsappSwitches::Switch::AutoReady;
    QTest::newRow("completion") << WhatsappSwitches::Switch::AutoCompletion;
    QTest::newRow("repair") << WhatsappSwitches::Switch::AutoRepair;
    QTest::newRow("check-up") << WhatsappSwitches::Switch::AutoCheckup;
  }
  void shouldKeepEachSwitchOnUntilTurnedOff() {
    QFETCH(WhatsappSwitches::Switch, which);
    // Nothing is stored yet at this point, so this checks that a switch without a setting counts
    // as on.
    QVERIFY(WhatsappSwitches::isEnabled(which));

    QVERIFY(WhatsappSwitches::setEnabled(which, false));

    QVERIFY(!WhatsappSwitches::isEnabled(which));
    // The loop includes the switch just turned off, for which the expected value is false; the
    // others must still be on.
    for (const WhatsappSwitches::Switch other : kSwitches) {
      QCOMPARE(WhatsappSwitches::isEnabled(other), other != which);
    }
  }

  void shouldReachTheGatewayOnlyAtASafeAddress_data() {
    QTest::addColumn<QString>("configured");
    QTest::addColumn<bool>("used");
    QTest::addColumn<bool>("warned");
    // The used column says whether the configured address is taken or the API base URL replaces
    // it. https is accepted for any named host, plain http only for the machine itself. A set but
    // rejected value must also log a warning.
    QTest::newRow("https") << QStringLiteral("https://gateway.example.com/wa") << true << false;
    QTest::newRow("loopback address") << QStringLiteral("http://127.0.0.1:9000") << true << false;
    // The whole 127 range is loopback, not just 127.0.0.1.
    QTest::newRow("other loopback address") << QStringLiteral("http://127.8.0.1:9000") << true << false;
    QTest::newRow("localhost") << QStringLiteral("http://LocalHost:9000/gw") << true << false;
    QTest::newRow("ipv6 loopback") << QStringLiteral("http://[::1]:9000") << true << false;
    QTest::newRow("plain http elsewhere") << QStringLiteral("http://gateway.example.com") << false << true;
    // A private network address is still another machine, so plain http is refused there.
    QTest::newRow("private address") << QStringLiteral("http://192.168.1.20:9000") << false << true;
    // The host must be localhost as a whole; merely beginning with it is not enough.
    QTest::newRow("localhost as a subdomain") << QStringLiteral("http://localhost.example.com") << false << true;
    QTest::newRow("other scheme") << QStringLiteral("ftp://127.0.0.1/gw") << false << true;
    QTest::newRow("no host") << QStringLiteral("https:///gw") << false << true;
    QTest::newRow("not set") << QString() << false << false;
    // Unlike the null row above, this value really is written to the settings, but it counts as
    // not set and so gives the fallback without a warning.
    QTest::newRow("blank") << QStringLiteral("  ") << false << false;
  }
  void shouldReachTheGatewayOnlyAtASafeAddress() {
    QFETCH(QString, configured);
    QFETCH(bool, used);
    QFETCH(bool, warned);
    // isNull and not isEmpty: only the row that stands for a missing setting skips the write.
    if (!configured.isNull()) {
      QVERIFY(SettingsStore::instance().set(keys::whatsappBackendUrl, configured));
    }
    if (warned) {
      // Has to be registered before base() runs. Qt Test also fails the row if the announced
      // warning does not come.
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("whatsapp_backend_url is neither https")));
    }

    QCOMPARE(WhatsappGatewayUrl::base(), used ? QUrl(configured) : AppConfig::apiBaseUrl());
  }

  void shouldKeepAnEncodedShopIdOneSegmentOfTheGatewayPath() {
    QVERIFY(SettingsStore::instance().set(keys::whatsappBackendUrl,
                                                QStringLiteral("https://gateway.example.com/wa/")));

    // The base ends in a slash and the path begins with one, yet only one may remain between them.
    // The escapes must survive the joining: decoded, a/b?c#d e would split into two segments, a
    // query and a fragment.
    QCOMPARE(WhatsappGatewayUrl::of(QStringLiteral("/api/whatsapp/status/a%2Fb%3Fc%23d%20e")).toEncoded(),
             QByteArray("https://gateway.example.com/wa/api/whatsapp/status/a%2Fb%3Fc%23d%20e"));
  }

  void shouldTellWhetherAStatusLetsMessagesBeSent_data() {
    QTest::addColumn<nlohmann::ordered_json>("status");
    QTest::addColumn<bool>("linked");
    using Json = nlohmann::ordered_json;
    // The status text decides here even though is_active says false.
    QTest::newRow("connected") << Json{{"status", "CONNECTED"}, {"is_active", false}} << true;
    QTest::newRow("restored") << Json{{"status", "RESTORED"}} << true;
    // Without a status, a true is_active is enough.
    QTest::newRow("active without a status") << Json{{"is_active", true}} << true;
    QTest::newRow("disconnected") << Json{{"status", "DISCONNECTED"}, {"is_active", false}} << false;
    QTest::newRow("pairing") << Json{{"status", "PAIRED"}} << false;
    // The status is compared with exact case, and in the next row only a real boolean counts, so
    // the text "true" does not.
    QTest::newRow("lower case") << Json{{"status", "connected"}} << false;
    QTest::newRow("active as text") << Json{{"is_active", "true"}} << false;
    // An answer of another JSON type must give false and not throw.
    QTest::newRow("not an object") << Json::array({"CONNECTED"}) << false;
  }
  void shouldTellWhetherAStatusLetsMessagesBeSent() {
    QFETCH(nlohmann::ordered_json, status);
    QFETCH(bool, linked);

    QCOMPARE(WhatsAppService::isLinkedForSending(status), linked);
  }

  void shouldRecordTheLastSeenLinkState() {
    for (const bool linked : {true, false}) {
      WhatsAppService::updateGatewayLinkedLocal(linked);
      // The fallback is the opposite of the expected value, so a key that was not written fails
      // the check. The second pass also shows that false replaces an earlier true.
      QCOMPARE(SettingsStore::instance().get(keys::whatsappGatewayConnected).value_or(!linked), linked);
    }
  }

 private:
  // Created once in initTestCase and held for the life of the test object, so it outlasts every
  // settings write above.
  std::unique_ptr<PrivateUserFolders> folders_;
};

ZZ_TEST_GUILESS_MAIN(whatsapp_local_test, WhatsappLocalTest)
#include "whatsapp_local_test.moc"
