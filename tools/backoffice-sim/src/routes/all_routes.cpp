/*
 * Registers the endpoint groups on one router, over the same tables; the reference group also
 * takes the article views, which its article search answers from.
 */
#include "routes/route_groups.h"

void addAllRoutes(SimRouter& router, BackOfficeData& data, ArticleViews& articles)
{
    addSessionRoutes(router, data);
    addReferenceRoutes(router, data, articles);
    addTicketRoutes(router, data);
    addTicketCloseRoutes(router, data);
    addTicketSearchRoutes(router, data);
    addTicketSplitRoutes(router, data);
    addCustomerRoutes(router, data);
    addShiftRoutes(router, data);
    addCashFlowRoutes(router, data);
    addTicketCombineRoutes(router, data);
}
