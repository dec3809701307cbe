#include "backend.h"

#include "areas.h"
#include "backend_options.h"
#include "database_transaction.h"
#include "test_control.h"

namespace shop_backend {

Backend::Backend(const BackendOptions& options)
    : database_(options.databasePath)
    , accounts_(database_)
    , tokens_(database_, options.tokenLifetime)
    , firebaseTokens_(options.firebaseProject, options.firebaseSignatures)
    , bearers_(tokens_, accounts_, firebaseTokens_)
    , documents_(database_)
    , barcodes_(documents_)
    , idempotency_(database_)
    , staffRights_(database_, documents_, accounts_, tokens_)
    , shared_ {database_, accounts_, tokens_, documents_, barcodes_}
    , registry_(router_, {options.testControl, options.seedDemo})
    // Only with the test control: nothing else reads the log, and it would only grow.
    , pipeline_({router_, bearers_, database_, idempotency_, injections_, delay_, staffRights_,
          options.testControl ? &requestLog_ : nullptr})
{
    PasswordHash::useRounds(options.passwordHashRounds);
    registry_.group({"/api/", backendRefusal, Access::signedIn()});
    addAllAreas(registry_, shared_);
    TestControl::addTo({registry_, requestLog_, injections_, accounts_, tokens_});
    // The shared stores a reset forgets; accounts and tokens outlive it.
    registry_.onReset([this] {
        delay_.reset();
        documents_.clear();
        idempotency_.clear();
    });
    // One commit for all of it: the demo shop is hundreds of documents.
    const bool freshDatabase = documents_.isEmpty();
    DatabaseTransaction seeding(database_);
    registry_.loadDemoData();
    seeding.commit();
    // Only what the demo data wrote: a database that held documents before keeps none, and
    // its resets write the demo data again. Only resets read it, and only the test control resets.
    if (freshDatabase && options.testControl)
        documents_.keepAsSeed();
}

RequestHandler& Backend::requests()
{
    return pipeline_;
}

void Backend::cancelDelays()
{
    delay_.cancel();
}

} // namespace shop_backend
