#pragma once

namespace shop_backend {

class AreaRegistry;
class ApprovalRoutes;
class OrderFigures;
class SaleFacts;
class ShiftBook;
class ShiftStore;
class TerminalStore;
class TillSales;
class TillStaffStore;
struct SharedStores;

// What the till's area shares with the sales, the repairs and the audit: who may give how
// much discount, the approvals that allow more, the shifts, the terminals, the till's
// reading of the sales and the book of what was done in each shift.
struct TillArea {
    TillStaffStore& staff;
    const ApprovalRoutes& approvals;
    ShiftStore& shifts;
    TerminalStore& terminals;
    const TillSales& sales;
    const ShiftBook& book;
};

// The areas of the backend. Each adds its routes (with who may call them), the state a
// test reset forgets and its part of the demo data; each is defined beside its routes.
void addUserArea(AreaRegistry& registry, const SharedStores& stores);
// The sales' facts, which the till, the register and its figures read.
SaleFacts& addSaleFacts(AreaRegistry& registry, const SharedStores& stores);
TillArea addTerminalArea(AreaRegistry& registry, const SharedStores& stores, SaleFacts& facts);
void addStaffPolicyArea(AreaRegistry& registry, const SharedStores& stores);
void addSaleArea(AreaRegistry& registry, const SharedStores& stores, const TillArea& till, SaleFacts& facts);
void addAuditArea(AreaRegistry& registry, const SharedStores& stores, const TillArea& till);
void addDocumentArea(AreaRegistry& registry, const SharedStores& stores);
void addOrderArea(AreaRegistry& registry, const SharedStores& stores);
void addRegisterArea(AreaRegistry& registry, const SharedStores& stores);
void addRepairArea(AreaRegistry& registry, const SharedStores& stores, const TillArea& till);
void addSerialArea(AreaRegistry& registry, const SharedStores& stores);
void addVendorArea(AreaRegistry& registry, const SharedStores& stores);
void addFrameArea(AreaRegistry& registry, const SharedStores& stores);
void addContactLensArea(AreaRegistry& registry, const SharedStores& stores);
void addImportArea(AreaRegistry& registry, const SharedStores& stores);
void addInventoryArea(AreaRegistry& registry, const SharedStores& stores);
void addLensWriteArea(AreaRegistry& registry, const SharedStores& stores);
void addProductArea(AreaRegistry& registry, const SharedStores& stores);
void addWhatsappArea(AreaRegistry& registry, const SharedStores& stores);
void addFirestoreArea(AreaRegistry& registry, const SharedStores& stores);
// The dashboard and the stock reports count orders from the same kept figures.
void addSalesTotalsArea(
    AreaRegistry& registry, const SharedStores& stores, SaleFacts& facts, OrderFigures& orders, const TillArea& till);
void addStockReportArea(AreaRegistry& registry, const SharedStores& stores, OrderFigures& orders);
void addUpdateArea(AreaRegistry& registry, const SharedStores& stores);
void addHealthArea(AreaRegistry& registry, const SharedStores& stores);

// Every area, in the order their demo data needs (the shop before what it holds).
void addAllAreas(AreaRegistry& registry, const SharedStores& stores);

} // namespace shop_backend
