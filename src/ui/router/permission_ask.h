#pragma once

#include "model/enums/screen_enums.h"
#include "model/staff/employee.h"

#include <QVariantMap>

#include <functional>

class QWidget;

// The route argument of "/pincode" for a permission.
QVariantMap permissionPinArgument(RolePermission permission);

// Runs the action at once when the current employee has the permission;
// otherwise asks for the PIN of an employee who has it and runs the action
// only when the PIN screen closes granting it. Leaving the PIN screen
// drops the action. The current employee does not change.
void askPermission(QWidget* from, const Employee& current, RolePermission permission, std::function<void()> action);
