#pragma once

namespace shop_backend {

class AccountStore;
class Database;
class DocumentStore;
class ShopBarcodes;
class TokenStore;

// The stores that several areas of the backend share.
struct SharedStores {
    Database& database;
    AccountStore& accounts;
    TokenStore& tokens;
    DocumentStore& documents;
    ShopBarcodes& barcodes;
};

} // namespace shop_backend
