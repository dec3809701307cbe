/*
 * Checks the sign-up form's rules, its messages and the values it hands on, without showing a
 * widget. Each case starts from six texts in the order of kSignUpFields and the state of the terms
 * box, which filled() puts into a SignUpForm. After validate(), the seven messages are compared
 * with translation keys turned into the loaded language. Most rows take kValid and change just the
 * fields they are about.
 */
#include "sign_up_form_test.h"

#include <QtTest>

#include "cloud_firestore/firestore.h"
#include "features/auth/sign_up_form.h"
#include "sign_up_texts.h"
#include "l10n/localizer.h"

using Field = SignUpForm::Field;
using Json = nlohmann::ordered_json;

namespace {


using Texts = SignUpTexts;

// In order: shop name, contact number, address, e-mail, password and confirmation. It passes each
// rule, so a message in a changed copy comes from the change.
const Texts kValid{QStringLiteral("Vision Point"),    QStringLiteral("+92 300 1234567"), QStringLiteral("Mall Road 5"),
                   QStringLiteral("owner@shop.test"), QStringLiteral("secret1"),         QStringLiteral("secret1")};

SignUpForm filled(const Texts& texts, bool accepted) {
  SignUpForm form;
  for (qsizetype i = 0; i < texts.size(); ++i) {
    // Text and field share the index, so texts must not hold more entries than kSignUpFields.
    form.setText(kSignUpFields[i], texts.at(i));
  }
  form.setTermsAccepted(accepted);
  return form;
}

// The message under each field and then under the acceptance row; a key where a rule
// broke, empty elsewhere.
QStringList messages(const SignUpForm& form) {
  QStringList shown;
  for (Field field : kSignUpFields) {
    shown << form.message(field);
  }
  // The terms message comes last, after the six fields, at index 6.
  return shown << form.termsMessage();
}

QStringList expected(const QStringList& keys) {
  QStringList texts;
  for (const QString& key : keys) {
    // An empty key stands for "no message" and is not looked up.
    texts << (key.isEmpty() ? QString() : Localizer::instance().text(key));
  }
  return texts;
}

}  // namespace

void SignUpFormTest::init() { QVERIFY(Localizer::instance().load(QStringLiteral("en"))); }

void SignUpFormTest::shouldApplyEachRuleToTheTextAsTyped_data() {
  QTest::addColumn<Texts>("texts");
  QTest::addColumn<bool>("accepted");
  QTest::addColumn<QStringList>("keys");
  const QString none;
  const QStringList allPass(7);
  // Expects a message in one place: only(4, "password_min_length") gives seven entries, empty but
  // for the password's.
  auto only = [&allPass](int index, const QString& key) {
    QStringList keys = allPass;
    keys[index] = key;
    return keys;
  };

  QTest::newRow("every field filled") << kValid << true << allPass;
  QTest::newRow("shop name empty") << changedTexts(kValid, {{Field::ShopName, none}}) << true << only(0, "please_enter_shop_name");
  QTest::newRow("contact number empty") << changedTexts(kValid, {{Field::ContactNumber, none}}) << true
                                        << only(1, "please_enter_contact_number");
  QTest::newRow("address empty") << changedTexts(kValid, {{Field::ShopAddress, none}}) << true << only(2, "please_enter_shop_address");
  QTest::newRow("e-mail empty") << changedTexts(kValid, {{Field::Email, none}}) << true << only(3, "please_enter_email");
  // The confirmation is emptied as well. Two empty texts match, so the password's rule is the one
  // that breaks.
  QTest::newRow("both passwords empty") << changedTexts(kValid, {{Field::Password, none}, {Field::Confirmation, none}}) << true
                                        << only(4, "please_enter_password");
  // Five characters fail and six pass, here and in the two rows of blanks. Blanks count, because
  // the length is taken from the text as typed, not trimmed.
  QTest::newRow("password of five") << changedTexts(kValid, {{Field::Password, "12345"}, {Field::Confirmation, "12345"}}) << true
                                    << only(4, "password_min_length");
  QTest::newRow("password of six") << changedTexts(kValid, {{Field::Password, "123456"}, {Field::Confirmation, "123456"}}) << true
                                   << allPass;
  QTest::newRow("five blanks") << changedTexts(kValid, {{Field::Password, "     "}, {Field::Confirmation, "     "}}) << true
                               << only(4, "password_min_length");
  QTest::newRow("six blanks") << changedTexts(kValid, {{Field::Password, "      "}, {Field::Confirmation, "      "}}) << true
                              << allPass;
  // Compared as typed too: a trailing blank or a different case is enough to break the match.
  QTest::newRow("confirmation with a trailing blank")
      << changedTexts(kValid, {{Field::Password, "secret1"}, {Field::Confirmation, "secret1 "}}) << true
      << only(5, "passwords_do_not_match");
  QTest::newRow("confirmation in another case")
      << changedTexts(kValid, {{Field::Password, "secret1"}, {Field::Confirmation, "Secret1"}}) << true
      << only(5, "passwords_do_not_match");
  QTest::newRow("confirmation empty") << changedTexts(kValid, {{Field::Password, "secret1"}, {Field::Confirmation, none}}) << true
                                      << only(5, "passwords_do_not_match");
  // A text of blanks is not empty, so these required fields pass although their trimmed values
  // would be empty.
  QTest::newRow("names of blanks") << changedTexts(kValid, {{Field::ShopName, "   "}, {Field::ShopAddress, " "}}) << true << allPass;
  QTest::newRow("box unticked") << kValid << false << only(6, "must_accept_terms");
  // Six empty texts. The confirmation stays without a message, because it equals the empty
  // password.
  QTest::newRow("nothing entered") << Texts(6) << false
                                   << QStringList{"please_enter_shop_name",    "please_enter_contact_number",
                                                  "please_enter_shop_address", "please_enter_email",
                                                  "please_enter_password",     none,
                                                  "must_accept_terms"};
}

void SignUpFormTest::shouldApplyEachRuleToTheTextAsTyped() {
  QFETCH(Texts, texts);
  QFETCH(bool, accepted);
  QFETCH(QStringList, keys);
  SignUpForm form = filled(texts, accepted);
  // Filling in a form shows nothing yet; messages appear with validate().
  QCOMPARE(messages(form), QStringList(7));
  // validate() must return true exactly for the rows that expect seven empty messages.
  QCOMPARE(form.validate(), keys == QStringList(7));
  QCOMPARE(messages(form), expected(keys));
}

void SignUpFormTest::shouldKeepTheMessagesUntilTheNextValidation() {
  SignUpForm form = filled(changedTexts(kValid, {{Field::Email, QString()}}), true);
  QVERIFY(!form.validate());
  form.setText(Field::Email, QStringLiteral("owner@shop.test"));
  form.setText(Field::ShopName, QString());
  // Neither change shows yet: the corrected e-mail keeps its message and the emptied shop name has
  // none. The next validation turns both around.
  QCOMPARE(messages(form), expected({"", "", "", "please_enter_email", "", "", ""}));
  QVERIFY(!form.validate());
  QCOMPARE(messages(form), expected({"please_enter_shop_name", "", "", "", "", "", ""}));
}

// The form is not validated here, so the trimming has to happen when the values are read. Blanks,
// tabs and line breaks at the ends go, and a shop name of blanks becomes empty, but the case of
// the e-mail stays.
void SignUpFormTest::shouldSendAndStoreTrimmedValues() {
  const SignUpForm form =
      filled({QStringLiteral("   "), QStringLiteral(" 0300 1234567 "), QStringLiteral("\tMall Road 5\n"),
              QStringLiteral("  Owner@Shop.test "), QStringLiteral(" secret1  "), QStringLiteral(" secret1  ")},
             true);
  QCOMPARE(form.email(), QStringLiteral("Owner@Shop.test"));
  QCOMPARE(form.password(), QStringLiteral("secret1"));
  const Json document = form.profileDocument();
  // Compared as text, so the order of the keys counts too: ordered_json keeps them as they were
  // inserted.
  QCOMPARE(QString::fromStdString(document.dump()),
           QString::fromStdString(Json{{"email", "Owner@Shop.test"},
                                       {"role", "user"},
                                       {"shopName", ""},
                                       {"shopContactNumber", "0300 1234567"},
                                       {"shopAddress", "Mall Road 5"},
                                       {"createdAt", plugins::Firestore::serverTimestamp()}}
                                      .dump()));
}
