/*
 * Loads the till policies, shows them and sends the changes made to them. load asks the API,
 * showAnswer stores the result in owner_ and staff_ or sets errorKey_, and rebuild replaces the
 * whole content with a spinner, an error or the table, depending on that state. PIN and limit
 * edits pass through PolicyValueQuestion and a StaffPolicyInput check before save, while the
 * switches call save directly. A successful save calls load again, so no edit is written into
 * owner_ or staff_ by hand.
 */
#include "screens/audit/widgets/staff_policies_dialog.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/json_values.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/audit/widgets/policy_value_question.h"
#include "screens/audit/widgets/staff_policy_input.h"
#include "screens/sales/pos_ui.h"
#include "ui/busy_spinner.h"
#include "ui/colors.h"
#include "ui/kit_button.h"
#include "ui/toggle_switch.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"

namespace {

using Json = nlohmann::ordered_json;

// Minimum height of the dialog's body; staffTable also derives the cap for its scroll area from
// it.
constexpr int kHeight = 420;

// A value with no scalar text gives an empty id, which ownerLine treats as having no owner to act
// on.
QString idOf(const Json& value) { return json_values::scalarText(value).value_or(QString()); }

QLabel* headerLabel(const char* key) {
  auto* label = new QLabel(l10n::text(key));
  label->setProperty("role", QStringLiteral("caption"));
  label->setProperty("tone", QStringLiteral("muted"));
  return label;
}

}  // namespace

// The body starts its first load in its own constructor, so the request is already under way when
// the dialog opens.
AppDialog* StaffPoliciesDialog::open(QWidget* context, ApiService& api) {
  auto* body = new StaffPoliciesDialog(api);
  auto* dialog = new AppDialog({.title = l10n::text("pos_policies_title"),
                                .subtitle = l10n::text("pos_policies_subtitle"),
                                .icon = ui::Icon::Sliders,
                                .color = ui::colors::accent,
                                .child = body,
                                .maxWidth = 980},
                               context);
  dialog->setObjectName(QStringLiteral("staffPoliciesDialog"));
  dialog->setMaximumHeight(640);
  dialog->open();
  return dialog;
}

StaffPoliciesDialog::StaffPoliciesDialog(ApiService& api, QWidget* parent)
    : QWidget(parent), api_(api), layout_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("staffPolicies"));
  // The dialog takes its size while it loads: room for the table that comes.
  setMinimumHeight(kHeight);
  layout_->setContentsMargins(0, 0, 0, 0);
  rebuild();
  load();
}

// The flags are set before rebuild, so the spinner replaces the old table or error at once.
// Passing this as the context to QCoro::connect means the handler is not run if the widget is
// destroyed before the answer comes.
void StaffPoliciesDialog::load() {
  loading_ = true;
  errorKey_.reset();
  rebuild();
  QCoro::connect(api_.policies(), this, [this](const AuditApi::Answer& answer) { showAnswer(answer); });
}

// Runs for good and failed answers alike. After a failure owner_ and staff_ keep their former
// values, but rebuild shows the error instead of them. loaded is emitted last, so a listener finds
// the new content in place.
void StaffPoliciesDialog::showAnswer(const AuditApi::Answer& answer) {
  loading_ = false;
  if (answer.ok()) {
    const Json& owner = json_values::member(answer.value(), "owner");
    const Json& staff = json_values::member(answer.value(), "staff");
    // A missing or wrongly typed part becomes an empty object or array, so that rebuild can look
    // up members and loop over the staff without checking the types again.
    owner_ = owner.is_object() ? owner : Json::object();
    staff_ = staff.is_array() ? staff : Json::array();
  } else {
    errorKey_ = QStringLiteral("pos_err_generic");
  }
  rebuild();
  emit loaded();
}

// On failure nothing is reloaded: the widgets still show the values from before the edit, because
// none of them takes over a new value by itself.
void StaffPoliciesDialog::save(const QString& staffId, Json changes) {
  QCoro::connect(api_.savePolicy(staffId, std::move(changes)), this, [this](const AuditApi::Answer& answer) {
    if (!answer.ok()) {
      PosUi::snack(this, l10n::text("pos_err_generic"), true);
      return;
    }
    PosUi::snack(this, l10n::text("pos_policy_saved"));
    load();
  });
}

void StaffPoliciesDialog::setPin(const QString& staffId) {
  QCoro::connect(PolicyValueQuestion::ask(
                     this, {.title = l10n::text("pos_set_pin_title"), .helper = l10n::text("pos_pin_rules"), .pin = true}),
                 this,
                 [this, staffId](const std::optional<QString>& typed) {
                   // A cancelled question ends silently, whereas a text that breaks the PIN rules
                   // gets a message; neither sends anything.
                   if (!typed) {
                     return;
                   }
                   const std::optional<QString> pin = StaffPolicyInput::pin(*typed);
                   if (!pin) {
                     PosUi::snack(this, l10n::text("pos_pin_rules"), true);
                     return;
                   }
                   // The PIN is sent as a string, which keeps leading zeros: "0042" would become
                   // 42 as a number.
                   save(staffId, Json{{"pin", pin->toStdString()}});
                 });
}

// Edits one limit, where key names the policy member to change and titleKey the translated title
// of the question. A null current value starts the field empty.
void StaffPoliciesDialog::editNumber(const QString& staffId, const QString& key, const QString& titleKey,
                                     const Json& current) {
  QCoro::connect(PolicyValueQuestion::ask(this, {.title = l10n::text(titleKey.toUtf8().constData()),
                                                 .helper = l10n::text("pos_empty_means_no_limit"),
                                                 .initial = StaffPolicyInput::limitText(current)}),
                 this, [this, staffId, key](const std::optional<QString>& typed) {
                   if (!typed) {
                     return;
                   }
                   // Two kinds of nothing meet here. No value at all means the text was refused,
                   // while a value holding JSON null means no limit and is sent as such. For
                   // max_cash_out_amount, an empty field sends null and "abc" only shows the
                   // message. The cap of 100 applies to the discount alone, so "150" is refused
                   // there but passes as a cash-out limit.
                   const std::optional<Json> value =
                       StaffPolicyInput::limit(*typed, key == QLatin1String("max_discount_pct"));
                   if (!value) {
                     PosUi::snack(this, l10n::text("pos_policy_invalid_value"), true);
                     return;
                   }
                   save(staffId, Json{{key.toStdString(), *value}});
                 });
}

// Builds the content anew from loading_, errorKey_, owner_ and staff_, so these must be up to date
// before the call. Loading takes precedence over an error, and an error over the data.
void StaffPoliciesDialog::rebuild() {
  // The old content is deleted only once control is back in the event loop, so a handler of one of
  // its buttons that is still running keeps its widget. Until then it remains in layout_, and
  // hiding it keeps it from taking up space beside the new content.
  if (content_) {
    content_->hide();
    content_->deleteLater();
  }
  content_ = new QWidget(this);
  auto* layout = new QVBoxLayout(content_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(14);
  if (loading_) {
    layout->addWidget(new BusySpinner(160));
  } else if (errorKey_) {
    auto* error = new QLabel(l10n::text(errorKey_->toUtf8().constData()));
    error->setObjectName(QStringLiteral("policiesError"));
    error->setAlignment(Qt::AlignCenter);
    error->setWordWrap(true);
    layout->addWidget(error);
  } else {
    layout->addWidget(ownerLine());
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setProperty("role", QStringLiteral("divider"));
    layout->addWidget(line);
    if (staff_.empty()) {
      auto* none = new QLabel(l10n::text("pos_policies_no_staff"));
      none->setObjectName(QStringLiteral("noStaff"));
      none->setProperty("tone", QStringLiteral("muted"));
      layout->addWidget(none);
    } else {
      layout->addWidget(staffTable());
    }
  }
  // Takes up the spare height, so short content stays at the top.
  layout->addStretch(1);
  layout_->addWidget(content_);
  // The dialog was sized for what it showed before: it fits the new content again.
}

QWidget* StaffPoliciesDialog::ownerLine() {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* texts = new QVBoxLayout;
  auto* title = new QLabel(l10n::text("pos_owner_pin"));
  title->setProperty("role", QStringLiteral("subheading"));
  texts->addWidget(title);
  // The owner's has_pin is read from the owner object itself; a staff member's is read from the
  // policy object inside the member.
  const bool hasPin = StaffPolicyInput::isOn(json_values::member(owner_, "has_pin"));
  auto* state = new QLabel(l10n::text(hasPin ? "pos_pin_is_set" : "pos_pin_not_set"));
  state->setObjectName(QStringLiteral("ownerPinState"));
  state->setProperty("tone", QStringLiteral("muted"));
  texts->addWidget(state);
  layout->addLayout(texts, 1);
  const QString ownerId = idOf(json_values::member(owner_, "staff_id"));
  // Without the owner's id there is nobody to set the PIN for.
  std::function<void()> action;
  if (!ownerId.isEmpty()) {
    action = [this, ownerId] { setPin(ownerId); };
  }
  KitButton* button = AppButtons::secondary(l10n::text("pos_set_pin"), action, {.icon = ui::Icon::Key});
  button->setObjectName(QStringLiteral("ownerPin"));
  layout->addWidget(button);
  return row;
}

QWidget* StaffPoliciesDialog::staffTable() {
  auto* table = new QWidget;
  auto* grid = new QGridLayout(table);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(18);
  grid->setVerticalSpacing(10);
  // The order must match the column numbers used for the cells below, and the loop's bound must
  // match the number of headings.
  const char* headers[] = {"pos_col_staff",      "pos_policy_max_discount", "pos_policy_cash_out_limit",
                           "pos_policy_manager", "pos_policy_blind_close",  "pos_policy_x_report",
                           "pos_override_pin"};
  for (int column = 0; column < 7; ++column) {
    grid->addWidget(headerLabel(headers[column]), 0, column);
  }
  // Row 0 holds the headings.
  int row = 1;
  for (const Json& member : staff_) {
    const QString id = idOf(json_values::member(member, "staff_id"));
    const Json policy = json_values::member(member, "policy");
    auto* name = new QLabel(json_values::textOrEmpty(json_values::member(member, "name")));
    name->setProperty("role", QStringLiteral("subheading"));
    grid->addWidget(name, row, 0);
    grid->addWidget(limitCell(id, "max_discount_pct", "pos_policy_max_discount", policy), row, 1);
    grid->addWidget(limitCell(id, "max_cash_out_amount", "pos_policy_cash_out_limit", policy), row, 2);
    grid->addWidget(flagSwitch(id, "is_approver", policy), row, 3);
    grid->addWidget(flagSwitch(id, "blind_close", policy), row, 4);
    grid->addWidget(flagSwitch(id, "can_view_x_report", policy), row, 5);
    // Only an approver gets a PIN button; others get a dash. Turning the manager switch on makes
    // the button appear after the save, when the reload builds the table again.
    if (StaffPolicyInput::isOn(json_values::member(policy, "is_approver"))) {
      const bool hasPin = StaffPolicyInput::isOn(json_values::member(policy, "has_pin"));
      KitButton* pin = AppButtons::secondary(l10n::text(hasPin ? "pos_change_pin" : "pos_set_pin"),
                                             [this, id] { setPin(id); });
      pin->setObjectName(QStringLiteral("pin_") + id);
      grid->addWidget(pin, row, 6);
    } else {
      auto* none = new QLabel(QStringLiteral("—"));
      none->setProperty("tone", QStringLiteral("faint"));
      grid->addWidget(none, row, 6);
    }
    ++row;
  }
  grid->setColumnStretch(0, 1);
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(table);
  scroll->viewport()->setAutoFillBackground(false);
  table->setAutoFillBackground(false);
  // The area asks for the table's own height up to 420 - 120 = 300 pixels. A table 180 high gets a
  // minimum of 180, one 900 high gets 300 and scrolls.
  scroll->setMinimumHeight(std::min(table->sizeHint().height(), kHeight - 120));
  return scroll;
}

// The click handler keeps key as a bare pointer, so callers must pass a string literal or other
// text that outlives the switch. The object name joins key and id, such as "is_approver_7" for
// staff id 7.
QWidget* StaffPoliciesDialog::flagSwitch(const QString& staffId, const char* key, const Json& policy) {
  auto* toggle = new ToggleSwitch;
  toggle->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(key), staffId));
  toggle->setCheckable(true);
  toggle->setChecked(StaffPolicyInput::isOn(json_values::member(policy, key)));
  connect(toggle, &ToggleSwitch::clicked, this, [this, toggle, staffId, key](bool checked) {
    // The switch shows what the backend holds: it moves once the change is saved and read back.
    toggle->setChecked(!checked);
    // Sends the state the user asked for, taken from the signal's argument, because the switch
    // itself has just been set back. Flags go out as the numbers 1 and 0, a form isOn understands
    // when it is read back.
    save(staffId, Json{{key, checked ? 1 : 0}});
  });
  return toggle;
}

// Shows one limit with a pencil button that opens editNumber for it. As in flagSwitch, key and
// titleKey are kept as pointers by the handler and must outlive the cell.
QWidget* StaffPoliciesDialog::limitCell(const QString& staffId, const char* key, const char* titleKey,
                                        const Json& policy) {
  // A copy, because the pencil's handler needs the value long after the policy object in
  // staffTable's loop is gone.
  const Json value = json_values::member(policy, key);
  QString text;
  if (QLatin1String(key) == QLatin1String("max_discount_pct")) {
    text = l10n::leftToRight(StaffPolicyInput::limitText(value) + QLatin1Char('%'));
  } else {
    // Only null means no limit here; a limit of 0 is shown as a number.
    text = value.is_null() ? l10n::text("pos_no_limit") : l10n::leftToRight(StaffPolicyInput::limitText(value));
  }
  auto* cell = new QWidget;
  auto* layout = new QHBoxLayout(cell);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(text);
  label->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(key), staffId));
  layout->addWidget(label);
  KitButton* edit = AppButtons::rowIcon(
      ui::Icon::Pencil, ui::colors::accent,
      [this, staffId, key, titleKey, value] {
        editNumber(staffId, QString::fromLatin1(key), QString::fromLatin1(titleKey), value);
      },
      l10n::text(titleKey));
  edit->setObjectName(QStringLiteral("edit_%1_%2").arg(QLatin1String(key), staffId));
  layout->addWidget(edit);
  layout->addStretch(1);
  return cell;
}
