/*
 * Drives the inputs of an eye prescription with choices, keys and clicks, and checks both what
 * they store and what they show. PrescriptionForm joins two eye cards, two additions and the
 * distance to one EyeDataControllers and counts the change notices it gets. The controllers are
 * the shared state: inputs write into them, load() fills them from an order and the inputs follow,
 * and toJson() gives the order back. Building a card already turns empty powers into "0.00", so it
 * matters whether a test loads before or after it builds the form.
 */
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include "application_look.h"
#include "build_paths.h"
#include "screens/customers/model/customer_form_helpers.h"
#include "l10n/localizer.h"
#include "private_user_folders.h"
#include "screens/customers/eye_cards/axis_input.h"
#include "screens/customers/eye_cards/eye_card.h"
#include "screens/customers/eye_cards/eye_dropdown.h"
#include "screens/customers/eye_cards/ipd_card.h"
#include "screenshot.h"
#include "test_harness.h"
#include "ui/look.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using Section = EyeData::Section;
using Field = EyeData::Field;

// What an order form puts together from the eye cards: both eyes, the additions and
// the interpupillary distance, on one prescription of its own.
class PrescriptionForm : public QWidget {
 public:
  PrescriptionForm() {
    const QStringList powers = CustomerFormHelpers::generateEyeValues();
    // Both cards get the same callbacks, and these point into this form, so a card must not call
    // them once the form is gone.
    const auto card = [&](Section eye, const char* titleKey) {
      return new EyeCard(controllers, eye,
                         {.sphValues = powers,
                          .cylValues = powers,
                          .vaValues = EyeData::visualAcuityValues(),
                          .titleKey = QString::fromLatin1(titleKey),
                          .onChange = [this] { ++changes; },
                          .onCopy = [this] { controllers.copyRightToLeft(); }});
    };
    right = card(Section::RightEye, "right_eye");
    left = card(Section::LeftEye, "left_eye");
    // The two additions share one section: the right one is kept in its Sph field and the left one
    // in its Cyl field, so "ADD SPH" is the right eye's addition and "ADD CYL" the left eye's.
    addRight = new EyeDropdown(controllers, Section::Add, Field::Sph, powers, l10n::text("ADD (Right)"),
                               [this] { ++changes; });
    addLeft = new EyeDropdown(controllers, Section::Add, Field::Cyl, powers, l10n::text("ADD (Left)"),
                              [this] { ++changes; });
    // Takes no callback, so a typed distance is stored without being counted in `changes`.
    ipd = new IpdCard(controllers);
    auto* eyes = new QHBoxLayout;
    eyes->addWidget(right);
    eyes->addWidget(left);
    auto* additions = new QHBoxLayout;
    additions->addWidget(addRight);
    additions->addWidget(addLeft);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(eyes);
    layout->addLayout(additions);
    layout->addWidget(ipd);
    layout->addStretch();
    setProperty("kind", QStringLiteral("transparent"));
  }

  // Held by value, one set for each form. All the inputs of the form refer to it.
  EyeDataControllers controllers;
  EyeCard* right;
  EyeCard* left;
  EyeDropdown* addRight;
  EyeDropdown* addLeft;
  IpdCard* ipd;
  int changes = 0;
};

// Picks the list value `value` as a user would.
void choose(QComboBox* choice, const QString& value) {
  // Looks for the stored value, not the text shown. A value that is not on the list gives -1 and
  // fails the test.
  const int index = choice->findData(value);
  QVERIFY(index >= 0);
  choice->setCurrentIndex(index);
  // QComboBox sends activated() only when a user picks an entry, not for setCurrentIndex(), so it
  // is sent by hand.
  emit choice->activated(index);
}

// In the order sph, cyl, axis, va. A choice with nothing selected reads as an empty string, just
// like an empty axis.
QStringList shownChoices(const EyeCard* card) {
  return {card->sph()->choice()->currentData().toString(), card->cyl()->choice()->currentData().toString(),
          card->axis()->input()->text(), card->va()->choice()->currentData().toString()};
}

}  // namespace

class EyeCardsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { useApplicationAssets(build_paths::sourceAssetsDir()); }
  void cleanup() { Look::setZoom(1.0); }
  // Runs before every test and every data row, so neither stored state nor the language of an
  // earlier row carries over.
  void init() {
    TestHarness::resetGlobalState();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void shouldTurnAnEmptyChoiceIntoZeroWhenBuilt() {
    EyeDataControllers controllers;
    // Loaded before the card exists, so these empty texts are what its constructor finds.
    controllers.load(Json{{"RIGHT EYE SPH", ""}, {"RIGHT EYE VA", ""}, {"LEFT EYE AXIS", ""}});
    QCOMPARE(controllers.text(Section::RightEye, Field::Va), QString());

    const EyeCard right(controllers, Section::RightEye,
                        {.sphValues = CustomerFormHelpers::generateEyeValues(),
                         .vaValues = EyeData::visualAcuityValues(),
                         .titleKey = QStringLiteral("right_eye")});

    // The card writes the default back into the controllers and does not merely show it.
    QCOMPARE(controllers.text(Section::RightEye, Field::Sph), QStringLiteral("0.00"));
    QCOMPARE(right.sph()->choice()->currentData().toString(), QStringLiteral("0.00"));
    // "0.00" is no visual acuity: the choice shows nothing, the text stays.
    QCOMPARE(controllers.text(Section::RightEye, Field::Va), QStringLiteral("0.00"));
    QCOMPARE(right.va()->choice()->currentIndex(), -1);
    // The axis is typed, not chosen, and gets no default: empty stays empty.
    QCOMPARE(controllers.text(Section::RightEye, Field::Axis), QString());
  }

  void shouldKeepAStoredPowerThatIsNotOnTheList() {
    PrescriptionForm form;
    // "-0.5" is matched as text and is not an entry of the list, so nothing is selected, yet the
    // stored text is neither rounded nor replaced. The addition loses its " (Right)" for the
    // choice only and keeps it in the stored value.
    form.controllers.load(Json{{"RIGHT EYE CYL", "-0.5"}, {"ADD SPH", "+1.50 (Right)"}});

    QCOMPARE(form.right->cyl()->choice()->currentIndex(), -1);
    QCOMPARE(form.addRight->choice()->currentData().toString(), QStringLiteral("+1.50"));
    QCOMPARE(form.controllers.toJson()["RIGHT EYE CYL"], Json("-0.5"));
    QCOMPARE(form.controllers.toJson()["ADD SPH"], Json("+1.50 (Right)"));
  }

  void shouldWriteEachChoiceAndTellTheForm() {
    PrescriptionForm form;

    choose(form.right->sph()->choice(), QStringLiteral("-1.25"));
    choose(form.left->va()->choice(), QStringLiteral("6/9"));
    choose(form.addLeft->choice(), QStringLiteral("+2.00"));
    QTest::keyClicks(form.right->axis()->input(), QStringLiteral("90"));

    // Three choices and two typed digits: each key in the axis field is a change of its own.
    QCOMPARE(form.changes, 5);
    const Json stored = form.controllers.toJson();
    QCOMPARE(stored["RIGHT EYE SPH"], Json("-1.25"));
    QCOMPARE(stored["LEFT EYE VA"], Json("6/9"));
    QCOMPARE(stored["ADD CYL"], Json("+2.00 (Left)"));
    QCOMPARE(stored["RIGHT EYE AXIS"], Json("90"));
  }

  void shouldShowLimit180UnderAnAxisItRefuses_data() {
    QTest::addColumn<QString>("axis");
    QTest::addColumn<QString>("message");
    // 180 is the last axis accepted and 181 the first refused. An empty axis passes, since it need
    // not be filled in, while letters are refused like a number that is too large.
    QTest::newRow("180") << "180" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("181") << "181" << "Limit 180";
    QTest::newRow("letters") << "ax" << "Limit 180";
  }
  void shouldShowLimit180UnderAnAxisItRefuses() {
    QFETCH(QString, axis);
    QFETCH(QString, message);
    PrescriptionForm form;
    QTest::keyClicks(form.left->axis()->input(), axis);

    // The message comes from validate(), which returns true exactly when there is none.
    QCOMPARE(form.left->axis()->validate(), message.isEmpty());
    QCOMPARE(form.left->axis()->error(), message);
    // Typing again clears the message until the next check.
    QTest::keyClick(form.left->axis()->input(), Qt::Key_Backspace);
    QCOMPARE(form.left->axis()->error(), QString());
  }

  void shouldCopyTheRightEyeOntoTheLeftCard() {
    PrescriptionForm form;
    choose(form.right->sph()->choice(), QStringLiteral("-2.00"));
    choose(form.right->cyl()->choice(), QStringLiteral("-0.75"));
    // Gives the left axis something to lose, so that the copy of an empty right axis can be seen.
    QTest::keyClicks(form.left->axis()->input(), QStringLiteral("35"));
    choose(form.addRight->choice(), QStringLiteral("+1.00"));
    // Forgets the choices made so far, so that only the copy is counted.
    form.changes = 0;

    // Copying goes from right to left only, so just the left card has a chip for it.
    QVERIFY(form.right->copyChip() == nullptr);
    QTest::mouseClick(form.left->copyChip(), Qt::LeftButton);

    // The empty right axis empties the left one; the additions stay.
    QCOMPARE(shownChoices(form.left), (QStringList{"-2.00", "-0.75", "", ""}));
    QCOMPARE(form.left->va()->choice()->currentIndex(), -1);
    // The default "0.00" of the right eye is copied too. It is no entry of the acuity list, hence
    // the empty choice.
    QCOMPARE(form.controllers.text(Section::LeftEye, Field::Va), QStringLiteral("0.00"));
    QCOMPARE(form.addRight->choice()->currentData().toString(), QStringLiteral("+1.00"));
    // Several fields were copied, but the form is told once.
    QCOMPARE(form.changes, 1);
  }

  void shouldKeepTheDistanceWithoutTellingTheForm() {
    PrescriptionForm form;
    QTest::keyClicks(form.ipd->input(), QStringLiteral("64"));

    // The distance has a section of its own and uses its Sph field, which makes it "IPD SPH" in an
    // order.
    QCOMPARE(form.controllers.text(Section::Ipd, Field::Sph), QStringLiteral("64"));
    QCOMPARE(form.changes, 0);
  }

  // Each order form has its own prescription: a new form shows the defaults whatever
  // another form holds, and an earlier customer's order fills over the defaults, not
  // over what was typed for someone else.
  void shouldNotShareAPrescriptionBetweenForms() {
    PrescriptionForm earlier;
    choose(earlier.right->sph()->choice(), QStringLiteral("-3.00"));
    QTest::keyClicks(earlier.right->axis()->input(), QStringLiteral("120"));
    QTest::keyClicks(earlier.ipd->input(), QStringLiteral("66"));

    PrescriptionForm next;
    QCOMPARE(shownChoices(next.right), (QStringList{"0.00", "0.00", "", ""}));
    QCOMPARE(next.ipd->input()->text(), QString());

    // Neither this power nor the axis after it is named in the order loaded next, so both must
    // fall back: +4.00 to "0.00" and 15 to empty.
    choose(next.left->sph()->choice(), QStringLiteral("+4.00"));
    QTest::keyClicks(next.left->axis()->input(), QStringLiteral("15"));
    next.controllers.load(Json{{"RIGHT EYE SPH", "-1.00"}, {"LEFT EYE CYL", "-0.25"}});

    QCOMPARE(shownChoices(next.right), (QStringList{"-1.00", "0.00", "", ""}));
    QCOMPARE(shownChoices(next.left), (QStringList{"0.00", "-0.25", "", ""}));
    QCOMPARE(shownChoices(earlier.right), (QStringList{"-3.00", "0.00", "120", ""}));
    // Empty texts are left out, so no axis and no distance appears. The order of the keys counts
    // as well, because ordered_json compares them in sequence.
    QCOMPARE(next.controllers.toJson(),
             (Json{{"RIGHT EYE SPH", "-1.00"}, {"RIGHT EYE CYL", "0.00"}, {"RIGHT EYE VA", "0.00"},
                   {"LEFT EYE SPH", "0.00"}, {"LEFT EYE CYL", "-0.25"}, {"LEFT EYE VA", "0.00"},
                   {"ADD SPH", "0.00 (Right)"}, {"ADD CYL", "0.00 (Left)"}}));
  }

  void shouldLookWholeInEachLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("zoom");
    QTest::newRow("en") << "en" << 1.0;
    QTest::newRow("ar") << "ar" << 1.0;
    QTest::newRow("en_zoomed") << "en" << 1.5;
  }
  void shouldLookWholeInEachLanguage() {
    QFETCH(QString, language);
    QFETCH(double, zoom);
    QVERIFY(Localizer::instance().load(language));
    // Set before the form is built, so that its inputs are made at this zoom from the start.
    Look::setZoom(zoom);
    PrescriptionForm form;
    form.controllers.load(Json{{"RIGHT EYE SPH", "-1.25"}, {"RIGHT EYE CYL", "-0.50"}, {"RIGHT EYE AXIS", "180"},
                               {"RIGHT EYE VA", "6/6"}, {"LEFT EYE SPH", "+0.75"}, {"LEFT EYE CYL", "-0.25"},
                               {"LEFT EYE AXIS", "170"}, {"LEFT EYE VA", "6/9"}, {"ADD SPH", "+1.50 (Right)"},
                               {"ADD CYL", "+1.50 (Left)"}, {"IPD SPH", "63"}});
    // setText() is no typing and sends no textEdited(), so the same axis is also put into the
    // controllers and the two agree.
    form.left->axis()->input()->setText(QStringLiteral("181"));
    form.controllers.setText(Section::LeftEye, Field::Axis, QStringLiteral("181"));
    // Brings up the message under the axis, so that the picture shows a refused value as well.
    QVERIFY(!form.left->axis()->validate());
    // The window grows with the zoom: 760 by 420 becomes 1140 by 630 at 1.5.
    form.resize(static_cast<int>(760 * zoom), static_cast<int>(420 * zoom));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.layoutDirection(), language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
    // Named after the data row and not the language, or "en_zoomed" would overwrite the picture of
    // "en".
    QVERIFY(!saveScreenshot(&form, QStringLiteral("eye_cards_%1").arg(QString::fromLatin1(QTest::currentDataTag())))
                 .isEmpty());
  }
};

ZZ_TEST_ENTRY(eye_cards_test) {
  // Built before the application, so that the private folders are in place before Qt starts.
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  EyeCardsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "eye_cards_test.moc"
