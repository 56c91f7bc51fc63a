#pragma once

#include "features/session/support/domain/support_contacts.h"

#include <QUrl>

#include <optional>

// The link that opens a contact in its application; none for a contact
// type that has nothing to open.
std::optional<QUrl> contactLink(ContactType type, const QString& value, const SupportInfo& info);
