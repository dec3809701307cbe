#pragma once

#include "answer.h"

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace shop_backend {

// Cloud Firestore documents the way its emulator serves them, kept in memory with
// their typed values ({"stringValue": ...}, {"mapValue": {"fields": ...}} ...); its
// routes serve:
//   GET   /v1/projects/<p>/databases/(default)/documents/<collection path>/<id>
//   PATCH the same, body {"fields"}, query updateMask.fieldPaths (repeated) and
//         currentDocument.exists
//   POST  /v1/projects/<p>/databases/(default)/documents:commit
//         {"writes": [{"update", "updateMask", "updateTransforms", "currentDocument"}]}
// A server-time transform sets the field to the time of the write. Errors answer
// {"error": {"code", "message", "status"}}, e.g. 404 "NOT_FOUND" for an update of a
// missing document.
// The rules of the project: a "users" document, and anything beneath it, is read and
// written only by the user it is named after, who sends their Firebase ID token (401
// "UNAUTHENTICATED" without one, 403 "PERMISSION_DENIED" for another user). Other
// documents are open.
class FirestoreEmulator {
public:
    using Json = nlohmann::ordered_json;
    // The query's parameters, each name as often as it came.
    using Query = std::multimap<std::string, std::string>;

    // The Firebase user id the caller proved, if any.
    using Caller = std::optional<std::string>;

    // `name` is the document's, "projects/<p>/databases/(default)/documents/<path>".
    [[nodiscard]] Answer get(const std::string& name, const Caller& caller) const;
    [[nodiscard]] Answer patch(const std::string& name, const std::string& body, const Query& query,
        const Caller& caller);
    [[nodiscard]] Answer commit(const std::string& body, const Caller& caller);
    void clear();
    // Creates or replaces a document of text fields, as a client's set would.
    void putTextDocument(const std::string& name, const std::map<std::string, std::string>& fields);

    // {"error": {"code": status, "message": message, "status": code}}
    [[nodiscard]] static Answer error(int status, const std::string& code, const std::string& message);

private:
    struct Document {
        Json fields;
        std::string createTime;
        std::string updateTime;
    };
    using Documents = std::map<std::string, Document>;

    [[nodiscard]] static Json documentJson(const std::string& name, const Document& document);
    // Applies one write to `documents`; an error answer when its precondition fails.
    [[nodiscard]] static std::optional<Answer> applyWrite(Documents& documents, const Json& write,
        const std::string& now, const Caller& caller);
    // The refusal of the project's rules for the caller on that document, if any.
    [[nodiscard]] static std::optional<Answer> ruleRefusal(const std::string& name, const Caller& caller);

    mutable std::mutex mutex_;
    Documents documents_;
};

} // namespace shop_backend
