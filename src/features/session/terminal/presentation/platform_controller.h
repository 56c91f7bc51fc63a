/*
 * Holds the platform name as controller state, which starts not ready with an empty name until
 * detectPlatform fills it in.
 */
#pragma once

#include "core/state/controller.h"

#include <QString>

// Which platform the terminal runs on.
struct PlatformState {
    bool ready = false;
    QString platform;

    bool operator==(const PlatformState&) const = default;
};

class PlatformController : public Controller<PlatformState> {
    Q_OBJECT
public:
    explicit PlatformController(QObject* parent = nullptr);

    void detectPlatform();
};
