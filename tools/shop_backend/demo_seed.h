#pragma once

#include <string_view>

namespace shop_backend {

class AccountStore;
class DocumentStore;

// The demo shop loaded by --seed-demo, so the application has something to show.
class DemoSeed {
public:
    static const std::string_view tenantId;
    static const std::string_view ownerEmail;
    static const std::string_view ownerPassword;
    static const std::string_view staffEmail;
    static const std::string_view staffPassword;

    DemoSeed(AccountStore& accounts, DocumentStore& documents);

    // Adds what is missing: the shop with its two users once, the documents whenever
    // the shop has none (at first start and after a reset).
    void apply() const;

private:
    void addUsers() const;
    void addDocuments() const;

    AccountStore& accounts_;
    DocumentStore& documents_;
};

} // namespace shop_backend
