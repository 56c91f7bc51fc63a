#pragma once

#include <QString>

// What the sign-in form hands to the sign-in use case.
struct SignInCredentials {
    QString email;
    QString password;
};
