#pragma once

#include "core/local_store/local_store.h"
#include "features/printing/presentation/printing_controller.h"

#include <QtGlobal>

#include <memory>

// The real printing controller over the printers kept in the store, its
// network printers reached on that port (a loopback listener's), printing
// through the real spooler; the journal keeps its jobs (none: in memory),
// the store what is learnt of the printers' answers.
std::unique_ptr<PrintingController> storedPrinting(const std::shared_ptr<LocalStore>& store, quint16 port,
                                                   std::shared_ptr<PrintJobJournal> journal = nullptr);
