#pragma once

#include <QNetworkAccessManager>
#include <QNetworkRequest>

#include <memory>

#include "cloud_firestore/firestore.h"
#include "firestore_write.h"
#include "service_endpoint.h"

namespace plugins {

class FirebaseApp;
class FirebaseAuth;

// Cloud Firestore over its v1 REST API, signed in as the user of `auth` when there
// is one. Every write is one commit, so server timestamps and preconditions travel
// with the fields.
class RestFirestore final : public Firestore {
 public:
  // The service of the process, on the default Firebase app and its Authentication.
  static std::shared_ptr<RestFirestore> shared();

  RestFirestore(std::shared_ptr<const FirebaseApp> app, std::shared_ptr<FirebaseAuth> auth);

  QCoro::Task<FirebaseResult<std::optional<nlohmann::ordered_json>>> getDocument(QString collection,
                                                                                QString id) override;
  QCoro::Task<FirebaseStatus> setDocument(QString collection, QString id, nlohmann::ordered_json data,
                                          bool merge) override;
  QCoro::Task<FirebaseStatus> updateDocument(QString collection, QString id, nlohmann::ordered_json data) override;

 private:
  QString documentName(const QString& collection, const QString& id) const;
  QCoro::Task<FirebaseResult<QNetworkRequest>> request(QString path);
  QCoro::Task<FirebaseStatus> commit(FirestoreWrite write);

  std::shared_ptr<const FirebaseApp> app_;
  std::shared_ptr<FirebaseAuth> auth_;
  ServiceEndpoint endpoint_;
  QNetworkAccessManager network_;
};

}  // namespace plugins
