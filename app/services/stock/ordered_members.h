#pragma once

#include <utility>
#include <vector>

#include <QString>

// The members of a JSON object read into values, kept in the order the backend sent them.
// A key that is absent reads as a value of all zeros, which the stock screens show as such.
template <class T>
class OrderedMembers {
 public:
  void append(QString key, T value) { entries_.emplace_back(std::move(key), std::move(value)); }

  // The value under `key`; a default value when the key is absent.
  T value(const QString& key) const {
    for (const auto& [name, held] : entries_) {
      if (name == key) {
        return held;
      }
    }
    return T{};
  }
  bool contains(const QString& key) const {
    for (const auto& entry : entries_) {
      if (entry.first == key) {
        return true;
      }
    }
    return false;
  }
  const std::vector<std::pair<QString, T>>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<std::pair<QString, T>> entries_;
};
