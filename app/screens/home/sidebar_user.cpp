/*
 * Builds the user card in one of two layouts around the same avatar and sign-out button. The
 * button's click is not connected here; the owner reaches it through signOutButton().
 */
#include "screens/home/sidebar_user.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "l10n/graphemes.h"
#include "l10n/localizer.h"
#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/icons.h"
#include "ui/letter_disc.h"

SidebarUser::SidebarUser(const QString& roleLabel, bool collapsed, QWidget* parent)
    : QWidget(parent), signOut_(new QPushButton(ui::glyph(ui::Icon::PowerOff), this)) {
  signOut_->setObjectName(QStringLiteral("sidebarSignOut"));
  signOut_->setProperty("kind", QStringLiteral("sidebarSignOut"));
  signOut_->setToolTip(l10n::text("secure_sign_out"));
  signOut_->setCursor(Qt::PointingHandCursor);
  auto* avatar = new LetterDisc(avatarLetter(roleLabel), ui::colors::accent, 36, this);
  avatar->setObjectName(QStringLiteral("sidebarAvatar"));

  // The avatar and the button are made before this branch as both layouts use them. The early
  // return matters: a widget takes only one layout, and the texts are not wanted here.
  if (collapsed) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(avatar, 0, Qt::AlignHCenter);
    layout->addWidget(signOut_, 0, Qt::AlignHCenter);
    return;
  }
  auto* role = new ElidedLabel(roleLabel, 1, this);
  role->setProperty("role", QStringLiteral("label"));
  role->setProperty("tone", QStringLiteral("onSidebar"));
  auto* terminal = new ElidedLabel(l10n::text("Active Terminal"), 1, this);
  terminal->setProperty("role", QStringLiteral("fine"));
  terminal->setProperty("tone", QStringLiteral("onSidebarSoft"));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(role);
  texts->addWidget(terminal);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  layout->addWidget(avatar);
  // The texts take all the spare width, which pushes the button to the far end; long ones are
  // elided.
  layout->addLayout(texts, 1);
  layout->addWidget(signOut_);
}

QString SidebarUser::avatarLetter(const QString& roleLabel) {
  if (roleLabel.isEmpty()) {
    return QStringLiteral("O");
  }
  // Takes a whole grapheme, so a letter written with a separate combining accent keeps it;
  // "cashier" gives "C".
  return Graphemes::leading(roleLabel, 1).toUpper();
}
