#include "calc_host.h"

#include <QVBoxLayout>

#include "calc_widgets/calc_scope.h"
#include "calculator_factory.h"
#include "ui/clear_scroll_area.h"

CalcHost::CalcHost(const CalcInfo& info, QWidget* parent)
    : QWidget(parent), scope_(new CalcScope(info, [this] {
        ++resets_;
        build();
      }, this)), page_(new QVBoxLayout) {
  auto* content = new QWidget;
  content->setProperty("kind", QStringLiteral("transparent"));
  auto* outer = new QVBoxLayout(content);
  outer->setContentsMargins(24, 24, 24, 24);
  outer->addLayout(page_);
  outer->addStretch(1);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new ClearScrollArea(content, this));
  build();
}

void CalcHost::build() {
  if (calculator_) {
    // The reset button that asked for this sits inside the old calculator.
    calculator_->hide();
    calculator_->deleteLater();
  }
  calculator_ = buildCalculator(scope_->info().id, *scope_);
  if (calculator_) {
    calculator_->setMaximumWidth(1180);
    page_->addWidget(calculator_);
  }
}
