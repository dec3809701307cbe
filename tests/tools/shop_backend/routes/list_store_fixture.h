#pragma once

#include "account_store.h"
#include "database.h"
#include "document_store.h"

#include <QTemporaryDir>

#include <memory>
#include <string>

// A shop's documents in a database of their own, for the list step to read.
struct ListStoreFixture {
    static inline const std::string shop = "shop";

    ListStoreFixture()
        : database(std::make_unique<shop_backend::Database>(folder.filePath("lists.db").toStdString()))
        , accounts(*database)
        , documents(*database)
    {
        accounts.addTenantIfMissing(shop, "Shop");
    }

    QTemporaryDir folder;
    std::unique_ptr<shop_backend::Database> database;
    shop_backend::AccountStore accounts;
    shop_backend::DocumentStore documents;
};
