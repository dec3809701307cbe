#pragma once

#include <QString>

#include <chrono>
#include <utility>

// An ID token shaped as Firebase's Authentication emulator issues them: an unsigned JWT
// of the build's project for `userId`, issued now and valid for an hour unless the
// times say otherwise (seconds from now).
struct FirebaseTestToken {
    FirebaseTestToken() = default;
    explicit FirebaseTestToken(QString user)
        : userId(std::move(user))
    {
    }

    QString userId;
    QString projectId = QStringLiteral(ZZ_FIREBASE_PROJECT_ID);
    std::chrono::seconds issuedIn {0};
    std::chrono::seconds expiresIn {3600};
    QString algorithm = QStringLiteral("none");
    QString signature;

    [[nodiscard]] QString text() const;
};
