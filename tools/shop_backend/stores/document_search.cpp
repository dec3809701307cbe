/*
 * Keeps an FTS5 trigram table per collection in step with the documents table, and turns a needle
 * into a condition on document ids. keep() is the setup: in one transaction it makes the table,
 * renews its triggers and refills it when the recorded `searched` differs. From then on the
 * triggers do the upkeep. narrow() runs no query: it appends the phrase to the selection's values
 * and rewrites its condition, which the caller then runs. Both find the table through tableOf(),
 * so a collection's table name has to stay the same between them.
 */
#include "document_search.h"

#include "database.h"
#include "database_transaction.h"
#include "sqlite_statement.h"

#include <array>
#include <cctype>

namespace shop_backend {

namespace {

// Whether the index answers for `needle` just as a search of its bytes would: three
// characters or more (trigrams need three), each written as UTF-8 alone allows, no NUL.
bool isServed(const std::string& needle)
{
    // The least character of each length of writing: a longer writing is none.
    constexpr std::array<char32_t, 5> kLeast {0, 0, 0x80, 0x800, 0x10000};
    int characters = 0;
    for (std::size_t i = 0; i < needle.size(); ++characters) {
        const auto lead = static_cast<unsigned char>(needle[i]);
        // Bytes 0x80 to 0xC1 cannot start a character: they are continuation bytes, or leads that
        // could only write an ASCII character at too great a length.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
        if (lead == 0 || length == 0 || i + length > needle.size())
            return false;
        // The shift leaves just the lead's own bits. For "é" (C3 A9), 0x7F >> 2 is 0x1F, so the
        // lead gives 3, and the next byte makes 3 << 6 | 0x29 = 0xE9.
        char32_t point = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(needle[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            point = point << 6 | (next & 0x3Fu);
        }
        if (point < kLeast[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += length;
    }
    return characters >= 3;
}

// `needle` as one FTS5 phrase: every character of it literal, in order.
std::string phraseOf(const std::string& needle)
{
    std::string phrase = "\"";
    // Inside an FTS5 string a quote is written twice: a"b becomes "a""b".
    for (const char c : needle)
        phrase += c == '"' ? std::string("\"\"") : std::string(1, c);
    return phrase + "\"";
}

std::string literal(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

std::string DocumentSearch::tableOf(const std::string& collection)
{
    std::string name = "document_search";
    // The name goes into SQL unquoted, so what is not a letter or digit becomes an underscore:
    // "lab-orders" gives document_searchlab_orders.
    for (const char c : collection)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

void DocumentSearch::keep(Database& database, const std::string& collection, const std::string& searched)
{
    const std::string table = tableOf(collection);
    const std::string ofKind = "collection = " + literal(collection);
    // The text of the document NEW or a table's documents, as a trigger and a filling read it.
    const std::string addNew = "INSERT INTO " + table + " (rowid, searched) SELECT id, " + searched
        + " FROM (SELECT NEW.id AS id, NEW.body AS body) WHERE NEW." + ofKind + ";";
    const std::string removeOld = "DELETE FROM " + table + " WHERE rowid = OLD.id;";
    DatabaseTransaction transaction(database);
    database.execute("CREATE TABLE IF NOT EXISTS document_search_kinds (collection TEXT PRIMARY KEY, searched TEXT NOT NULL)");
    database.execute("CREATE VIRTUAL TABLE IF NOT EXISTS " + table + " USING fts5(searched, tokenize = 'trigram case_sensitive 1')");
    // Made anew at each call because the text of `searched` is written into the triggers. A
    // changed document is removed and then added; the condition inside `addNew` keeps out one that
    // has just left the collection.
    database.execute("DROP TRIGGER IF EXISTS " + table + "_added; DROP TRIGGER IF EXISTS " + table
        + "_changed; DROP TRIGGER IF EXISTS " + table + "_removed; CREATE TRIGGER " + table
        + "_added AFTER INSERT ON documents WHEN NEW." + ofKind + " BEGIN " + addNew + " END; CREATE TRIGGER " + table
        + "_changed AFTER UPDATE ON documents WHEN OLD." + ofKind + " OR NEW." + ofKind + " BEGIN " + removeOld + " "
        + addNew + " END; CREATE TRIGGER " + table + "_removed AFTER DELETE ON documents WHEN OLD." + ofKind
        + " BEGIN " + removeOld + " END;");
    auto kept = database.prepare("SELECT searched FROM document_search_kinds WHERE collection = ?1");
    kept.bind(1, collection);
    // The same expression as recorded means the triggers have kept the rows current, so the costly
    // refill is skipped.
    if (kept.step() && kept.text(0) == searched) {
        transaction.commit();
        return;
    }
    // Made anew: the documents of a database from before the index, or indexed another way.
    database.execute("DELETE FROM " + table + "; INSERT INTO " + table + " (rowid, searched) SELECT id, " + searched
        + " FROM documents WHERE " + ofKind + ";");
    auto keeping = database.prepare("INSERT OR REPLACE INTO document_search_kinds (collection, searched) VALUES (?1, ?2)");
    keeping.bind(1, collection).bind(2, searched);
    keeping.step();
    transaction.commit();
}

bool DocumentSearch::narrow(
    DocumentStore::Selection& selection, const std::vector<std::string>& collections, const std::string& needle)
{
    if (!isServed(needle))
        return false;
    selection.values.push_back(phraseOf(needle));
    // Values are bound from ?3 on, and the phrase is already in the list: as the second value it
    // is 2 + 2, so ?4. All the collections' subqueries share this one parameter.
    const std::string phrase = "?" + std::to_string(selection.values.size() + 2);
    std::string candidates;
    for (const std::string& collection : collections) {
        const std::string table = tableOf(collection);
        candidates += (candidates.empty() ? "" : " UNION ALL ") + ("SELECT rowid FROM " + table + " WHERE " + table
            + " MATCH " + phrase);
    }
    // The parentheses keep an OR in the earlier condition from slipping past the id test.
    selection.where = "(" + selection.where + ") AND id IN (" + candidates + ")";
    return true;
}

} // namespace shop_backend
