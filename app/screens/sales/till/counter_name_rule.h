#pragma once

#include <array>

#include <QString>

// What a counter may be called: any name that is not blank, at most kMaxLength
// characters, stored trimmed. The suggestions are offered as keys of their translations.
class CounterNameRule {
 public:
  static constexpr int kMaxLength = 60;
  static constexpr std::array<const char*, 4> kSuggestionKeys{
      "pos_counter_suggest_main", "pos_counter_suggest_2", "pos_counter_suggest_reception",
      "pos_counter_suggest_fitting"};

  // The key of the message that refuses `name`; null when it may be saved.
  static const char* problem(const QString& name);
  static bool maySave(const QString& name) { return problem(name) == nullptr; }
};
