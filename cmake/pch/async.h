// Precompiled for the layers that await: QCoro's task and the network types.
#pragma once

#include "std.h"

#include <QCoro/QCoroTask>
#include <QNetworkReply>
#include <QTimer>
