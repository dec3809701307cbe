/*
 * Swaps plain secrets for their hashes in the fields to be stored, and strips both forms from a
 * record to be shown.
 */
#include "record_secrets.h"

#include "password_hash.h"

namespace shop_backend {

namespace {

constexpr const char* hashesMember = "_secrets";
constexpr const char* secretNames[] = {"password", "pin"};

} // namespace

std::optional<std::string> RecordSecrets::seal(Json& fields, const Json& stored)
{
    fields.erase(hashesMember);
    // Starting from the stored hashes keeps the password's when only the pin is sent.
    Json hashes = stored.value(hashesMember, Json::object());
    bool changed = false;
    for (const char* name : secretNames) {
        const auto secret = fields.find(name);
        if (secret == fields.end())
            continue;
        if (!secret->is_string() && !secret->is_number())
            return std::string("\"") + name + "\" must be text or a number";
        // A number is hashed as its JSON text, so 1234 and "1234" give the same input.
        hashes[name] = PasswordHash::make(secret->is_string() ? secret->get<std::string>() : secret->dump());
        fields.erase(secret);
        changed = true;
    }
    if (changed)
        fields[hashesMember] = std::move(hashes);
    return std::nullopt;
}

void RecordSecrets::remove(Json& record)
{
    record.erase(hashesMember);
    for (const char* name : secretNames)
        record.erase(name);
}

} // namespace shop_backend
