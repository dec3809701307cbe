#include "widgets/sort_ranks.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cstring>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

#include <QThread>
#include <QtEndian>

#include "l10n/collation_keys.h"

namespace {

struct NumberEntry {
  double number;
  int row;
};

// A row's collation key, padded with zeros to at least two whole words: `first` and
// `second` are its first two words as numbers, which settle most comparisons without
// reading the key.
struct TextEntry {
  const char* key;
  quint64 first;
  quint64 second;
  int row;
};

constexpr std::size_t kWord = sizeof(quint64);

// Below this many rows a thread costs more than it saves.
constexpr std::size_t kRowsPerThread = 4096;
constexpr std::size_t kMostThreads = 8;
// Texts are handed to the keying threads this many at a time.
constexpr std::size_t kChunkRows = 1024;

// A key ends with its only zero byte, and zeros pad it to the word's end.
bool endsIn(quint64 word) { return (word & 0xFFU) == 0; }

// Keys compare as unsigned bytes, as strcmp does, up to the zero that ends them.
int compareTexts(const TextEntry& a, const TextEntry& b) {
  if (a.first != b.first) {
    return a.first < b.first ? -1 : 1;
  }
  if (endsIn(a.first)) {
    return 0;
  }
  if (a.second != b.second) {
    return a.second < b.second ? -1 : 1;
  }
  return endsIn(a.second) ? 0 : std::strcmp(a.key + 2 * kWord, b.key + 2 * kWord);
}

bool textBefore(const TextEntry& a, const TextEntry& b) { return compareTexts(a, b) < 0; }

// A list's texts, read on the list's thread a chunk at a time and keyed on several threads
// as they come in: a keying thread takes the next chunk, and waits for its texts if need be.
struct TextFeed {
  std::vector<QString> texts;
  std::atomic<std::size_t> read{0};
  std::atomic<std::size_t> taken{0};

  void readAll(const std::function<QString(int row)>& text) {
    for (std::size_t row = 0; row < texts.size(); ++row) {
      texts[row] = text(static_cast<int>(row));
      if ((row + 1) % kChunkRows == 0 || row + 1 == texts.size()) {
        read.store(row + 1, std::memory_order_release);
        read.notify_all();
      }
    }
  }

  // The rows [begin, end) of the next chunk, once their texts are in; an empty range when
  // every chunk is taken.
  std::pair<std::size_t, std::size_t> nextChunk() {
    const std::size_t begin = std::min(taken.fetch_add(kChunkRows), texts.size());
    const std::size_t end = std::min(begin + kChunkRows, texts.size());
    if (begin == end) {
      return {begin, end};
    }
    for (std::size_t in = read.load(std::memory_order_acquire); in < end; in = read.load(std::memory_order_acquire)) {
      read.wait(in, std::memory_order_acquire);
    }
    return {begin, end};
  }
};

// One keying thread's rows: their keys in one block, and their entries in the keys' order.
struct TextShare {
  std::string keys;
  std::vector<TextEntry> entries;

  // Keys chunks of the feed until none is left, then sorts them. Each text is let go as
  // soon as it is keyed, so that the list's thread does not spend its time on them later.
  void sort(TextFeed& feed, const CollationKeys& collation) {
    std::vector<std::pair<std::size_t, int>> keyed;  // (offset, row)
    for (auto [begin, end] = feed.nextChunk(); begin < end; std::tie(begin, end) = feed.nextChunk()) {
      for (std::size_t row = begin; row < end; ++row) {
        const std::size_t offset = keys.size();
        keyed.emplace_back(offset, static_cast<int>(row));
        collation.append(feed.texts[row], keys);
        keys.resize(std::max(offset + 2 * kWord, (keys.size() + kWord - 1) / kWord * kWord), '\0');
        feed.texts[row] = QString();
      }
    }
    entries.resize(keyed.size());
    for (std::size_t at = 0; at < keyed.size(); ++at) {
      const char* key = keys.data() + keyed[at].first;
      entries[at] = {key, qFromBigEndian<quint64>(key), qFromBigEndian<quint64>(key + kWord), keyed[at].second};
    }
    std::sort(entries.begin(), entries.end(), textBefore);
  }
};

// Where the key range's slices, one per thread, begin and end in each share's entries:
// cuts[share][slice] to cuts[share][slice + 1]. Equal keys fall in one slice.
std::vector<std::vector<std::size_t>> sliceCuts(const std::vector<TextShare>& shares) {
  const std::size_t slices = shares.size();
  std::vector<TextEntry> samples;
  for (const TextShare& share : shares) {
    for (std::size_t slice = 1; slice < slices; ++slice) {
      if (!share.entries.empty()) {
        samples.push_back(share.entries[share.entries.size() * slice / slices]);
      }
    }
  }
  std::sort(samples.begin(), samples.end(), textBefore);
  std::vector<std::vector<std::size_t>> cuts;
  for (const TextShare& share : shares) {
    std::vector<std::size_t>& cut = cuts.emplace_back(slices + 1, share.entries.size());
    cut[0] = 0;
    for (std::size_t slice = 1; slice < slices && !samples.empty(); ++slice) {
      const TextEntry& splitter = samples[samples.size() * slice / slices];
      cut[slice] = static_cast<std::size_t>(
          std::lower_bound(share.entries.begin(), share.entries.end(), splitter, textBefore) - share.entries.begin());
    }
  }
  return cuts;
}

// Merges one slice of every share and writes its rows in their place in `rows`, marking in
// `startsRun` each row whose key differs from the one before it; rows of equal keys go in
// their own order.
void mergeSlice(const std::vector<TextShare>& shares, const std::vector<std::vector<std::size_t>>& cuts,
                std::size_t slice, std::vector<int>& rows, std::vector<char>& startsRun) {
  std::size_t begin = 0;
  std::vector<std::vector<TextEntry>> pieces;
  for (std::size_t share = 0; share < shares.size(); ++share) {
    const auto from = shares[share].entries.begin();
    begin += cuts[share][slice];
    pieces.emplace_back(from + static_cast<std::ptrdiff_t>(cuts[share][slice]),
                      from + static_cast<std::ptrdiff_t>(cuts[share][slice + 1]));
  }
  while (pieces.size() > 1) {
    std::vector<std::vector<TextEntry>> longer;
    for (std::size_t piece = 0; piece + 1 < pieces.size(); piece += 2) {
      const std::vector<TextEntry>& one = pieces[piece];
      const std::vector<TextEntry>& other = pieces[piece + 1];
      std::vector<TextEntry>& both = longer.emplace_back(one.size() + other.size());
      std::merge(one.begin(), one.end(), other.begin(), other.end(), both.begin(), textBefore);
    }
    if (pieces.size() % 2 == 1) {
      longer.push_back(std::move(pieces.back()));
    }
    pieces = std::move(longer);
  }
  const std::vector<TextEntry>& merged = pieces.front();
  const auto shown = rows.begin() + static_cast<std::ptrdiff_t>(begin);
  for (std::size_t run = 0; run < merged.size();) {
    std::size_t end = run + 1;
    while (end < merged.size() && compareTexts(merged[run], merged[end]) == 0) {
      ++end;
    }
    for (std::size_t at = run; at < end; ++at) {
      shown[static_cast<std::ptrdiff_t>(at)] = merged[at].row;
      startsRun[begin + at] = at == run ? 1 : 0;
    }
    std::sort(shown + static_cast<std::ptrdiff_t>(run), shown + static_cast<std::ptrdiff_t>(end));
    run = end;
  }
}

}  // namespace

SortRanks SortRanks::ofNumbers(int rows, const std::function<double(int row)>& number) {
  std::vector<NumberEntry> entries(static_cast<std::size_t>(std::max(0, rows)));
  for (int row = 0; row < rows; ++row) {
    entries[static_cast<std::size_t>(row)] = {number(row), row};
  }
  std::sort(entries.begin(), entries.end(), [](const NumberEntry& a, const NumberEntry& b) {
    return a.number < b.number || (!(b.number < a.number) && a.row < b.row);
  });
  std::vector<int> shown(entries.size());
  std::vector<int> runs;
  for (std::size_t at = 0; at < entries.size(); ++at) {
    if (at == 0 || entries[at - 1].number < entries[at].number) {
      runs.push_back(static_cast<int>(at));
    }
    shown[at] = entries[at].row;
  }
  runs.push_back(static_cast<int>(entries.size()));
  return {std::move(shown), std::move(runs)};
}

SortRanks SortRanks::ofTexts(int rows, const std::function<QString(int row)>& text, const CollationKeys& collation) {
  const auto count = static_cast<std::size_t>(std::max(0, rows));
  const std::size_t threads = std::clamp<std::size_t>(
      std::min(static_cast<std::size_t>(QThread::idealThreadCount()), count / kRowsPerThread), 1, kMostThreads);
  // The texts are read here, on the list's thread, while the helpers key them, each with a
  // collator of its own; once every text is in, this thread keys what is left too. Each
  // thread sorts the rows it keyed; once all have, each merges a slice of the key range.
  TextFeed feed;
  feed.texts.resize(count);
  std::vector<TextShare> shares(threads);
  std::vector<std::vector<std::size_t>> cuts;
  std::barrier sorted(static_cast<std::ptrdiff_t>(threads), [&]() noexcept { cuts = sliceCuts(shares); });
  std::vector<int> shown(count);
  std::vector<char> startsRun(count);
  const auto work = [&](std::size_t thread, const CollationKeys& keying) {
    shares[thread].sort(feed, keying);
    sorted.arrive_and_wait();
    mergeSlice(shares, cuts, thread, shown, startsRun);
  };
  std::vector<std::thread> helpers;
  for (std::size_t helper = 1; helper < threads; ++helper) {
    helpers.emplace_back([&work, helper, own = CollationKeys(collation)] { work(helper, own); });
  }
  feed.readAll(text);
  work(0, collation);
  for (std::thread& helper : helpers) {
    helper.join();
  }
  std::vector<int> runs;
  for (std::size_t at = 0; at < count; ++at) {
    if (startsRun[at] != 0) {
      runs.push_back(static_cast<int>(at));
    }
  }
  runs.push_back(static_cast<int>(count));
  return {std::move(shown), std::move(runs)};
}

std::vector<int> SortRanks::order(Qt::SortOrder order) const {
  if (order == Qt::AscendingOrder) {
    return rows_;
  }
  // The runs from the last, each in its rows' own order.
  std::vector<int> rows(rows_.size());
  std::size_t at = 0;
  for (std::size_t run = runs_.size() - 1; run > 0; --run) {
    for (auto row = static_cast<std::size_t>(runs_[run - 1]); row < static_cast<std::size_t>(runs_[run]); ++row) {
      rows[at++] = rows_[row];
    }
  }
  return rows;
}
