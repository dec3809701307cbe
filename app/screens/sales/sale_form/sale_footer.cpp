/*
 * Shows the sale's totals and passes the cashier's edits of discount and net payable to the model.
 * Data runs in a circle: typing calls the model, the model emits totalsChanged, and refresh copies
 * its texts back into the fields. Nothing is calculated here; amounts and tax come from the model,
 * and labels from the tax settings. Changes of tax settings or currency go through the same
 * refresh.
 */
#include "screens/sales/sale_form/sale_footer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "l10n/typed_money.h"
#include "screens/sales/pos_ui.h"
#include "screens/sales/sale_form/sale_form_model.h"
#include "screens/state/currency_provider.h"
#include "services/settings/tax_rate_text.h"
#include "services/settings/tax_service.h"
#include "ui/busy_spinner.h"
#include "ui/decorated_field.h"
#include "ui/icon_label.h"
#include "ui/kit_button.h"
#include "ui/text_label.h"

namespace {

constexpr int kDiscountWidth = 125;
constexpr int kNetWidth = 140;

using ui::textLabel;

QLineEdit* amountEditor() {
  auto* editor = new QLineEdit;
  // Accepts digits with at most one point and no minus sign. An empty text passes too, so a field
  // can be cleared while typing. The editor owns the validator.
  editor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d*\\.?\\d*")), editor));
  editor->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  return editor;
}

// A caption over its value.
QVBoxLayout* captioned(QWidget* caption, QWidget* value) {
  auto* column = new QVBoxLayout;
  column->setSpacing(4);
  column->addWidget(caption);
  column->addWidget(value);
  return column;
}

// The amount is kept left to right so that its digits and point do not get reordered in a
// right-to-left layout.
QString amountText(double units) { return l10n::leftToRight(QString::number(units, 'f', 2)); }

}  // namespace

SaleFooter::SaleFooter(SaleFormModel& model, CurrencyProvider* currency, std::function<void()> onSave, QWidget* parent)
    : QWidget(parent),
      model_(model),
      currency_(currency),
      bill_(textLabel(QString(), "heading", "ink")),
      discount_(amountEditor()),
      net_(amountEditor()),
      discountBox_(nullptr),
      netBox_(nullptr),
      taxLines_(new QWidget),
      subtotal_(textLabel(QString(), "small", "muted")),
      tax_(textLabel(QString(), "small", "muted")),
      save_(new KitButton(l10n::text("finalize_sale"), PosUi::primaryButton(), ui::Icon::Check)),
      spinner_(new BusySpinner(24, 18)) {
  save_->setObjectName(QStringLiteral("finalizeSale"));
  save_->setAction(std::move(onSave));
  spinner_->hide();
  // The prefix needs symbol(), which reads the currency provider; that member is already set when
  // the body runs.
  discountBox_ = new DecoratedField(discount_, PosUi::input(QString(), {.prefix = QStringLiteral("- ") + symbol() + QLatin1Char(' ')}));
  netBox_ = new DecoratedField(net_, PosUi::input(QString(), {.prefix = symbol() + QLatin1Char(' ')}));
  discountBox_->setFixedWidth(kDiscountWidth);
  netBox_->setFixedWidth(kNetWidth);

  auto* discountCaption = new QWidget;
  auto* discountRow = new QHBoxLayout(discountCaption);
  discountRow->setContentsMargins(0, 0, 0, 0);
  discountRow->setSpacing(4);
  discountRow->addWidget(new IconLabel(ui::Icon::Tag, "small", "muted"));
  discountRow->addWidget(textLabel(l10n::text("discount"), "caption", "muted"));
  discountRow->addStretch();

  auto* taxColumn = new QVBoxLayout(taxLines_);
  taxColumn->setContentsMargins(0, 0, 0, 0);
  taxColumn->setSpacing(2);
  taxColumn->addWidget(subtotal_);
  taxColumn->addWidget(tax_);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(20, 12, 20, 12);
  layout->setSpacing(18);
  layout->addLayout(captioned(textLabel(l10n::text("total_bill"), "caption", "muted"), bill_));
  layout->addLayout(captioned(discountCaption, discountBox_));
  layout->addLayout(captioned(textLabel(l10n::text("net_payable"), "caption", "muted"), netBox_));
  layout->addWidget(taxLines_);
  layout->addStretch();
  layout->addWidget(spinner_);
  layout->addWidget(save_);

  // textEdited fires for typing but not for setText, so the texts written by refresh do not come
  // back to the model as edits.
  connect(discount_, &QLineEdit::textEdited, &model_, &SaleFormModel::editDiscount);
  connect(net_, &QLineEdit::textEdited, &model_, &SaleFormModel::editNet);
  connect(&model_, &SaleFormModel::totalsChanged, this, &SaleFooter::refresh);
  connect(&TaxService::settings(), &TaxSettings::changed, this, &SaleFooter::refresh);
  // The provider is optional; without one the default symbol is used and there is no change to
  // listen for.
  if (currency_ != nullptr) {
    connect(currency_, &CurrencyProvider::currencyChanged, this, &SaleFooter::refresh);
  }
  // The model emitted nothing to this widget while it was being built, so the first values are
  // fetched here.
  refresh();
}

QString SaleFooter::symbol() const { return currency_ ? currency_->currency() : CurrencyProvider::kDefaultSymbol; }

void SaleFooter::refresh() {
  const QString sign = symbol();
  bill_->setText(l10n::leftToRight(PosUi::money(sign, model_.gross())));
  // Writing an equal text would still move the cursor to the end. The model keeps the edited
  // field's text as typed, so a cashier who has entered "5." is not interrupted, while the other
  // field receives its new amount.
  if (discount_->text() != model_.discountText()) {
    discount_->setText(model_.discountText());
  }
  if (net_->text() != model_.netText()) {
    net_->setText(model_.netText());
  }
  const TaxSettings& settings = TaxService::settings();
  // The lines are hidden as one widget, and their texts are left unchanged while tax is off.
  taxLines_->setVisible(settings.isTaxEnabled());
  if (settings.isTaxEnabled()) {
    // The result is in currency units, unlike the gross above, which is in minor units.
    const TaxCalculationResult tax = model_.tax();
    subtotal_->setText(l10n::text("subtotal") + QStringLiteral(": ") + sign + QLatin1Char(' ') +
                       amountText(tax.subtotal));
    tax_->setText(TaxRateText::labelled(settings.taxLabel(), settings.taxPercentage()) + QStringLiteral(": + ") + sign +
                  QLatin1Char(' ') + amountText(tax.taxAmount));
  }
}

// The button is disabled during a save, so a second click cannot start another one. The caller
// must pass false when the save ends, also after a failure, or the button stays disabled.
void SaleFooter::setSaving(bool saving) {
  save_->setText(l10n::text(saving ? "sale_processing" : "finalize_sale"));
  save_->setEnabled(!saving);
  spinner_->setVisible(saving);
}
