#pragma once

#include <memory>
#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "screens/shop/my_shop_services.h"
#include "screens/shop/shop_profile.h"

// Reads the shop's profile for the My Shop page and saves it everywhere it lives: the
// owner's user record on the backend, the owner's Firestore document, the settings
// store, the tax settings, the currency and the order-receipt template. Everything is
// written in the name of the account signed in at the identity provider and under its
// own id only. Its page may go while it reads or saves: each read and save keeps the
// store until it ends, so a save once started always runs to its end.
class ShopProfileStore final : public std::enable_shared_from_this<ShopProfileStore> {
 public:
  struct Loaded {
    ShopProfile::Values values;
    QString receiptTemplate;
  };

  struct Saved {
    enum class Kind { Saved, NotSignedIn, Failed };
    Kind kind = Kind::Saved;
    QString failure;
  };

  explicit ShopProfileStore(MyShopServices services);
  ~ShopProfileStore();

  // Nothing when no account is signed in. The tax settings are refreshed on the way.
  QCoro::Task<std::optional<Loaded>> load();
  QCoro::Task<Saved> save(ShopProfile::Values values, QString receiptTemplate);

 private:
  QCoro::Task<> sendRecord(QString ownerId, ShopProfile::Json record);

  MyShopServices services_;
  std::unique_ptr<WhatsAppService> ownWhatsapp_;
  WhatsAppService& whatsapp_;
};
