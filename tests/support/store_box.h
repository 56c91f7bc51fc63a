#pragma once

#include "model/box/local_box.h"

#include <QString>

#include <memory>

// The box a LocalStore over `folder` holds, once its opening has ended:
// opening the same file again gives that very box.
std::shared_ptr<LocalBox> storeBox(const QString& folder);
