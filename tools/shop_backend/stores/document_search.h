#pragma once

#include "document_store.h"

#include <string>
#include <vector>

namespace shop_backend {

class Database;

// The texts a list searches in, kept for each document of a collection in a trigram index
// of its own (an FTS5 table, letter case kept), by triggers on the documents whoever
// writes them. A search for a needle of three characters or more then reads only the
// documents whose text holds it, found by the needle's trigrams in a row, instead of
// reading every document of the collection.
class DocumentSearch {
public:
    // Keeps `searched` (fixed SQL over a document's "body") of each document of
    // `collection`: the documents a database held before, or held under another `searched`,
    // are indexed again here.
    static void keep(Database& database, const std::string& collection, const std::string& searched);

    // Narrows `selection` (over the documents' "id") to the documents of `collections`
    // whose searched text holds `needle`, byte for byte, when the index can tell (whether it
    // could): a needle of three characters or more in UTF-8, without NUL; otherwise leaves
    // it as it is. Each of `collections` must
    // be kept.
    static bool narrow(
        DocumentStore::Selection& selection, const std::vector<std::string>& collections, const std::string& needle);

private:
    static std::string tableOf(const std::string& collection);
};

} // namespace shop_backend
