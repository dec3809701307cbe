/*
 * Keeps the guide's contents as a table of names and expands it into topics and steps on each
 * call. The caller gets a list of its own, holding translation keys rather than finished texts.
 */
#include "screens/tools/instructions/help_guide.h"


namespace {

// A topic or a step is named once; its two keys are the name with "_title" and "_desc".
struct TopicEntry {
  const char* name;
  ui::Icon icon;
  std::vector<const char*> steps;
};

// For example "pos_checkout" gives "pos_checkout_title" here and "pos_checkout_desc" below, so a
// new name needs both keys in the translations.
QString titleKey(const char* name) { return QLatin1String(name) + QStringLiteral("_title"); }
QString descKey(const char* name) { return QLatin1String(name) + QStringLiteral("_desc"); }

}  // namespace

std::vector<HelpTopic> HelpGuide::topics() {
  // The order matters twice: topics appear in the sidebar as listed here, and a step's place in
  // its list becomes its number.
  const TopicEntry entries[]{
      {"getting_started", ui::Icon::Rocket, {"shop_registration", "localization_currency", "staff_branches"}},
      {"inventory_stock_movement",
       ui::Icon::Archive,
       {"frames_inventory", "lenses_inventory", "stock_movement_logic", "barcode_export"}},
      {"customers_prescriptions",
       ui::Icon::Users,
       {"customer_registration", "eye_exam_inputs", "order_financials", "outsource_lab"}},
      {"sales_pos_finance", ui::Icon::Money, {"pos_checkout", "expense_tracking", "financial_stats"}},
      {"vendors_ledger_khata", ui::Icon::Book, {"vendor_registration", "ledger_bills_payments"}},
      {"repairing_services", ui::Icon::Wrench, {"log_repair_job", "repair_status"}},
      {"receipts_printing_pdf", ui::Icon::Print, {"print_formats", "print_customization", "pdf_download_share"}},
      {"vision_calculators_tools", ui::Icon::Calculator, {"transposition_calc", "vertex_calc", "age_add_calc"}},
  };
  std::vector<HelpTopic> topics;
  for (const TopicEntry& entry : entries) {
    // Filled by position, in the order HelpTopic declares its members: title key, icon,
    // description key, steps.
    HelpTopic topic{titleKey(entry.name), entry.icon, descKey(entry.name), {}};
    for (const char* step : entry.steps) {
      topic.steps.push_back({titleKey(step), descKey(step)});
    }
    topics.push_back(std::move(topic));
  }
  return topics;
}
