#include "record_schemas.h"

namespace shop_backend {

namespace {

using Value = RecordSchema::Value;
using Need = RecordSchema::Need;
using Also = RecordSchema::Also;
using Range = RecordSchema::Range;

// Spectacle and contact lens powers, axes and sizes: far beyond any lens made, yet finite.
constexpr Range kPower {-50, 50};
constexpr Range kAxis {0, 180};
constexpr Range kMillimetres {0, 100};
// A contact lens's base curve and diameter, written as signed text like its powers.
constexpr Range kFitting {-100, 100};
constexpr Range kPercent {0, 100};
constexpr Range kYears {0, 200};

} // namespace

const RecordSchema& RecordSchemas::lens()
{
    static const RecordSchema schema {
        {"id", Value::Text, Need::NotNull},
        {"sph", Value::Number, Need::Optional, kPower, Also::NumberText},
        {"cyl", Value::Number, Need::Optional, kPower, Also::NumberText},
        {"axis", Value::Number, Need::Optional, kAxis, Also::NumberText},
        {"add_power", Value::Number, Need::Optional, kPower, Also::NumberText},
        {"diameter", Value::Number, Need::Optional, kMillimetres, Also::NumberText},
        // Counted by hand, a stock may be written as its text.
        {"quantity", Value::Whole, Need::Optional, RecordSchema::kCount, Also::NumberText},
        {"sold", Value::Whole, Need::Optional, RecordSchema::kCount},
        {"price", Value::Number, Need::Optional, RecordSchema::kAmount, Also::NumberText},
        {"purchase_price", Value::Number, Need::Optional, RecordSchema::kAmount, Also::NumberText},
        {"brand", Value::Text},
        {"type", Value::Text},
        {"barcode", Value::Text},
        {"supplier", Value::Text},
        {"supplier_contact", Value::Text},
        {"va", Value::Text},
        // The demo and older writers keep the coatings as the JSON text of their list.
        {"coatings", Value::List, Need::Optional, {}, Also::AnyText},
        {"created_at", Value::Date},
        {"updated_at", Value::Date},
    };
    return schema;
}

const RecordSchema& RecordSchemas::frame()
{
    static const RecordSchema schema {
        {"id", Value::Name, Need::NotNull},
        {"brand", Value::Name, Need::OnCreate},
        {"model_number", Value::Name, Need::OnCreate},
        {"purchase_price", Value::Number, Need::OnCreate, RecordSchema::kPrice},
        {"selling_price", Value::Number, Need::OnCreate, RecordSchema::kPrice},
        {"stock_quantity", Value::Whole, Need::NotNull, RecordSchema::kCount},
        {"min_stock_level", Value::Whole, Need::NotNull, RecordSchema::kCount},
        {"total_sold", Value::Whole, Need::Optional, RecordSchema::kCount},
        {"total_revenue", Value::Number, Need::Optional, RecordSchema::kAmount},
        {"barcode", Value::Text},
        {"color", Value::Text},
        {"size", Value::Text},
        {"frame_type", Value::Text},
        {"shape", Value::Text},
        {"gender", Value::Text},
        {"supplier_name", Value::Text},
        {"supplier_contact", Value::Text},
        {"description", Value::Text},
        {"created_at", Value::Date},
        {"updated_at", Value::Date},
    };
    return schema;
}

const RecordSchema& RecordSchemas::contactLens()
{
    static const RecordSchema schema {
        {"id", Value::Text, Need::NotNull},
        {"brand", Value::Name, Need::OnCreate},
        // Older writers stored the stock as a real (12.0); a whole one is taken as it is.
        {"quantity", Value::Whole, Need::NotNull, RecordSchema::kCount, Also::WholeReal},
        {"price", Value::Number, Need::NotNull, RecordSchema::kAmount},
        {"purchase_price", Value::Number, Need::NotNull, RecordSchema::kAmount},
        {"lenses_per_box", Value::Whole, Need::Optional, RecordSchema::kCount},
        {"boxes_per_pack", Value::Whole, Need::Optional, RecordSchema::kCount},
        {"water_content", Value::Number, Need::Optional, kPercent},
        {"oxygen_permeability", Value::Number, Need::Optional, {0, 1000}},
        // Powers and fittings are written as text ("-0.25", "8.6"), "" for none.
        {"sph", Value::Number, Need::Optional, kPower, Also::NumberText},
        {"cyl", Value::Number, Need::Optional, kPower, Also::NumberText},
        {"axis", Value::Number, Need::Optional, kAxis, Also::NumberText},
        {"add_power", Value::Number, Need::Optional, kPower, Also::NumberText},
        {"base_curve", Value::Number, Need::Optional, kFitting, Also::NumberText},
        {"diameter", Value::Number, Need::Optional, kFitting, Also::NumberText},
        {"barcode", Value::Text},
        {"lens_type", Value::Text},
        {"lens_design", Value::Text},
        {"material", Value::Text},
        {"supplier", Value::Text},
        {"supplier_contact", Value::Text},
        {"storage_location", Value::Text},
        {"visual_acuity", Value::Text},
        {"brand_segment", Value::Text},
        {"color", Value::Text},
        {"eye_side", Value::Text},
        {"internal_notes", Value::Text},
        {"coatings", Value::List, Need::Optional, {}, Also::AnyText},
        {"expiry_date", Value::Date},
    };
    return schema;
}

const RecordSchema& RecordSchemas::product()
{
    static const RecordSchema schema {
        {"id", Value::Text, Need::NotNull},
        {"name", Value::Name, Need::OnCreate},
        {"quantity", Value::Whole, Need::NotNull, RecordSchema::kCount},
        // A price imported from a sheet may be kept as the text its cell held.
        {"purchase_price", Value::Number, Need::NotNull, RecordSchema::kAmount, Also::CellText},
        {"selling_price", Value::Number, Need::NotNull, RecordSchema::kAmount, Also::CellText},
        {"barcode", Value::Text, Need::NotNull},
        {"category", Value::Text, Need::NotNull},
        {"brand", Value::Text, Need::NotNull},
        {"supplier", Value::Text, Need::NotNull},
        {"supplier_contact", Value::Text},
        {"description", Value::Text},
    };
    return schema;
}

const RecordSchema& RecordSchemas::order()
{
    static const RecordSchema schema {
        {"name", Value::Name, Need::OnCreate},
        {"subtotal", Value::Number, Need::NotNull, RecordSchema::kAmount},
        {"tax_rate", Value::Number, Need::NotNull, kPercent},
        {"tax_amount", Value::Number, Need::NotNull, RecordSchema::kAmount},
        {"total_amount", Value::Number, Need::NotNull, RecordSchema::kAmount},
        {"discount", Value::Number, Need::NotNull, RecordSchema::kAmount},
        {"advance_amount", Value::Number, Need::NotNull, RecordSchema::kAmount},
        // A customer who paid more than the order came to is owed the difference.
        {"balance", Value::Number, Need::NotNull, RecordSchema::kSignedAmount},
        {"age", Value::Whole, Need::Optional, kYears},
        // Dates typed on older forms are kept as typed; the register shows what does not read as text.
        {"dob", Value::Text},
        {"date", Value::Text},
        {"due_date", Value::Text},
        {"serial", Value::Key},
        {"gender", Value::Text},
        {"contact_number", Value::Text},
        {"whatsapp_number", Value::Text},
        {"payment_method", Value::Text},
        {"payment_type", Value::Text},
        {"remarks", Value::Text},
        {"status", Value::Text},
        {"fulfillment_mode", Value::Text},
        {"delivery_address", Value::Text},
        {"is_outsourced", Value::Flag},
        {"vendor_name", Value::Text},
        {"referred_by_doctor", Value::Text},
        // The register keeps the eye data as the JSON text of its map, as a SQL backend does.
        {"eye_data", Value::Map, Need::Optional, {}, Also::AnyText},
    };
    return schema;
}

const RecordSchema& RecordSchemas::repair()
{
    // The repair form sends its amounts as text ("150.50", "" for none), and the balance
    // as the user's language writes it; a repair paid ahead owes less than nothing.
    static const RecordSchema schema {
        {"name", Value::Name, Need::OnCreate},
        {"total_amount", Value::Number, Need::Optional, RecordSchema::kAmount, Also::NumberText},
        {"totalAmount", Value::Number, Need::Optional, RecordSchema::kAmount, Also::NumberText},
        {"advance_amount", Value::Number, Need::Optional, RecordSchema::kAmount, Also::NumberText},
        {"advanceAmount", Value::Number, Need::Optional, RecordSchema::kAmount, Also::NumberText},
        {"balance", Value::Number, Need::Optional, RecordSchema::kSignedAmount, Also::AnyText},
        // Dates typed on older forms are kept as typed, as an order's are.
        {"date", Value::Text},
        {"due_date", Value::Text},
        {"dueDate", Value::Text},
        {"serial", Value::Key},
        {"whatsapp_number", Value::Text},
        {"whatsappNumber", Value::Text},
        {"contact_number", Value::Text},
        {"remarks", Value::Text},
        {"status", Value::Text},
    };
    return schema;
}

const RecordSchema& RecordSchemas::sale()
{
    static const RecordSchema schema {
        {"amount", Value::Number, Need::OnCreate, RecordSchema::kAmount},
        // How the amount came about; SaleAmounts checks that the figures agree.
        {"discount", Value::Number, Need::Optional, RecordSchema::kAmount, Also::NumberText},
        {"gross_amount", Value::Number, Need::Optional, RecordSchema::kAmount, Also::NumberText},
        {"tax_amount", Value::Number, Need::Optional, RecordSchema::kAmount, Also::NumberText},
        {"terminal_seq", Value::Whole, Need::Optional, RecordSchema::kSequence},
        {"date", Value::Date},
        {"serial", Value::Key},
        {"name", Value::Text},
        {"contact_number", Value::Text},
        {"remarks", Value::Text},
        {"type", Value::Text},
        {"status", Value::Text},
        {"payment_method", Value::Text},
        // The till's own id of the sale, which makes a repeated post of it the same sale.
        {"client_txn_id", Value::Key},
        // The products sold are checked where they are stored (SaleRecord).
    };
    return schema;
}

const RecordSchema& RecordSchemas::saleLine()
{
    // A balance's line is written with its amount as text and no quantity: one of it.
    static const RecordSchema schema {
        {"amount", Value::Number, Need::Optional, RecordSchema::kAmount, Also::NumberText},
        {"quantity", Value::Whole, Need::Optional, RecordSchema::kCount, Also::NumberText},
    };
    return schema;
}

const RecordSchema& RecordSchemas::payment()
{
    static const RecordSchema schema {
        {"tender", Value::Name, Need::OnCreate},
        {"amount", Value::Number, Need::OnCreate, RecordSchema::kAmount, Also::NumberText},
    };
    return schema;
}

const RecordSchema& RecordSchemas::vendor()
{
    static const RecordSchema schema {
        {"name", Value::Name, Need::OnCreate},
        {"contact_number", Value::Text, Need::NotNull},
        {"address", Value::Text, Need::NotNull},
        {"opening_balance", Value::Number, Need::NotNull, RecordSchema::kAmount},
    };
    return schema;
}

const RecordSchema& RecordSchemas::ledgerEntry()
{
    static const RecordSchema schema {
        {"vendor_id", Value::Key, Need::OnCreate},
        {"transaction_type", Value::Text, Need::OnCreate},
        {"amount", Value::Number, Need::OnCreate, RecordSchema::kPrice},
        {"serial", Value::Key},
        {"tracking_id", Value::Text, Need::NotNull},
        {"description", Value::Text, Need::NotNull},
    };
    return schema;
}

} // namespace shop_backend
