#pragma once

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

// A JSON object that keeps each member's compact JSON text beside its value. The text of
// the whole object after a change then costs the serialisation of the changed member and
// one copy of the others, which matters when members of megabytes sit unchanged beside a
// small one that changes often. Members keep the order in which they were first set.
class SerializedJsonObject {
 public:
  using Json = nlohmann::ordered_json;

  SerializedJsonObject() = default;
  // Takes over the members of `object`, which must be an object.
  explicit SerializedJsonObject(Json object);
  // The index points into the member list, which a copy would not carry over.
  SerializedJsonObject(const SerializedJsonObject&) = delete;
  SerializedJsonObject& operator=(const SerializedJsonObject&) = delete;

  // Null when there is no such member.
  const Json* find(std::string_view key) const;
  std::vector<std::string_view> keys() const;

  // A new member goes last; a present one keeps its place.
  void set(const std::string& key, Json value);
  void erase(std::string_view key);
  void clear();

  std::string text() const;

 private:
  struct Member {
    std::string key;
    Json value;
    // `"key":value`, ready to be joined into the object's text.
    std::string text;
  };

  std::list<Member> members_;
  // Keys are views of the members' own keys: list elements never move.
  std::unordered_map<std::string_view, std::list<Member>::iterator> index_;
};
