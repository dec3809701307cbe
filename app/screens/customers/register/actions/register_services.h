#pragma once

#include <functional>

#include "screens/customers/register/customer_item.h"

class ApiService;
class QWidget;
class WhatsAppService;
namespace plugins {
class FileDialogs;
class UrlLauncher;
}  // namespace plugins

// The pages the register opens over itself for a row. Each opens its page over
// `context`; the edit pages tell `closed` whether they saved. A missing one opens nothing.
struct RegisterScreens {
  using Closed = std::function<void(bool saved)>;
  using View = std::function<void(QWidget* context, const CustomerItem& row)>;
  using Edit = std::function<void(QWidget* context, const CustomerItem& row, Closed closed)>;

  View viewOrder{};
  View viewRepair{};
  Edit editOrder{};
  Edit editRepair{};
};

// What the register works with, lent by the composition root; each outlives the register.
struct RegisterServices {
  ApiService& api;
  // The messaging gateway; none: the register has one of its own.
  WhatsAppService* whatsapp = nullptr;
  // The system's link handling for chats and calls; null where there is none.
  plugins::UrlLauncher* urlLauncher = nullptr;
  // The folder dialog of the export; null where there is none.
  plugins::FileDialogs* fileDialogs = nullptr;
  RegisterScreens screens{};
};
