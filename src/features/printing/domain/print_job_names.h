#pragma once

#include "features/printing/layouts/print_data/print_data.h"

#include <QString>

// How the operator recognises a print job: the document and what it
// belongs to ("Comanda · Mesa 7", "Recibo #1-0013", "Corte de caja #12").
QString printJobName(const PrintData& job);
