#pragma once

#include "account_store.h"
#include "area_registry.h"
#include "bearer_check.h"
#include "database.h"
#include "document_store.h"
#include "firebase_id_token.h"
#include "idempotency_store.h"
#include "injection_rules.h"
#include "interruptible_delay.h"
#include "request_log.h"
#include "request_pipeline.h"
#include "router.h"
#include "shared_stores.h"
#include "shop_barcodes.h"
#include "staff_rights.h"
#include "token_store.h"

namespace shop_backend {

struct BackendOptions;

// Everything the server answers with: the database and the shared stores, every area
// with its routes, the test control when it is on, and the pipeline that takes the
// requests through them. Demo data is loaded when the options ask for it.
class Backend {
public:
    explicit Backend(const BackendOptions& options);
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    [[nodiscard]] RequestHandler& requests();
    // Ends every injected delay at once, so that the server can stop without waiting.
    void cancelDelays();

private:
    Database database_;
    AccountStore accounts_;
    TokenStore tokens_;
    FirebaseIdToken firebaseTokens_;
    BearerCheck bearers_;
    DocumentStore documents_;
    ShopBarcodes barcodes_;
    IdempotencyStore idempotency_;
    StaffRights staffRights_;
    SharedStores shared_;
    RequestLog requestLog_;
    InjectionRules injections_;
    InterruptibleDelay delay_;
    Router router_;
    AreaRegistry registry_;
    RequestPipeline pipeline_;
};

} // namespace shop_backend
