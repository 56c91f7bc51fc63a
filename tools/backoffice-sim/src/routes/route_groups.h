#pragma once

class ArticleViews;
class BackOfficeData;
class SimRouter;

// Each group of endpoints lives in its own routes/<group>_routes.cpp and
// adds its routes here; a new group is one more declaration below and one
// more line in addAllRoutes. Routes answer from, and write to, the
// BackOfficeData tables (named as in the seed).
void addSessionRoutes(SimRouter& router, BackOfficeData& data);
void addReferenceRoutes(SimRouter& router, BackOfficeData& data, ArticleViews& articles);
void addTicketRoutes(SimRouter& router, BackOfficeData& data);
void addTicketCloseRoutes(SimRouter& router, BackOfficeData& data);
void addTicketSearchRoutes(SimRouter& router, BackOfficeData& data);
void addTicketSplitRoutes(SimRouter& router, BackOfficeData& data);
void addCustomerRoutes(SimRouter& router, BackOfficeData& data);
void addShiftRoutes(SimRouter& router, BackOfficeData& data);
void addCashFlowRoutes(SimRouter& router, BackOfficeData& data);
void addTicketCombineRoutes(SimRouter& router, BackOfficeData& data);

void addAllRoutes(SimRouter& router, BackOfficeData& data, ArticleViews& articles);
