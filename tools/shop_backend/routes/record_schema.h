#pragma once

#include "answer.h"
#include "till_numbers.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shop_backend {

// What a record of one kind may hold, member by member: the kind of value, whether it
// may be missing or null, and its bounds. A new record is checked whole; a change only in
// the members it gives. Members the schema does not name are kept as sent.
class RecordSchema {
public:
    using Json = nlohmann::ordered_json;

    enum class Value {
        Text,
        // A text that is not blank.
        Name,
        // A text that is empty or starts with a calendar day "yyyy-mm-dd".
        Date,
        // A text or a whole number, as serials and ids are written.
        Key,
        Whole,
        Number,
        Flag,
        List,
        Map,
    };

    enum class Need {
        // Absent or null is fine.
        Optional,
        // Absent is fine; null is not.
        NotNull,
        // A new record gives it, and no change makes it null.
        OnCreate,
    };

    // Where a number may also come written another way, as a writer sends it.
    enum class Also {
        Nothing,
        // As the text of the number ("12.50", "+2.25"); a blank text counts as none.
        NumberText,
        // As any text at all: a list written as JSON text, a figure as the user's language wrote it.
        AnyText,
        // As the text of a number as a sheet's cell held it, its decimal point maybe a comma
        // ("4,50"); a blank text counts as none.
        CellText,
        // A whole number as a real without a fraction (12.0), as older writers kept stock.
        WholeReal,
    };

    // Both ends count unless `aboveLeast`.
    struct Range {
        double least = std::numeric_limits<double>::lowest();
        double most = std::numeric_limits<double>::max();
        bool aboveLeast = false;
    };

    struct Member {
        std::string_view name;
        Value value;
        Need need = Need::Optional;
        Range range = {};
        Also also = Also::Nothing;
    };

    enum class Check { Whole, Change };

    // The largest stock, and the largest change of one, either way: quantities and their
    // sums stay far inside what a 64-bit integer holds.
    static constexpr long long kMostStock = 1'000'000'000;
    // The largest amount in currency units, as the client's amount fields take it.
    static constexpr double kMostAmount = 999'999'999.99;
    // A stock or a count of items.
    static const Range kCount;
    // An amount of money.
    static const Range kAmount;
    // An amount that may be owed either way.
    static const Range kSignedAmount;
    // A price that is above 0.
    static const Range kPrice;
    // A number of a till's count, from 1.
    static const Range kSequence;

    RecordSchema(std::initializer_list<Member> members);

    // Why `record` may not be stored, naming the member; nothing when it may.
    [[nodiscard]] std::optional<std::string> reason(const Json& record, Check check) const;
    // The same as the 422 refusal the routes answer.
    [[nodiscard]] std::optional<Answer> refusal(const Json& record, Check check) const;
    // The refusal of `value` as the member `name`, a missing one included.
    [[nodiscard]] std::optional<Answer> memberRefusal(std::string_view name, const Json* value) const;

    [[nodiscard]] static Answer refused(std::string_view reason);

private:
    [[nodiscard]] static bool holds(const Member& member, const Json& value);
    [[nodiscard]] static std::string expected(const Member& member);

    std::vector<Member> members_;
};

inline constexpr RecordSchema::Range RecordSchema::kCount {0, kMostStock};
inline constexpr RecordSchema::Range RecordSchema::kAmount {0, kMostAmount};
inline constexpr RecordSchema::Range RecordSchema::kSignedAmount {-kMostAmount, kMostAmount};
inline constexpr RecordSchema::Range RecordSchema::kPrice {0, kMostAmount, true};
inline constexpr RecordSchema::Range RecordSchema::kSequence {1, static_cast<double>(kMostTillNumber)};

} // namespace shop_backend
