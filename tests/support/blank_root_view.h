#pragma once

#include "ui/root/pos_app.h"

#include <QSize>

#include <memory>

// A signed-in root view with a blank page on every route, at that size on
// the sale route; not shown yet.
std::unique_ptr<PosApp> blankRootView(QSize size);
