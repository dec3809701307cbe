/*
 * Makes the records of a busy shop from their index alone, apart from the times, which count back
 * from now. A table ties each collection path to the function that makes its records;
 * collections() lists its paths, record() calls one maker and write() hands a maker to
 * BackendDocuments for kRecords documents. Records of different kinds refer to each other through
 * the index, so ids and phone numbers must keep their form in all the makers.
 */
#include "busy_shop_records.h"

#include <QDateTime>

#include <array>
#include <map>

#include "backend_documents.h"
#include "smoke_size.h"

namespace busy_shop_records {

namespace {

const int kRecords = shopRecords();
// Brand and status are both picked by i % 6, so in orders and repairs a given brand goes with one
// status. The Arabic name puts text outside ASCII among the records.
const std::array<const char*, 6> kBrands{"Lumen", "Corta", "Vista", "Nordic Eye", "Aurum", "عدسة"};
const std::array<const char*, 6> kStatuses{"pending", "Delivered", "ready for pickup", "completed", "canceled",
                                           "In Progress"};
// Five years of records, the last of them made today.
constexpr qint64 kSpanSeconds = 5LL * 365 * 86400;

std::string madeAt(int i) {
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  // The + 1 puts the last record exactly at now and the first one step after the start of the
  // span. With 1,000 records a step is 157,680 seconds, a little under two days. The product needs
  // 64 bits.
  const qint64 when = now - kSpanSeconds + kSpanSeconds * (i + 1) / kRecords;
  return QDateTime::fromSecsSinceEpoch(when, Qt::UTC).toString(Qt::ISODateWithMs).toStdString();
}

Json withMadeAt(Json record, int i) {
  record["createdAt"] = madeAt(i);
  return record;
}

// Prices run from 60 to 559 and costs from 20 to 49, so a frame always sells above its cost. Every
// 17th frame is out of stock. Barcodes start a million apart for each kind, so they stay distinct
// up to a million records.
Json frame(int i) {
  return withMadeAt({{"id", "frame-" + std::to_string(i)}, {"brand", kBrands[i % 6]},
                     {"model_number", "M-" + std::to_string(i)}, {"barcode", std::to_string(4000000 + i)},
                     {"color", i % 3 ? "Black" : "Gold"}, {"frame_type", i % 2 ? "Full Rim" : "Rimless"},
                     {"selling_price", 60.0 + (i * 7) % 500}, {"purchase_price", 20 + i % 30},
                     {"stock_quantity", i % 17}},
                    i);
}

Json lens(int i) {
  return withMadeAt({{"id", "lens-" + std::to_string(i)}, {"brand", kBrands[i % 6]},
                     {"type", i % 2 ? "Single Vision" : "Blue Cut"}, {"barcode", std::to_string(5000000 + i)},
                     {"sph", (i % 2 ? "-" : "+") + std::to_string(i % 20) + ".25"}, {"cyl", "-0.50"},
                     {"quantity", i % 30}, {"price", 40 + i % 90}, {"purchase_price", 10 + i % 20}},
                    i);
}

Json contactLens(int i) {
  return withMadeAt({{"id", "cl-" + std::to_string(i)}, {"brand", kBrands[i % 6]}, {"lens_type", "Monthly"},
                     {"barcode", std::to_string(6000000 + i)}, {"sph", "-" + std::to_string(i % 10) + ".00"},
                     {"base_curve", "8.6"}, {"quantity", i % 30}, {"price", 20 + i % 40}},
                    i);
}

Json product(int i) {
  return withMadeAt({{"id", "product-" + std::to_string(i)}, {"name", "Cloth " + std::to_string(i)},
                     {"brand", kBrands[i % 6]}, {"barcode", std::to_string(7000000 + i)}, {"category", "Accessories"},
                     {"quantity", i % 30}, {"price", 5 + i % 20}, {"purchase_price", 2 + i % 3}},
                    i);
}

Json order(int i) {
  Json eyes = Json::object();
  for (const char* field : {"RIGHT EYE SPH", "RIGHT EYE CYL", "LEFT EYE SPH", "LEFT EYE CYL"}) {
    // Both eyes get the same values, from -0.25 to -5.25.
    eyes[field] = "-" + std::to_string(i % 6) + ".25";
  }
  return withMadeAt({{"name", std::string("Customer ") + kBrands[i % 6] + " " + std::to_string(i)},
                     {"serial", "ORD-" + std::to_string(100000 + i)}, {"contact_number", phone(i)},
                     {"whatsapp_number", "92" + phone(i).substr(1)}, {"gender", i % 2 ? "Female" : "Male"},
                     {"dob", "19" + std::to_string(50 + i % 50) + "-04-12"}, {"status", kStatuses[i % 6]},
                     {"frame_details", "Lumen M-" + std::to_string(i % 900)}, {"lens_details", "Blue cut 1.56"},
                     {"total_amount", 100 + i % 400}, {"advance_amount", 100}, {"balance", i % 5 * 25},
                     {"due_date", madeAt(i).substr(0, 10) + "T18:00:00"}, {"eye_data", eyes}},
                    i);
}

Json repair(int i) {
  // The shift by 7 gives repair i the phone number of order i + 7, so the two kinds share
  // customers by phone but not at the same index.
  return withMadeAt({{"name", std::string("Owner ") + kBrands[i % 6] + " " + std::to_string(i)},
                     {"serial", "REP-" + std::to_string(100000 + i)}, {"contact_number", phone(i + 7)},
                     {"status", kStatuses[i % 6]}, {"item", "Frame hinge"}, {"total_amount", 10 + i % 40},
                     {"advance_amount", 5}, {"balance", i % 3 * 5}},
                    i);
}

Json sale(int i) {
  // The lines name frame and lens ids that those makers produce; the remainder keeps them within
  // the kRecords written even for a larger i. One frame at 80 and two lenses at 40 make the amount
  // of 160 below.
  const Json lines = Json::array(
      {{{"id", "frame-" + std::to_string(i % kRecords)}, {"inventory_type", "frame"}, {"amount", 80}, {"quantity", 1}},
       {{"id", "lens-" + std::to_string(i % kRecords)}, {"inventory_type", "lens"}, {"amount", 40}, {"quantity", 2}}});
  // Taken once, since madeAt() reads the clock at each call and both fields must agree. The first
  // 19 characters leave out the milliseconds and the Z.
  const std::string date = madeAt(i);
  return {{"name", "Walk-in " + std::to_string(i)}, {"contact_number", phone(i)}, {"type", "product"},
          {"amount", 160}, {"payment_method", i % 4 ? "Cash" : "Card"}, {"date", date.substr(0, 19)},
          {"products_json", lines.dump()}, {"createdAt", date}};
}

using Maker = Json (*)(int);

// A new kind needs only a maker and an entry here to appear in collections(), record() and
// write().
const std::map<std::string, Maker>& makers() {
  static const std::map<std::string, Maker> kinds{{"/api/inventory/frames", frame},
                                                  {"/api/inventory/lens", lens},
                                                  {"/api/inventory/contact-lenses", contactLens},
                                                  {"/api/inventory/products", product},
                                                  {"/api/prescriptions", order},
                                                  {"/api/repairing", repair},
                                                  {"/api/sales", sale}};
  return kinds;
}

}  // namespace

// The paths come in the map's alphabetical order, not in the order written above.
const std::vector<std::string>& collections() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> keys;
    for (const auto& [path, maker] : makers()) {
      keys.push_back(path);
    }
    return keys;
  }();
  return paths;
}

// at() throws std::out_of_range for a path that is not in the table.
Json record(const std::string& collection, int i) { return makers().at(collection)(i); }

// The remainder is at most 8,999,998, so the number keeps seven digits: index 1 gives 03001007919.
// As 7919 is prime and does not divide 8,999,999, numbers do not repeat within that many indexes,
// but i must not pass 271,181 or the int product overflows.
std::string phone(int i) { return "0300" + std::to_string(1000000 + (i * 7919) % 8999999); }

bool write(const QString& databasePath, const std::string& tenant, const std::string& collection) {
  return BackendDocuments::write(databasePath, tenant, collection, kRecords, makers().at(collection));
}

}  // namespace busy_shop_records
