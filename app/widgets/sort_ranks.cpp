#include "widgets/sort_ranks.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <string>
#include <thread>

#include <QtEndian>

#include "l10n/collation_keys.h"

namespace {

struct NumberEntry {
  double number;
  int row;
};

// Collation keys lie in one block, each padded with zeros to whole words, so that they
// compare a word at a time as numbers: `word` is the key's word at the depth reached.
struct TextEntry {
  const char* key;
  quint64 word;
  int row;
};

constexpr std::size_t kWord = sizeof(quint64);

// Below this many rows a thread costs more than it saves.
constexpr std::size_t kRowsPerThread = 4096;
constexpr std::size_t kKeyingThreads = 4;

quint64 wordAt(const char* key, std::size_t depth) { return qFromBigEndian<quint64>(key + depth); }

// A key ends with its only zero byte, and zeros pad it to the word's end.
bool endsIn(quint64 word) { return (word & 0xFFU) == 0; }

// Sorts the entries by their words at `depth`, then each run of equal words by the next
// word, as long as the keys go on; ranks follow `next` in that order, and keys that end
// equal share one.
void rankByWords(std::span<TextEntry> entries, std::size_t depth, std::vector<int>& ranks, int& next) {
  std::sort(entries.begin(), entries.end(), [](const TextEntry& a, const TextEntry& b) { return a.word < b.word; });
  for (auto run = entries.begin(); run != entries.end();) {
    const auto end = std::find_if(run, entries.end(), [&](const TextEntry& entry) { return entry.word != run->word; });
    if (end - run > 1 && !endsIn(run->word)) {
      for (auto entry = run; entry != end; ++entry) {
        entry->word = wordAt(entry->key, depth + kWord);
      }
      rankByWords({run, end}, depth + kWord, ranks, next);
    } else {
      for (auto entry = run; entry != end; ++entry) {
        ranks[static_cast<std::size_t>(entry->row)] = next;
      }
      ++next;
    }
    run = end;
  }
}

}  // namespace

SortRanks SortRanks::ofNumbers(int rows, const std::function<double(int row)>& number) {
  std::vector<NumberEntry> entries(static_cast<std::size_t>(std::max(0, rows)));
  for (int row = 0; row < rows; ++row) {
    entries[static_cast<std::size_t>(row)] = {number(row), row};
  }
  std::sort(entries.begin(), entries.end(),
            [](const NumberEntry& a, const NumberEntry& b) { return a.number < b.number; });
  std::vector<int> ranks(entries.size());
  int rank = -1;
  for (std::size_t at = 0; at < entries.size(); ++at) {
    if (at == 0 || entries[at - 1].number < entries[at].number) {
      ++rank;
    }
    ranks[static_cast<std::size_t>(entries[at].row)] = rank;
  }
  return {std::move(ranks), rank + 1};
}

SortRanks SortRanks::ofTexts(int rows, const std::function<QString(int row)>& text, const CollationKeys& collation) {
  const auto count = static_cast<std::size_t>(std::max(0, rows));
  // The texts are read here, on the list's thread; keying them, most of a sort's cost, is
  // shared among a few threads, each with a collator and a block of keys of its own.
  std::vector<QString> texts(count);
  for (std::size_t row = 0; row < count; ++row) {
    texts[row] = text(static_cast<int>(row));
  }
  const std::size_t parts = count < kRowsPerThread ? 1 : std::min<std::size_t>(kKeyingThreads, count / kRowsPerThread);
  std::vector<std::string> blocks(parts);
  std::vector<std::size_t> offsets(count);
  const auto keyPart = [&](std::size_t part, const CollationKeys& keying) {
    std::string& keys = blocks[part];
    const std::size_t begin = count * part / parts;
    const std::size_t end = count * (part + 1) / parts;
    keys.reserve((end - begin) * 4 * kWord);
    for (std::size_t row = begin; row < end; ++row) {
      offsets[row] = keys.size();
      keying.append(texts[row], keys);
      keys.resize((keys.size() + kWord - 1) / kWord * kWord, '\0');
    }
  };
  std::vector<std::thread> helpers;
  for (std::size_t part = 1; part < parts; ++part) {
    helpers.emplace_back([&keyPart, part, own = CollationKeys(collation)] { keyPart(part, own); });
  }
  keyPart(0, collation);
  for (std::thread& helper : helpers) {
    helper.join();
  }
  std::vector<TextEntry> entries(count);
  for (std::size_t part = 0; part < parts; ++part) {
    for (std::size_t row = count * part / parts; row < count * (part + 1) / parts; ++row) {
      const char* key = blocks[part].data() + offsets[row];
      entries[row] = {key, wordAt(key, 0), static_cast<int>(row)};
    }
  }
  std::vector<int> ranks(count);
  int distinct = 0;
  rankByWords(entries, 0, ranks, distinct);
  return {std::move(ranks), distinct};
}

std::vector<int> SortRanks::order(Qt::SortOrder order) const {
  const auto slot = [&](int rank) { return order == Qt::AscendingOrder ? rank : distinct_ - 1 - rank; };
  // A counting sort: each rank's rows go to its slot's place, in their own order.
  std::vector<int> next(static_cast<std::size_t>(distinct_) + 1, 0);
  for (const int rank : ranks_) {
    ++next[static_cast<std::size_t>(slot(rank)) + 1];
  }
  std::partial_sum(next.begin(), next.end(), next.begin());
  std::vector<int> rows(ranks_.size());
  for (std::size_t row = 0; row < ranks_.size(); ++row) {
    rows[static_cast<std::size_t>(next[static_cast<std::size_t>(slot(ranks_[row]))]++)] = static_cast<int>(row);
  }
  return rows;
}
