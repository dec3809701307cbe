#include "areas.h"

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
    addSalesTotalsArea(registry, stores, saleFacts, till);
    addStockReportArea(registry, stores);
    addWhatsappArea(registry, stores);
    addFirestoreArea(registry, stores);
    addUpdateArea(registry, stores);
    addHealthArea(registry, stores);
    // Its demo sales come after the month's, which load only into a shop without sales.
    addAuditArea(registry, stores, till);
}

} // namespace shop_backend
