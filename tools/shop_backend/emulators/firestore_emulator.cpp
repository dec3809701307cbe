/*
 * Keeps Firestore documents in a map from full document name to typed fields and two timestamps.
 * patch() turns its request into the same write object that commit() receives, and both go through
 * applyWrite(), which parses the write, checks the access rule and the precondition, and then
 * stores the result. get() applies the same rule before it looks for the document. One mutex
 * guards the map; the static helpers take no lock and work on what they are given.
 */
#include "firestore_emulator.h"

#include "firestore_field_path.h"
#include "firestore_write.h"
#include "utc_timestamp.h"

#include <stdexcept>
#include <string_view>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

} // namespace

Answer FirestoreEmulator::error(int status, const std::string& code, const std::string& message)
{
    return {status, {{"error", {{"code", status}, {"message", message}, {"status", code}}}}};
}

std::optional<Answer> FirestoreEmulator::ruleRefusal(const std::string& name, const Caller& caller)
{
    // For ".../documents/users/u1/orders/7" the owner is "u1". Without a further slash find()
    // gives npos, and the huge length left after the subtraction makes substr() run to the end of
    // the name.
    constexpr std::string_view users = "/documents/users/";
    const auto marker = name.find(users);
    if (marker == std::string::npos)
        return std::nullopt;
    const auto idStart = marker + users.size();
    const std::string owner = name.substr(idStart, name.find('/', idStart) - idStart);
    if (!caller)
        return error(401, "UNAUTHENTICATED",
            "Request is missing required authentication credential: the signed-in user's ID token");
    if (*caller != owner)
        return error(403, "PERMISSION_DENIED", "Missing or insufficient permissions.");
    return std::nullopt;
}

Answer FirestoreEmulator::get(const std::string& name, const Caller& caller) const
{
    // The rule comes before the lookup, so a refused caller does not learn whether the document
    // exists.
    if (auto refused = ruleRefusal(name, caller))
        return std::move(*refused);
    const std::lock_guard lock(mutex_);
    const auto found = documents_.find(name);
    if (found == documents_.end())
        return error(404, "NOT_FOUND", "Document \"" + name + "\" not found.");
    return {200, documentJson(name, found->second)};
}

Answer FirestoreEmulator::patch(const std::string& name, const std::string& text, const Query& query,
    const Caller& caller)
{
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an object
    // and so gets the 400 below.
    const auto body = Json::parse(text, nullptr, false);
    if (!body.is_object())
        return error(400, "INVALID_ARGUMENT", "The body must be a document");
    Json write = {{"update", {{"name", name}, {"fields", body.value("fields", Json::object())}}}};
    const auto [maskFirst, maskEnd] = query.equal_range("updateMask.fieldPaths");
    // The mask is added only when the query names a path: without one, the write replaces all
    // fields of the document.
    if (maskFirst != maskEnd) {
        Json paths = Json::array();
        for (auto path = maskFirst; path != maskEnd; ++path)
            paths.push_back(path->second);
        write["updateMask"] = {{"fieldPaths", paths}};
    }
    if (const auto exists = query.find("currentDocument.exists"); exists != query.end())
        write["currentDocument"] = {{"exists", exists->second == "true"}};
    const std::lock_guard lock(mutex_);
    // Works on the live map without a copy, because applyWrite() changes it only in its last step,
    // after every check has passed.
    if (auto failure = applyWrite(documents_, write, utcTimestampNow(), caller))
        return std::move(*failure);
    // The entry was just stored under this name and the lock is still held, so at() finds it.
    return {200, documentJson(name, documents_.at(name))};
}

Answer FirestoreEmulator::commit(const std::string& body, const Caller& caller)
{
    const auto request = Json::parse(body, nullptr, false);
    const std::lock_guard lock(mutex_);
    if (!request.is_object() || !request.contains("writes") || !request["writes"].is_array())
        return error(400, "INVALID_ARGUMENT", "A commit needs \"writes\"");
    // All writes of a commit happen, or none.
    Documents changed = documents_;
    // One time for the whole commit, so its writes and server-time fields all agree.
    const std::string now = utcTimestampNow();
    Json results = Json::array();
    for (const auto& write : request["writes"]) {
        // Each write sees the ones before it, as they share the copy: a second write to a document
        // created by the first finds it existing. Returning early drops the copy and leaves
        // documents_ as it was.
        if (auto failure = applyWrite(changed, write, now, caller))
            return std::move(*failure);
        results.push_back({{"updateTime", now}});
    }
    documents_ = std::move(changed);
    return {200, {{"writeResults", results}, {"commitTime", now}}};
}

std::optional<Answer> FirestoreEmulator::applyWrite(Documents& documents, const Json& json, const std::string& now,
    const Caller& caller)
{
    FirestoreWrite write;
    try {
        write = FirestoreWrite::parse(json);
    } catch (const std::invalid_argument& malformed) {
        return error(400, "INVALID_ARGUMENT", malformed.what());
    }
    if (auto refused = ruleRefusal(write.name, caller))
        return refused;
    const auto existing = documents.find(write.name);
    const bool exists = existing != documents.end();
    // mustExist has three states. When it is unset, it equals neither true nor false, so neither
    // check applies.
    if (write.mustExist == true && !exists)
        return error(404, "NOT_FOUND", "No document to update: " + write.name);
    if (write.mustExist == false && exists)
        return error(409, "ALREADY_EXISTS", "Document already exists: " + write.name);
    Json fields = write.fields;
    // With a mask, only the named paths change. Stored fields a, b, c with mask a, b and a write
    // holding only a: a is replaced, b is removed and c stays.
    if (write.mask) {
        fields = exists ? existing->second.fields : Json::object();
        for (const FirestoreFieldPath& path : *write.mask) {
            if (const Json* value = path.find(write.fields))
                path.set(fields, *value);
            else
                path.remove(fields);
        }
    }
    // Runs after the mask step, so the server time wins over a value sent for the same path.
    for (const FirestoreFieldPath& path : write.serverTimeFields)
        path.set(fields, {{"timestampValue", now}});
    // Copied before the entry is overwritten, so an update keeps the first creation time and only
    // updateTime moves.
    const std::string createTime = exists ? existing->second.createTime : now;
    documents[write.name] = Document {std::move(fields), createTime, now};
    return std::nullopt;
}

FirestoreEmulator::Json FirestoreEmulator::documentJson(const std::string& name, const Document& document)
{
    return {{"name", name}, {"fields", document.fields}, {"createTime", document.createTime},
        {"updateTime", document.updateTime}};
}

void FirestoreEmulator::putTextDocument(const std::string& name, const std::map<std::string, std::string>& fields)
{
    // Takes no caller and checks no access rule. Replacing a document here also resets its
    // creation time, unlike applyWrite().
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
