#include "platform/serialized_json_object.h"

#include <utility>

namespace {

using Json = SerializedJsonObject::Json;

// Text that is not valid UTF-8 is repaired rather than refused, so a write never throws.
std::string compactText(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The length of the well-formed UTF-8 sequence that starts at `at`, 0 when there is none
// (the Unicode standard's table: no overlong forms, no surrogates, nothing past U+10FFFF).
size_t sequenceLength(std::string_view text, size_t at) {
  const auto byte = [text](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
  const unsigned lead = byte(at);
  unsigned low = 0x80;
  unsigned high = 0xBF;
  size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    low = lead == 0xE0 ? 0xA0 : low;
    high = lead == 0xED ? 0x9F : high;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : low;
    high = lead == 0xF4 ? 0x8F : high;
  } else {
    return 0;
  }
  if (byte(at + 1) < low || byte(at + 1) > high) {
    return 0;
  }
  for (size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) {
      return 0;
    }
  }
  return length;
}

const char* shortEscape(unsigned char c) {
  switch (c) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\b': return "\\b";
    case '\f': return "\\f";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: return nullptr;
  }
}

// Writes a valid UTF-8 text as the library writes it, copying runs that need no escape
// whole; the library's own escaping, which decodes every byte, is the slowest part of
// writing an outbox list of a megabyte. Answers false, having written part of it, when
// the text is not valid UTF-8.
bool appendValidString(std::string& out, std::string_view text) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  out += '"';
  size_t copied = 0;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const size_t length = sequenceLength(text, i);
      if (length == 0) {
        return false;
      }
      i += length;
      continue;
    }
    if (c >= 0x20 && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    out.append(text.substr(copied, i - copied));
    if (const char* escape = shortEscape(c)) {
      out += escape;
    } else {
      out += "\\u00";
      out += kHexDigits[c >> 4];
      out += kHexDigits[c & 0xF];
    }
    copied = ++i;
  }
  out.append(text.substr(copied));
  out += '"';
  return true;
}

void appendString(std::string& out, std::string_view text) {
  const size_t start = out.size();
  if (!appendValidString(out, text)) {
    out.resize(start);
    out += compactText(Json(std::string(text)));
  }
}

// Texts, and lists of them, the way the library writes them; other values by the library.
void appendJson(std::string& out, const Json& value) {
  if (value.is_string()) {
    appendString(out, value.get_ref<const std::string&>());
  } else if (value.is_array()) {
    out += '[';
    for (size_t i = 0; i < value.size(); ++i) {
      if (i > 0) {
        out += ',';
      }
      appendJson(out, value[i]);
    }
    out += ']';
  } else {
    out += compactText(value);
  }
}

std::string memberText(const std::string& key, const Json& value) {
  std::string text;
  appendString(text, key);
  text += ':';
  appendJson(text, value);
  return text;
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
