#pragma once

class ServiceRegistry;

// Registers the printing controller (a factory: the root view keeps the
// application-wide one, single screens take fresh ones, also as
// PrintRequests), the board of failed jobs (also as FailedPrints; it takes
// in UndeliveredKitchenMessages when that is registered), the printers' job
// lines and the spooler.
void registerPrintingModule(ServiceRegistry& registry);
