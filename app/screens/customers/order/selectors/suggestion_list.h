#pragma once

// A list of suggestions under a search field, as the keyboard walks it: one row may be
// the current one, which Enter picks (SuggestionKeys).
class SuggestionList {
 public:
  virtual ~SuggestionList() = default;

  virtual int suggestionCount() const = 0;
  // -1 while no row is current.
  virtual int currentSuggestion() const = 0;
  // Marks row `row` as current and brings it into sight; -1 marks none.
  virtual void setCurrentSuggestion(int row) = 0;
  // Picks row `row`, as a click on it would.
  virtual void pickSuggestion(int row) = 0;
};
