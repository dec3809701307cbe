#include "firestore_emulator.h"

#include "firestore_field_path.h"
#include "utc_timestamp.h"

#include <string_view>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view documentsMarker = "/documents/";

} // namespace

Answer FirestoreEmulator::error(int status, const std::string& code, const std::string& message)
{
    return {status, {{"error", {{"code", status}, {"message", message}, {"status", code}}}}};
}

Answer FirestoreEmulator::get(const std::string& name) const
{
    const std::lock_guard lock(mutex_);
    const auto found = documents_.find(name);
    if (found == documents_.end())
        return error(404, "NOT_FOUND", "Document \"" + name + "\" not found.");
    return {200, documentJson(name, found->second)};
}

Answer FirestoreEmulator::patch(const std::string& name, const std::string& text, const Query& query)
{
    const auto body = Json::parse(text, nullptr, false);
    if (!body.is_object())
        return error(400, "INVALID_ARGUMENT", "The body must be a document");
    Json write = {{"update", {{"name", name}, {"fields", body.value("fields", Json::object())}}}};
    const auto [maskFirst, maskEnd] = query.equal_range("updateMask.fieldPaths");
    if (maskFirst != maskEnd) {
        Json paths = Json::array();
        for (auto path = maskFirst; path != maskEnd; ++path)
            paths.push_back(path->second);
        write["updateMask"] = {{"fieldPaths", paths}};
    }
    if (const auto exists = query.find("currentDocument.exists"); exists != query.end())
        write["currentDocument"] = {{"exists", exists->second == "true"}};
    const std::lock_guard lock(mutex_);
    if (auto failure = applyWrite(documents_, write, utcTimestampNow()))
        return std::move(*failure);
    return {200, documentJson(name, documents_.at(name))};
}

Answer FirestoreEmulator::commit(const std::string& body)
{
    const auto request = Json::parse(body, nullptr, false);
    const std::lock_guard lock(mutex_);
    if (!request.is_object() || !request.contains("writes") || !request["writes"].is_array())
        return error(400, "INVALID_ARGUMENT", "A commit needs \"writes\"");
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
        return error(400, "INVALID_ARGUMENT", "Only update writes are supported");
    const Json& update = write["update"];
    const std::string name = update.value("name", std::string());
    if (name.find(documentsMarker) == std::string::npos)
        return error(400, "INVALID_ARGUMENT", "Invalid document name \"" + name + "\"");
    const auto existing = documents.find(name);
    const bool exists = existing != documents.end();
    if (write.contains("currentDocument")) {
        const bool mustExist = write["currentDocument"].value("exists", false);
        if (mustExist && !exists)
            return error(404, "NOT_FOUND", "No document to update: " + name);
        if (!mustExist && exists)
            return error(409, "ALREADY_EXISTS", "Document already exists: " + name);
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
            return error(400, "INVALID_ARGUMENT", "Unsupported field transform");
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
