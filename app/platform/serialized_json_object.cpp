#include "platform/serialized_json_object.h"

#include <utility>

namespace {

using Json = SerializedJsonObject::Json;

// Text that is not valid UTF-8 is repaired rather than refused, so a write never throws.
std::string compactText(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string memberText(const std::string& key, const Json& value) {
  return compactText(Json(key)) + ':' + compactText(value);
}

}  // namespace

SerializedJsonObject::SerializedJsonObject(Json object) {
  for (auto& [key, value] : object.get_ref<Json::object_t&>()) {
    set(key, std::move(value));
  }
}

const Json* SerializedJsonObject::find(std::string_view key) const {
  const auto found = index_.find(key);
  return found == index_.end() ? nullptr : &found->second->value;
}

std::vector<std::string_view> SerializedJsonObject::keys() const {
  std::vector<std::string_view> keys;
  keys.reserve(members_.size());
  for (const Member& member : members_) {
    keys.emplace_back(member.key);
  }
  return keys;
}

void SerializedJsonObject::set(const std::string& key, Json value) {
  std::string text = memberText(key, value);
  const auto found = index_.find(key);
  if (found != index_.end()) {
    found->second->value = std::move(value);
    found->second->text = std::move(text);
    return;
  }
  const auto added = members_.insert(members_.end(), Member{key, std::move(value), std::move(text)});
  index_.emplace(added->key, added);
}

void SerializedJsonObject::erase(std::string_view key) {
  const auto found = index_.find(key);
  if (found == index_.end()) {
    return;
  }
  const auto member = found->second;
  index_.erase(found);
  members_.erase(member);
}

void SerializedJsonObject::clear() {
  index_.clear();
  members_.clear();
}

std::string SerializedJsonObject::text() const {
  size_t size = 2 + members_.size();
  for (const Member& member : members_) {
    size += member.text.size();
  }
  std::string text;
  text.reserve(size);
  text += '{';
  for (const Member& member : members_) {
    if (text.size() > 1) {
      text += ',';
    }
    text += member.text;
  }
  text += '}';
  return text;
}
