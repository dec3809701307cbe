#pragma once

#include <QWidget>

#include <memory>

#include "features/auth/session_services.h"
#include "plugins/credential_vault.h"
#include "screens/state/currency_provider.h"

class Navigator;
class SessionCredentials;

// The application frame every screen lives in: the root navigator (its first page is
// the session gate, its routes "/sign-in", "/sign-up" and "/home"), the shop's currency
// for every page, and the keyboard zoom around them all.
class ZelvanoZoduzaApp final : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kTitle = "Zelvano Zoduza Desktop";

  ZelvanoZoduzaApp(ApiService& api, plugins::FirebaseAuth& auth, plugins::Firestore& firestore,
                   QWidget* parent = nullptr);
  ~ZelvanoZoduzaApp() override;

  Navigator* navigator() const { return navigator_; }
  CurrencyProvider& currency() { return currency_; }

 private:
  SessionServices sessionServices();

  ApiService& api_;
  plugins::FirebaseAuth& auth_;
  plugins::Firestore& firestore_;
  CurrencyProvider currency_;
  plugins::CredentialVault vault_;
  std::unique_ptr<SessionCredentials> credentials_;
  Navigator* navigator_;
};
