#pragma once

#include <QString>

// The sign-in kept in the secure credential store for the silent sign-in;
// a missing entry reads as "".
struct StoredCredentials {
    QString user;
    QString password;
};
