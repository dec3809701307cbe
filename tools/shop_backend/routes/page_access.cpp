/*
 * Builds each rule from the shop's managers plus staff who hold any one of the chained pages. Some
 * rules extend others, so a page added to orders() also opens sales() and orderedStock(), and one
 * added to repairDesk() opens repairs().
 */
#include "page_access.h"

namespace shop_backend {

Access PageAccess::orders()
{
    return Access::managers().orStaffWithPage(addCustomer).orStaffWithPage(searchCustomer);
}

Access PageAccess::customerRegister()
{
    return Access::managers().orStaffWithPage(searchCustomer);
}

Access PageAccess::repairs()
{
    return repairDesk().orStaffWithPage(searchCustomer);
}

Access PageAccess::repairDesk()
{
    return Access::managers().orStaffWithPage(repairing);
}

Access PageAccess::till()
{
    return Access::managers().orStaffWithPage(pos);
}

Access PageAccess::sales()
{
    return orders().orStaffWithPage(pos);
}

Access PageAccess::stock()
{
    return Access::managers().orStaffWithPage(stockControl);
}

Access PageAccess::orderedStock()
{
    return orders().orStaffWithPage(stockControl);
}

} // namespace shop_backend
