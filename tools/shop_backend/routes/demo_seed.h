#pragma once

#include <string_view>

namespace shop_backend {

class AccountStore;
class DocumentStore;
class FirebaseAuthEmulator;
class FirestoreEmulator;

// The demo shop loaded by --seed-demo, so the application has something to show.
class DemoSeed {
public:
    static const std::string_view tenantId;
    static const std::string_view ownerId;
    static const std::string_view staffId;
    static const std::string_view ownerEmail;
    static const std::string_view ownerPassword;
    static const std::string_view staffEmail;
    static const std::string_view staffPassword;

    DemoSeed(AccountStore& accounts, DocumentStore& documents, FirebaseAuthEmulator& firebaseAuth,
        FirestoreEmulator& firestore);

    // Adds what is missing: the shop with its two users once, the documents whenever
    // the shop has none (at first start and after a reset), and the owner's Firebase
    // Authentication account, which lives in memory only.
    void apply() const;

private:
    void addUsers() const;
    void addDocuments() const;

    AccountStore& accounts_;
    DocumentStore& documents_;
    FirebaseAuthEmulator& firebaseAuth_;
    FirestoreEmulator& firestore_;
};

} // namespace shop_backend
