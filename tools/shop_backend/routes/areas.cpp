#include "areas.h"

#include "area_registry.h"
#include "order_figures.h"
#include "shared_stores.h"

namespace shop_backend {

void addAllAreas(AreaRegistry& registry, const SharedStores& stores)
{
    addUserArea(registry, stores);
    SaleFacts& saleFacts = addSaleFacts(registry, stores);
    const TillArea till = addTerminalArea(registry, stores, saleFacts);
    addStaffPolicyArea(registry, stores);
    addSaleArea(registry, stores, till, saleFacts);
    addDocumentArea(registry, stores);
    addOrderArea(registry, stores);
    addRegisterArea(registry, stores);
    addRepairArea(registry, stores, till);
    addSerialArea(registry, stores);
    addVendorArea(registry, stores);
    addFrameArea(registry, stores);
    addContactLensArea(registry, stores);
    addInventoryArea(registry, stores);
    addLensWriteArea(registry, stores);
    addProductArea(registry, stores);
    addImportArea(registry, stores);
    // Read by the dashboard and the stock reports; made once, as making it writes its triggers anew.
    OrderFigures& orderFigures = registry.keep<OrderFigures>(stores.database);
    addSalesTotalsArea(registry, stores, saleFacts, orderFigures, till);
    addStockReportArea(registry, stores, orderFigures);
    addWhatsappArea(registry, stores);
    addFirestoreArea(registry, stores);
    addUpdateArea(registry, stores);
    addHealthArea(registry, stores);
    // Its demo sales come after the month's, which load only into a shop without sales.
    addAuditArea(registry, stores, till);
}

} // namespace shop_backend
