#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "screens/sales/till/shift_banner.h"

class ApiService;
class CurrencyProvider;
class SalesRegisterView;
class StaffPosView;

namespace plugins {
class AudioPlayer;
class DocumentPrinter;
class FileDialogs;
class UrlLauncher;
}  // namespace plugins

// What the sales page works with, lent by the home screen; any device may be missing.
struct SalesScreenServices {
  ApiService& api;
  CurrencyProvider& currency;
  plugins::DocumentPrinter* printer = nullptr;
  plugins::AudioPlayer* audio = nullptr;
  plugins::UrlLauncher* urlLauncher = nullptr;
  plugins::FileDialogs* fileDialogs = nullptr;
};

// The home screen's sales and till page. The signed-in account type decides what it
// shows: a staff member gets the till counter, anyone else the sales register, whose
// first page loads at once for owners and admins. Both stand under this terminal's shift
// banner and sell through the same sale form.
class SalesScreen final : public QWidget {
  Q_OBJECT

 public:
  explicit SalesScreen(SalesScreenServices services, QWidget* parent = nullptr);

  // Null unless the account is a staff member's.
  StaffPosView* staffView() const { return staff_; }
  // Null for a staff member.
  SalesRegisterView* registerView() const { return register_; }

 private:
  ShiftBanner* makeBanner(ShiftBanner::Callbacks callbacks) const;
  ShiftBanner::Openers openers() const;
  QWidget* makeSaleForm(bool keepOpen, std::function<void()> onSaved) const;

  SalesScreenServices services_;
  StaffPosView* staff_ = nullptr;
  SalesRegisterView* register_ = nullptr;
};
