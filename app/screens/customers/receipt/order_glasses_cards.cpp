/*
 * Lays out an order record as two receipt cards. OrderGlasses and EyeExamTable first read the
 * record into plain texts, then the helpers here turn these into labels and boxes, and
 * ReceiptCards::container adds the title and icon. The glasses card has two shapes, chosen by
 * showsPairs(); the eye card is a grid with a heading row and a label column. Nothing is kept
 * between calls, so a rebuild gets new widgets.
 */
#include "screens/customers/receipt/order_glasses_cards.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QVBoxLayout>

#include "core/json_values.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/receipts/receipt_cards.h"
#include "services/receipts/eye_exam_table.h"
#include "services/receipts/order_glasses.h"
#include "ui/metrics.h"

namespace {

using namespace ui::metrics;
using Tone = ReceiptCards::Tone;

QWidget* wrapped(const QString& label, const QString& value) {
  return ReceiptCards::detailText(label, value, Tone::Plain, true);
}

// Stands in for empty frame and lens texts when they are shown whole; a pair box uses the custom
// entry text instead.
QString orNotAvailable(const QString& text) { return text.isEmpty() ? QStringLiteral("N/A") : text; }

// Both rows are built even when one text is empty: a pair with a frame but no lens shows the frame
// and, under it, the custom entry text for the lens.
QWidget* pairBox(int number, const QString& frame, const QString& lens) {
  auto* box = new QFrame;
  box->setProperty("kind", "receiptPair");
  box->setObjectName(QStringLiteral("glassesPair"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(spaceMd, spaceMd, spaceMd, spaceMd);
  column->setSpacing(spaceSm);
  auto* heading = new QHBoxLayout;
  heading->setSpacing(spaceSm);
  auto* badge = new QLabel(QString::number(number));
  badge->setProperty("kind", "receiptPairNumber");
  badge->setAlignment(Qt::AlignCenter);
  heading->addWidget(badge);
  auto* title = new QLabel(l10n::text("pair_specifications"));
  title->setProperty("role", "noteStrong");
  title->setProperty("tone", "ink");
  // The stretch gives the title the spare width, so the number badge keeps its own size at the
  // start of the row.
  heading->addWidget(title, 1);
  column->addLayout(heading);
  const QString custom = l10n::text("custom_entry_params");
  column->addWidget(wrapped(l10n::text("frame_model"), frame.isEmpty() ? custom : frame));
  column->addWidget(wrapped(l10n::text("lens_profile_data"), lens.isEmpty() ? custom : lens));
  return box;
}

QLabel* cell(const QString& text, bool head) {
  auto* shown = new QLabel(text);
  shown->setProperty("kind", "receiptEyeCell");
  shown->setProperty("head", head);
  shown->setAlignment(Qt::AlignCenter);
  // The columns share the width by their stretch alone, whatever their texts.
  shown->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return shown;
}

}  // namespace

QWidget* OrderGlassesCards::glasses(const nlohmann::ordered_json& record) {
  const OrderGlasses glasses = OrderGlasses::of(record);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spaceMd);
  if (glasses.showsPairs()) {
    for (int pair = 0; pair < glasses.pairCount(); ++pair) {
      // Pairs count from 0 in the lists and from 1 on the receipt. value() gives an empty text
      // past the end of a list, so the two lists may differ in length: with a pair count of 2 and
      // a single lens block, the second box gets an empty lens and shows the custom entry text.
      column->addWidget(pairBox(pair + 1, glasses.frameBlocks.value(pair), glasses.lensBlocks.value(pair)));
    }
    const QString count = QString::number(glasses.pairCount());
    return ReceiptCards::container(
        content, l10n::text("ordered_glasses_matrix", QMap<QString, QString>{{QStringLiteral("count"), count}}),
        ui::Icon::Th);
  }
  column->addWidget(wrapped(l10n::text("frame_model_mapping"), orNotAvailable(glasses.frameText)));
  column->addWidget(wrapped(l10n::text("lens_material_profile"), orNotAvailable(glasses.lensText)));
  column->addWidget(
      wrapped(l10n::text("global_bill_remarks"), json_values::textOrEmpty(json_values::member(record, "remarks"))));
  return ReceiptCards::container(content, l10n::text("frame_lens_specification"), ui::Icon::Th);
}

QWidget* OrderGlassesCards::eyeExamination(const nlohmann::ordered_json& record) {
  const EyeExamTable table = EyeExamTable::of(record);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("eyeExamTable"));
  auto* grid = new QGridLayout(content);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  // The empty corner cell takes column 0 of the heading row, so the headings start at column 1,
  // above the values they name.
  grid->addWidget(cell(QString(), true), 0, 0);
  int column = 1;
  for (const QString& heading : EyeExamTable::headings()) {
    grid->addWidget(cell(heading, true), 0, column++);
  }
  int row = 1;
  for (const EyeExamTable::Row& eye : table.rows) {
    grid->addWidget(cell(eye.label, true), row, 0);
    // The counter is shared with the heading loop and has to return to 1 for each eye, since
    // column 0 holds the eye's label.
    column = 1;
    for (const QString& value : eye.cells) {
      // Held left to right, a value such as "-1.25" keeps its sign in front in a right-to-left
      // language. An empty value is passed on as it is, so its cell stays truly empty.
      grid->addWidget(cell(value.isEmpty() ? value : l10n::leftToRight(value), false), row, column++);
    }
    ++row;
  }
  // The row labels' column is a little wider than the values'.
  grid->setColumnStretch(0, 12);
  // With 12 for the labels and 10 for each of four value columns, the shares add up to 52: in a
  // grid 520 pixels wide the labels get 120 and each value column 100. The bound has to follow the
  // number of headings, because a further column would have no stretch and the cells ask for no
  // width of their own.
  for (int value = 1; value <= 4; ++value) {
    grid->setColumnStretch(value, 10);
  }
  return ReceiptCards::container(content, l10n::text("eye_exam_title"), ui::Icon::Eye);
}
