#include "routes/route_groups.h"

void addAllRoutes(SimRouter& router, BackOfficeData& data)
{
    addSessionRoutes(router, data);
    addReferenceRoutes(router, data);
    addTicketRoutes(router, data);
}
