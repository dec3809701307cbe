/*
 * Turns the banner's reports into one of four pages: spinner, blank, locked card or sale form.
 * onState and onError only store what was reported, and showState then derives the whole display
 * from state_ and error_. Commands run the other way, through the functions in banner_: the locked
 * card opens a shift, the expense button records a movement and a saved sale triggers a reload.
 * That reload comes back as another report, which closes the circle.
 */
#include "screens/sales/staff_pos_view.h"

#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/sales/pos_ui.h"
#include "screens/sales/staff_pos_locked_card.h"
#include "ui/busy_spinner.h"
#include "ui/fading_stack.h"
#include "ui/kit_button.h"

namespace {

// An operation of the banner, run only while there is one to run.
void runIfAny(const std::function<void()>& operation) {
  // Calling an empty std::function throws, and a banner may leave an operation unset.
  if (operation) {
    operation();
  }
}

}  // namespace

StaffPosView::StaffPosView(const BannerFactory& makeBanner, SaleFormFactory makeSaleForm, QWidget* parent)
    : QWidget(parent), makeSaleForm_(std::move(makeSaleForm)) {
  setObjectName(QStringLiteral("staffPosView"));
  QPointer<StaffPosView> self(this);
  body_ = new FadingStack(this);
  spinner_ = new BusySpinner;
  nothing_ = new QWidget;
  // The action looks up banner_.open when the button is pressed, not now, because banner_ is
  // filled only further down.
  locked_ = new StaffPosLockedCard([self] {
    if (self) {
      runIfAny(self->banner_.open);
    }
  });
  body_->addWidget(spinner_);
  body_->addWidget(nothing_);
  body_->addWidget(locked_);
  // The header and the body's pages must exist before the banner is made. A banner that reports at
  // once runs showState, which already uses the expense button, the subtitle and the locked card.
  QWidget* header = buildHeader();
  // The banner may report at once or long after; either way only to a view still shown.
  banner_ = makeBanner(BannerReports{.onState =
                                         [self](const ShiftState& state) {
                                           if (self) {
                                             self->onState(state);
                                           }
                                         },
                                     .onError =
                                         [self] {
                                           if (self) {
                                             self->onError();
                                           }
                                         }});

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);
  column->addWidget(header);
  if (banner_.widget != nullptr) {
    column->addWidget(banner_.widget);
  }
  column->addWidget(body_, 1);
  // Shows the spinner if no report has come yet; after an early report it merely repeats the same
  // display.
  showState();
}

QWidget* StaffPosView::buildHeader() {
  auto* header = new QWidget;
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* title = new QLabel(l10n::text("pos_staff_pos_title"));
  title->setProperty("role", QStringLiteral("title"));
  texts->addWidget(title);
  subtitle_ = new QLabel;
  subtitle_->setObjectName(QStringLiteral("staffPosSubtitle"));
  subtitle_->setProperty("role", QStringLiteral("caption"));
  subtitle_->setProperty("tone", QStringLiteral("muted"));
  // The counter's and the person's names may be Latin inside a right-to-left page.
  subtitle_->setAlignment(Qt::AlignVCenter | Qt::AlignAbsolute |
                          (Localizer::instance().isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
  texts->addWidget(subtitle_);
  row->addLayout(texts, 1);
  expense_ = new KitButton(l10n::text("pos_add_expense"), PosUi::outlineButton(), ui::Icon::Coffee);
  expense_->setObjectName(QStringLiteral("staffPosAddExpense"));
  QPointer<StaffPosView> self(this);
  expense_->setAction([self] {
    if (self) {
      runIfAny(self->banner_.movement);
    }
  });
  row->addWidget(expense_, 0, Qt::AlignVCenter);
  return header;
}

// Before the first report both this and isLocked are false, so one is not the opposite of the
// other.
bool StaffPosView::isOpenForSale() const { return state_ && state_->shift.has_value(); }

bool StaffPosView::isLocked() const { return state_ && !state_->shift.has_value(); }

void StaffPosView::onState(const ShiftState& state) {
  // Must be read before state_ is overwritten, or a newly opened shift could not be told from one
  // that was open already.
  const bool wasOpen = isOpenForSale();
  state_ = state;
  error_ = false;
  // Only a shift that has just opened gets a fresh form: a reload of the same open shift
  // leaves the sale being typed alone.
  if (!wasOpen && isOpenForSale()) {
    replaceSaleForm();
  }
  showState();
}

void StaffPosView::onError() {
  // The last known state is kept, so a failed reload leaves the form or the locked card in place.
  // Only when no state was ever reported does the spinner give way to the blank page.
  error_ = true;
  showState();
}

void StaffPosView::dropSaleForm() {
  if (form_) {
    body_->removeWidget(form_);
    // Deleted later and not at once, because this can be reached from the form's own saved
    // callback through a reload. The pointer is cleared by hand, as the QPointer becomes null only
    // when the deletion really happens.
    form_->deleteLater();
    form_ = nullptr;
  }
}

void StaffPosView::replaceSaleForm() {
  dropSaleForm();
  QPointer<StaffPosView> self(this);
  form_ = makeSaleForm_([self] {
    if (self) {
      runIfAny(self->banner_.reload);
    }
  });
  body_->addWidget(form_);
}

void StaffPosView::showState() {
  // Movements are allowed only during an open shift, so the button is off while loading and while
  // locked.
  expense_->setEnabled(isOpenForSale());
  subtitle_->setVisible(state_.has_value());
  if (!state_) {
    body_->fadeTo(error_ ? nothing_ : spinner_);
    return;
  }
  const PosSession& session = state_->session;
  subtitle_->setText(l10n::text("pos_staff_pos_subtitle",
                                QMap<QString, QString>{{QStringLiteral("counter"), PosUi::counterLabel(session)},
                                                       {QStringLiteral("name"), session.actorName}}));
  locked_->setActorName(session.actorName);
  if (isOpenForSale()) {
    // form_ is set here because onState creates the form on the change to open, before it calls
    // showState.
    body_->fadeTo(form_);
    return;
  }
  // A closed counter's form is gone for good: the next shift starts with a fresh one.
  dropSaleForm();
  body_->fadeTo(locked_);
}
