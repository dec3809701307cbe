/*
 * Carries stored sales, repair advances and cash movements into the shift they name. An open shift
 * is counted from its records whenever it is asked for, so sales and movements need no booking
 * there; a closed one keeps fixed figures, which addLate() reads, adds to and stores again.
 */
#include "shift_book.h"

#include "shift_cash.h"
#include "till_request.h"
#include "till_sales.h"

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

// The text of a stored record's "_id".
std::string idOf(const Json& record)
{
    // A string is taken without its quotes, which dump() would keep; a numeric 17 becomes "17",
    // and a record without an id gives empty text.
    const auto id = record.find("_id");
    if (id == record.end())
        return {};
    return id->is_string() ? id->get<std::string>() : id->dump();
}

} // namespace

ShiftBook::ShiftBook(ShiftStore& shifts, const TillSales& sales)
    : shifts_(shifts)
    , sales_(sales)
{
}

void ShiftBook::saleStored(const std::string& tenantId, const Json& sale) const
{
    const auto shift = shiftOf(tenantId, sale);
    if (shift && !shift->open)
        addLate(*shift, ShiftCash::ofSales(sales_.foldSale(tenantId, idOf(sale))));
}

void ShiftBook::repairStored(const std::string& tenantId, const Json& job) const
{
    const auto shift = shiftOf(tenantId, job);
    if (!shift)
        return;
    const std::string jobId = idOf(job);
    const std::int64_t cash = sales_.advanceCash(tenantId, jobId);
    // addAdvance() has to run for open and closed shifts alike, so the test for an open shift
    // stands after it. When it returns false, the closed figures aren't raised.
    if (cash <= 0 || !shifts_.addAdvance(tenantId, jobId, shift->opening.shiftUuid, cash) || shift->open)
        return;
    addLate(*shift, ShiftCash::ofSales({.takings = cash}));
}

void ShiftBook::movedLate(const ShiftStore::Shift& shift, const std::string& kind, std::int64_t amount) const
{
    addLate(shift, ShiftCash::ofMovement(kind, amount));
}

bool ShiftBook::madeBeforeClose(const ShiftStore::Shift& shift, const Json& body)
{
    const auto written = TillRequest::integer(body, "terminal_seq");
    const std::optional<std::int64_t> closed = shift.closing ? shift.closing->terminalSeq : std::nullopt;
    // The close numbered 42 admits a movement numbered 41 from the same terminal, but not 42 or
    // above. Numbers of different terminals can't be compared, and a missing number on either side
    // counts as not before the close.
    return written && closed && *written < *closed
        && TillRequest::text(body, "terminal_id") == shift.opening.terminalId;
}

std::optional<ShiftStore::Shift> ShiftBook::shiftOf(const std::string& tenantId, const Json& record) const
{
    const std::string shiftUuid = TillRequest::text(record, "shift_uuid");
    return shiftUuid.empty() ? std::nullopt : shifts_.find(tenantId, shiftUuid);
}

void ShiftBook::addLate(const ShiftStore::Shift& shift, const ShiftCash& late) const
{
    // A shift an earlier version closed kept no figures: its records are read as they are.
    if (!shift.closing || shift.closing->figures.empty())
        return;
    // For a closed shift this reads the kept figures, so only the late write is added: 5000
    // expected and a late cash sale of 200 give 5200.
    ShiftCash cash = ShiftCash::of(shifts_, sales_, shift);
    cash.add(late);
    shifts_.rebook(shift.opening.tenantId, shift.opening.shiftUuid, cash.figures(), cash.expected());
}

} // namespace shop_backend
