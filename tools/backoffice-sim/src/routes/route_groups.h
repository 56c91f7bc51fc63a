#pragma once

class BackOfficeData;
class SimRouter;

// Each group of endpoints adds its routes; addAllRoutes lists the groups.
void addSessionRoutes(SimRouter& router, BackOfficeData& data);
void addReferenceRoutes(SimRouter& router, BackOfficeData& data);

void addAllRoutes(SimRouter& router, BackOfficeData& data);
