#include "firestore_emulator.h"

#include "firestore_field_path.h"
#include "utc_timestamp.h"

#include <httplib.h>

#include <string_view>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view apiPrefix = "/v1/";
constexpr std::string_view commitSuffix = "/documents:commit";
constexpr std::string_view documentsMarker = "/documents/";

Answer firestoreError(int status, const std::string& code, const std::string& message)
{
    return {status, {{"error", {{"code", status}, {"message", message}, {"status", code}}}}};
}

} // namespace

std::optional<Answer> FirestoreEmulator::handle(const httplib::Request& request)
{
    if (!request.path.starts_with("/v1/projects/"))
        return std::nullopt;
    const std::string name = request.path.substr(apiPrefix.size());
    const std::lock_guard lock(mutex_);
    if (request.path.ends_with(commitSuffix) && request.method == "POST")
        return commit(request.body);
    if (name.find(documentsMarker) == std::string::npos)
        return firestoreError(404, "NOT_FOUND", "Unknown path " + request.path);
    if (request.method == "GET")
        return get(name);
    if (request.method == "PATCH")
        return patch(name, request);
    return firestoreError(405, "UNIMPLEMENTED", "Method not supported: " + request.method);
}

Answer FirestoreEmulator::get(const std::string& name) const
{
    const auto found = documents_.find(name);
    if (found == documents_.end())
        return firestoreError(404, "NOT_FOUND", "Document \"" + name + "\" not found.");
    return {200, documentJson(name, found->second)};
}

Answer FirestoreEmulator::patch(const std::string& name, const httplib::Request& request)
{
    const auto body = Json::parse(request.body, nullptr, false);
    if (!body.is_object())
        return firestoreError(400, "INVALID_ARGUMENT", "The body must be a document");
    Json write = {{"update", {{"name", name}, {"fields", body.value("fields", Json::object())}}}};
    if (request.has_param("updateMask.fieldPaths")) {
        Json paths = Json::array();
        for (std::size_t i = 0; i < request.get_param_value_count("updateMask.fieldPaths"); ++i)
            paths.push_back(request.get_param_value("updateMask.fieldPaths", i));
        write["updateMask"] = {{"fieldPaths", paths}};
    }
    if (request.has_param("currentDocument.exists"))
        write["currentDocument"] = {{"exists", request.get_param_value("currentDocument.exists") == "true"}};
    if (auto failure = applyWrite(documents_, write, utcTimestampNow()))
        return std::move(*failure);
    return {200, documentJson(name, documents_.at(name))};
}

Answer FirestoreEmulator::commit(const std::string& body)
{
    const auto request = Json::parse(body, nullptr, false);
    if (!request.is_object() || !request.contains("writes") || !request["writes"].is_array())
        return firestoreError(400, "INVALID_ARGUMENT", "A commit needs \"writes\"");
    // All writes of a commit happen, or none.
    Documents changed = documents_;
    const std::string now = utcTimestampNow();
    Json results = Json::array();
    for (const auto& write : request["writes"]) {
        if (auto failure = applyWrite(changed, write, now))
            return std::move(*failure);
        results.push_back({{"updateTime", now}});
    }
    documents_ = std::move(changed);
    return {200, {{"writeResults", results}, {"commitTime", now}}};
}

std::optional<Answer> FirestoreEmulator::applyWrite(Documents& documents, const Json& write, const std::string& now)
{
    if (!write.is_object() || !write.contains("update") || !write["update"].is_object())
        return firestoreError(400, "INVALID_ARGUMENT", "Only update writes are supported");
    const Json& update = write["update"];
    const std::string name = update.value("name", std::string());
    if (name.find(documentsMarker) == std::string::npos)
        return firestoreError(400, "INVALID_ARGUMENT", "Invalid document name \"" + name + "\"");
    const auto existing = documents.find(name);
    const bool exists = existing != documents.end();
    if (write.contains("currentDocument")) {
        const bool mustExist = write["currentDocument"].value("exists", false);
        if (mustExist && !exists)
            return firestoreError(404, "NOT_FOUND", "No document to update: " + name);
        if (!mustExist && exists)
            return firestoreError(409, "ALREADY_EXISTS", "Document already exists: " + name);
    }
    Json newFields = update.value("fields", Json::object());
    Json fields = newFields;
    if (write.contains("updateMask")) {
        fields = exists ? existing->second.fields : Json::object();
        for (const auto& text : write["updateMask"].value("fieldPaths", Json::array())) {
            const FirestoreFieldPath path(text.get<std::string>());
            if (const Json* value = path.find(newFields))
                path.set(fields, *value);
            else
                path.remove(fields);
        }
    }
    for (const auto& transform : write.value("updateTransforms", Json::array())) {
        if (transform.value("setToServerValue", std::string()) != "REQUEST_TIME")
            return firestoreError(400, "INVALID_ARGUMENT", "Unsupported field transform");
        FirestoreFieldPath(transform.value("fieldPath", std::string())).set(fields, {{"timestampValue", now}});
    }
    const std::string createTime = exists ? existing->second.createTime : now;
    documents[name] = Document {std::move(fields), createTime, now};
    return std::nullopt;
}

FirestoreEmulator::Json FirestoreEmulator::documentJson(const std::string& name, const Document& document)
{
    return {{"name", name}, {"fields", document.fields}, {"createTime", document.createTime},
        {"updateTime", document.updateTime}};
}

void FirestoreEmulator::putTextDocument(const std::string& name, const std::map<std::string, std::string>& fields)
{
    Json typed = Json::object();
    for (const auto& [field, text] : fields)
        typed[field] = {{"stringValue", text}};
    const std::string now = utcTimestampNow();
    const std::lock_guard lock(mutex_);
    documents_[name] = Document {typed, now, now};
}

void FirestoreEmulator::clear()
{
    const std::lock_guard lock(mutex_);
    documents_.clear();
}

} // namespace shop_backend
