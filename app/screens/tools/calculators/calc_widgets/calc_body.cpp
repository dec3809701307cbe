/*
 * Builds a calculator's fixed frame once and afterwards changes only what stands in it. The inputs
 * card, formula note and results column are three blocks in one grid, which arrange() places anew
 * when the width crosses the limit. Results and extras are separate lists that replace() refills
 * on each recomputation, so the input widgets are not touched by it.
 */
#include "calc_body.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "calc_colors.h"
#include "calc_header.h"
#include "calc_look.h"
#include "formula_note.h"
#include "l10n/localizer.h"
#include "screens/sales/pos_ui.h"
#include "ui/painting.h"

namespace {

QWidget* livePill() {
  return PosUi::pill(l10n::text("oc_live"), calc_colors::green, ui::Icon::Circle);
}

}  // namespace

CalcBody::CalcBody(CalcScope& scope, const CalcBodySpec& spec, QWidget* parent)
    : QWidget(parent),
      spec_(spec),
      header_(new CalcHeader(scope, this)),
      inputsCard_(nullptr),
      inputs_(new QVBoxLayout),
      results_(new QWidget(this)),
      resultList_(new QVBoxLayout),
      note_(new FormulaNote(Localizer::instance().text(spec.howKey), spec.formulaLines, this)),
      extras_(new QVBoxLayout),
      grid_(new QGridLayout) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(18);
  column->addWidget(header_);

  auto* inputsContent = new QWidget;
  auto* inputsColumn = new QVBoxLayout(inputsContent);
  inputsColumn->setContentsMargins(0, 0, 0, 0);
  inputsColumn->setSpacing(12);
  inputsColumn->addWidget(PosUi::sectionTitle(l10n::text("oc_inputs"), ui::Icon::Cog));
  inputs_->setSpacing(14);
  inputsColumn->addLayout(inputs_);
  // The card wraps content that has to exist first, so it is made here and not in the initialiser
  // list; arrange() needs it.
  inputsCard_ = PosUi::card(inputsContent, std::nullopt, QMargins(16, 14, 16, 16));

  auto* resultsColumn = new QVBoxLayout(results_);
  resultsColumn->setContentsMargins(0, 0, 0, 0);
  resultsColumn->setSpacing(12);
  resultsColumn->addWidget(PosUi::sectionTitle(l10n::text("oc_results"), ui::Icon::BarChart, livePill()));
  resultList_->setSpacing(12);
  resultsColumn->addLayout(resultList_);
  resultsColumn->addStretch(1);

  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setHorizontalSpacing(18);
  grid_->setVerticalSpacing(18);
  column->addLayout(grid_);
  extras_->setSpacing(18);
  column->addLayout(extras_);
  column->addStretch(1);
  // resizeEvent acts only on a change of twoColumns_, so the first placement has to be made here.
  arrange(true);
}

void CalcBody::addInput(QWidget* input) {
  inputs_->addWidget(input);
}

// The mark is a property that replace() reads, so it has to be set before the first replacement
// that leaves the widget out.
void CalcBody::keepAcross(QWidget* widget) {
  widget->setProperty("calcKept", true);
}

// Empties the layout, then adds the new list in its order. Going from A, B to B, C hides A and
// deletes it later unless it is marked as kept, leaves B alive and adds C. An empty list just
// clears the layout.
void CalcBody::replace(QVBoxLayout* layout, const QList<QWidget*>& widgets) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    QWidget* old = item->widget();
    delete item;
    if (!old || widgets.contains(old)) {
      continue;
    }
    // Deletion waits for the event loop, so without hiding the old widget would stay visible
    // beside the new ones until then.
    old->hide();
    if (!old->property("calcKept").toBool()) {
      // A result may be the sender of the change that replaces it: delete it later.
      old->deleteLater();
    }
  }
  for (QWidget* widget : widgets) {
    layout->addWidget(widget);
    // A kept widget may have been hidden by an earlier replacement. Showing comes after addWidget,
    // which gives the widget its parent; without one it would open as a window.
    widget->show();
  }
}

void CalcBody::setResults(const QList<QWidget*>& results) {
  replace(resultList_, results);
}

void CalcBody::setExtras(const QList<QWidget*>& extras) {
  replace(extras_, extras);
}

void CalcBody::setCopyText(const std::optional<QString>& copyText) {
  header_->setCopyText(copyText);
}

void CalcBody::arrange(bool twoColumns) {
  twoColumns_ = twoColumns;
  grid_->removeWidget(inputsCard_);
  grid_->removeWidget(note_);
  grid_->removeWidget(results_);
  if (twoColumns) {
    grid_->addWidget(inputsCard_, 0, 0);
    grid_->addWidget(note_, 1, 0);
    // The results span three rows, and the empty third row takes the spare height, so long results
    // do not pull the inputs and the note apart.
    grid_->addWidget(results_, 0, 1, 3, 1);
    grid_->setRowStretch(2, 1);
    // With shares of 5 and 6, a width of 1118 less the gap of 18 is split into 500 and 600, as far
    // as minimum sizes allow.
    grid_->setColumnStretch(0, spec_.inputsFlex);
    grid_->setColumnStretch(1, spec_.resultsFlex);
  } else {
    grid_->addWidget(inputsCard_, 0, 0);
    grid_->addWidget(results_, 1, 0);
    grid_->addWidget(note_, 2, 0);
    // The grid remembers stretches from the other arrangement, so the third row and second column
    // have to be set back to 0.
    grid_->setRowStretch(2, 0);
    grid_->setColumnStretch(0, 1);
    grid_->setColumnStretch(1, 0);
  }
  grid_->setAlignment(inputsCard_, Qt::AlignTop);
  grid_->setAlignment(note_, Qt::AlignTop);
}

void CalcBody::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool twoColumns = width() >= ui::scaled(this, kTwoColumnWidth);
  if (twoColumns != twoColumns_) {
    arrange(twoColumns);
  }
}
