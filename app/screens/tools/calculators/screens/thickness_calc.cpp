/*
 * Works out how thick a lens is at its centre and edge, and compares it across the material table.
 * The fields and the index selector write to the model; refresh() reads it back, shows the minimum
 * that applies to the lens's sign and fills the results and the comparison. Result tiles are new
 * on each refresh, but the comparison card is kept while the sign stays the same, so its bars can
 * animate between values. Tapping a bar and picking an index both end in the model's setIndex().
 */
#include "thickness_calc.h"

#include <QVBoxLayout>
#include <cmath>

#include "calc_widgets/calc_colors.h"
#include "calc_widgets/calc_elements.h"
#include "calc_widgets/num_field.h"
#include "calc_widgets/result_tile.h"
#include "calc_widgets/segmented.h"
#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "thickness_bar.h"

namespace {

// The captions follow the order of materials(), so a segment's number is also its place in that
// table. indexOf() and the chosen handler both rely on this.
QStringList indexCaptions() {
  QStringList captions;
  for (const ThicknessModel::Material& material : ThicknessModel::materials()) {
    captions.append(fixed(material.index, 2));
  }
  return captions;
}

int indexOf(double index) {
  const auto& table = ThicknessModel::materials();
  for (qsizetype i = 0; i < static_cast<qsizetype>(table.size()); ++i) {
    // The comparison is exact, with no tolerance: it finds an index copied from the table, as the
    // selector and the bars pass on, and anything else gives −1.
    if (table.at(static_cast<std::size_t>(i)).index == index) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace

ThicknessCalc::ThicknessCalc(CalcScope& scope, QWidget* parent)
    : CalcScreen(scope,
                 {.howKey = QStringLiteral("oc_thickness_how"),
                  .formulaLines = {QStringLiteral("r = 1000 (n − 1) / F"), QStringLiteral("s = r − √(r² − y²)"),
                                   QStringLiteral("−: ET = CT + s      +: CT = ET + s")}},
                 parent),
      sph_(NumField::power(l10n::text("oc_sph"), model_.sph(), -25.0, 25.0)),
      cyl_(NumField::power(l10n::text("oc_cyl"), model_.cyl(), -10.0, 10.0)),
      diameter_(numberField(l10n::text("oc_lens_diameter"), model_.diameter(), 1, 0, 20, 90, QStringLiteral("mm"))),
      minCentre_(numberField(l10n::text("oc_min_centre"), model_.minCentre(), 0.1, 1, 0.5, 6, QStringLiteral("mm"))),
      minEdge_(numberField(l10n::text("oc_min_edge"), model_.minEdge(), 0.1, 1, 0.3, 6, QStringLiteral("mm"))),
      index_(new Segmented(l10n::text("oc_index"), indexCaptions(), indexOf(model_.index()))) {
  body()->addInput(calc_elements::fieldRow({sph_, cyl_}));
  body()->addInput(calc_elements::fieldRow({diameter_, minCentre_, minEdge_}));
  body()->addInput(index_);
  connect(sph_, &NumField::changed, &model_, &ThicknessModel::setSph);
  connect(cyl_, &NumField::changed, &model_, &ThicknessModel::setCyl);
  connect(diameter_, &NumField::changed, &model_, &ThicknessModel::setDiameter);
  connect(minCentre_, &NumField::changed, &model_, &ThicknessModel::setMinCentre);
  connect(minEdge_, &NumField::changed, &model_, &ThicknessModel::setMinEdge);
  connect(index_, &Segmented::chosen, this, [this](int i) {
    model_.setIndex(ThicknessModel::materials().at(static_cast<std::size_t>(i)).index);
  });
  follow(model_);
}

void ThicknessCalc::refresh() {
  // The sign decides which thickness is the starting point. By the formulas on screen, a minus
  // lens with a centre of 2.0 mm and a sag of 3.1 mm has an edge of 5.1 mm; a plus lens with an
  // edge of 1.0 mm and the same sag has a centre of 4.1 mm.
  const bool minus = model_.isMinusLens();
  sph_->setValue(model_.sph());
  cyl_->setValue(model_.cyl());
  diameter_->setValue(model_.diameter());
  minCentre_->setValue(model_.minCentre());
  minEdge_->setValue(model_.minEdge());
  // Two fields of their own, so each keeps its value while the other shows.
  minCentre_->setVisible(minus);
  minEdge_->setVisible(!minus);
  index_->setSelected(indexOf(model_.index()));
  body()->setCopyText(model_.copyText());
  const std::optional<ThicknessModel::Result> r = model_.result();
  // Two cases arrive here: input the model calls valid but gets no thickness from, which earns the
  // red note, and input that isn't valid, which shows the empty state. In the formulas on screen,
  // n 1.5 and 25 D give r = 500 / 25 = 20 mm; at a half diameter of 35 mm, r² − y² is negative and
  // has no real root.
  if (!r) {
    body()->setResults({model_.isValid() ? calc_elements::infoNote(l10n::text("oc_thickness_invalid"),
                                                                   calc_colors::red, ui::Icon::ExclamationCircle)
                                         : calc_elements::emptyResult()});
    // The comparison goes off the screen but barsCard_ still points to it, so the next result can
    // use the same card again.
    body()->setExtras({});
    return;
  }
  body()->setResults(results(*r));
  body()->setExtras({comparison(*r)});
}

// The highlighted tile is the thickness that follows from the sag: the edge for a minus lens, the
// centre for a plus lens. The other one starts from the minimum entered.
QList<QWidget*> ThicknessCalc::results(const ThicknessModel::Result& result) const {
  const bool minus = model_.isMinusLens();
  // A saving closer to zero than 0.05 becomes a dash without a caption: 0.04 shows the dash, 12.3
  // shows 12%.
  const bool saves = std::fabs(result.saving) >= 0.05;
  return {calc_elements::tileRow({new ResultTile({.label = l10n::text("oc_centre_thickness"),
                                                  .value = fMm(result.thickness.centre), .color = calc_colors::teal,
                                                  .icon = ui::Icon::Archive, .highlight = !minus}),
                                  new ResultTile({.label = l10n::text("oc_edge_thickness"),
                                                  .value = fMm(result.thickness.edge), .color = calc_colors::teal,
                                                  .icon = ui::Icon::Archive, .highlight = minus})}),
          calc_elements::tileRow(
              {new ResultTile({.label = l10n::text("oc_strongest_meridian"),
                               .value = fD(model_.strongestMeridian()) + QStringLiteral(" D"),
                               .sub = model_.materialText() + QStringLiteral(" · n ") + ltr(fixed(model_.index(), 2)),
                               .color = calc_colors::blue, .icon = ui::Icon::Eye}),
               new ResultTile({.label = l10n::text("oc_vs_150"),
                               .value = saves ? fixed(result.saving, 0) + QStringLiteral("%") : QStringLiteral("\u2014"),
                               .sub = saves ? std::optional<QString>(l10n::text("oc_thinner")) : std::nullopt,
                               .color = calc_colors::green, .icon = ui::Icon::ArrowDown})}),
          calc_elements::infoNote(l10n::text("oc_thickness_note"), calc_colors::blue, ui::Icon::InfoCircle)};
}

// Builds the card on the first call and again when the sign flips, because the heading names the
// edge or the centre. Going from −3 to −4 only moves the bars; going from −3 to +2 makes a new
// card whose bars grow from zero.
QWidget* ThicknessCalc::comparison(const ThicknessModel::Result& result) {
  const bool minus = model_.isMinusLens();
  if (!barsCard_ || minus != barsForMinus_) {
    // The bars stay from one change to the next so each moves from where it stood.
    if (barsCard_) {
      // The old card may still be on screen until refresh() hands over the new one, so its
      // deletion waits for the event loop.
      barsCard_->deleteLater();
    }
    auto* rows = new QWidget;
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // The pointers belong to rows of the old card, so they must go before the new rows are added.
    bars_.clear();
    for (const ThicknessModel::Material& material : ThicknessModel::materials()) {
      auto* bar = new ThicknessBar(material.index, Localizer::instance().text(QLatin1String(material.labelKey)));
      const double index = material.index;
      connect(bar, &ThicknessBar::tapped, this, [this, index] { model_.setIndex(index); });
      column->addWidget(bar);
      bars_.append(bar);
    }
    barsCard_ = calc_elements::sectionCard(l10n::text(minus ? "oc_compare_edge" : "oc_compare_centre"),
                                           ui::Icon::BarChart, rows);
    CalcBody::keepAcross(barsCard_);
    barsForMinus_ = minus;
  }
  // Bars and results are matched by position, so result.bars must follow the order of materials()
  // and have an entry for each row.
  for (qsizetype i = 0; i < bars_.size(); ++i) {
    const ThicknessModel::Bar& bar = result.bars.at(static_cast<std::size_t>(i));
    bars_.at(i)->setThickness(bar.thickness, bar.fraction, bar.selected);
  }
  return barsCard_;
}
