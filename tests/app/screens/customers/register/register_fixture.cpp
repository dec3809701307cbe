/*
 * Fills a local backend with a register that is the same on each reset, apart from the birthdays
 * that follow today's date. Each field is worked out from the record's index with a different
 * modulus, so names, statuses, genders and balances combine in many ways without random data.
 * Tests call reset before they rely on the records, then read back what their own code asked of
 * the backend.
 */
#include "register_fixture.h"

#include <QDate>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"

const QString RegisterFixture::kShop = SignedInOwner::kShop;

namespace {

// Fifteen names for thirty records, so each comes twice: "Dmitri Petrov" is order 3 and repair job
// 18. Lower-case initials and accents are there to test sorting and searching.
const char* const kNames[] = {"Amira Haddad", "bilal Ahmed",  "Chloé Martin", "Dmitri Petrov", "Esra Kaya",
                              "Farah Ali",    "Grace Okafor", "hannah Becker", "Ibrahim Musa", "Jonas Berg",
                              "Karim Nasser", "Lucía Vega",   "Mehmet Yilmaz", "Nadia Rossi", "Omar Farouk"};
// Spellings, a trailing space and synonyms are mixed on purpose. The empty entry means that the
// record gets no status field at all, as for index 6.
const char* const kStatuses[] = {"pending", "Delivered ", "Canceled", "ready", "done", "completed", ""};
const char* const kGenders[] = {"Female", "Male", "Other"};

}  // namespace

// The token needs the running backend, which works because owner_ is declared before staffToken_
// and so is built first.
RegisterFixture::RegisterFixture()
    : staffToken_(owner_.backend.createToken(QStringLiteral("staff-1"), kShop, QStringLiteral("staff"))) {}

void RegisterFixture::reset() {
  owner_.reset();
  SettingsStore::instance().set(keys::accountType, QStringLiteral("owner"));
  const QString birthday = QDate::currentDate().toString(QStringLiteral("1990-MM-dd"));
  for (int i = 0; i < kOrders + kRepairs; ++i) {
    const bool order = i < kOrders;
    // Names repeat across both kinds, so that a merge meets equal keys.
    Json record{{"name", kNames[i % std::size(kNames)]},
                {"contact_number", "0300 55" + std::to_string(100 + i)},
                {"whatsapp_number", i % 4 == 0 ? "" : "92300" + std::to_string(7000 + i * 7 % 31)},
                {"serial", (order ? "ORD-" : "R-") + std::to_string(500 + i)},
                {"gender", kGenders[i % 3]},
                {"dob", i % 5 == 0 ? birthday.toStdString() : "1980-01-1" + std::to_string(i % 9)},
                {"fulfillment_mode", i % 2 == 0 ? "Delivery" : "Self-Collection"}};
    if (const std::string status = kStatuses[i % std::size(kStatuses)]; !status.empty()) {
      record["status"] = status;
    }
    if (order) {
      // One customer paid more than the order came to.
      record["balance"] = i == 13 ? -45 : i % 3 == 0 ? 0 : (i * 37) % 400;
    } else {
      // Repair jobs hold the balance as text where orders hold a number: index 19 gives 703 % 400,
      // stored as "303".
      record["balance"] = std::to_string(i % 3 == 0 ? 0 : (i * 37) % 400);
    }
    add(order ? QStringLiteral("/api/prescriptions") : QStringLiteral("/api/repairing"), record);
  }
}

void RegisterFixture::add(const QString& collection, const Json& record) {
  const HttpReply reply = owner_.send("POST", collection, record);
  if (reply.status != 201) {
    // Stops the whole run, so that no test works on a partly filled register.
    qFatal("The register fixture could not add a record: %d", reply.status);
  }
}

QStringList RegisterFixture::registerRequests() {
  QStringList lines;
  for (const Json& request : owner_.backend.receivedRequests()) {
    const QString path = QString::fromStdString(request.at("path").get<std::string>());
    // Anything but a POST counts, so PUT and DELETE requests are listed too, while a test's own
    // POSTs are left out along with the fixture's.
    const bool read = request.at("method") != "POST";
    const bool registerPath = path.startsWith(QLatin1String("/api/prescriptions")) ||
                              path.startsWith(QLatin1String("/api/repairing")) || path == QLatin1String("/api/register");
    if (read && registerPath) {
      const QString query = QString::fromStdString(request.at("query").get<std::string>());
      lines << QString::fromStdString(request.at("method").get<std::string>()) + QLatin1Char(' ') + path +
                   (query.isEmpty() ? QString() : QLatin1Char('?') + query);
    }
  }
  return lines;
}
