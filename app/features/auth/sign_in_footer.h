#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace plugins {
class UrlLauncher;
}  // namespace plugins

// Under the sign-in card: who made the software, a link to the maker's web site and the
// support WhatsApp number. A site that cannot be opened is only logged; a chat that
// cannot be opened is reported in an ErrorDialog.
class SignInFooter final : public QWidget {
  Q_OBJECT

 public:
  // `launcher` opens the links; none means the platform cannot open any.
  explicit SignInFooter(plugins::UrlLauncher* launcher, QWidget* parent = nullptr);

  QPushButton* websiteButton() const { return website_; }
  QPushButton* whatsAppButton() const { return whatsApp_; }

 private:
  QWidget* buildSupportBox();
  void openWebsite();
  void openWhatsApp();
  void retranslate();

  plugins::UrlLauncher* launcher_;
  QLabel* developedBy_;
  QPushButton* website_;
  QLabel* supportCaption_ = nullptr;
  QPushButton* whatsApp_ = nullptr;
};
