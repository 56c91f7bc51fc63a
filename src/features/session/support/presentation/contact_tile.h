#pragma once

#include "features/session/support/domain/support_contacts.h"

#include <QAbstractButton>

// A compact row: the contact type's icon and the value. Tapping it opens
// the contact.
class ContactTile : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kIconSize = 24;

    ContactTile(SupportContact contact, QWidget* parent = nullptr);

    const SupportContact& contact() const { return m_contact; }
    // The icon resource of a contact type; empty for a type without one.
    static QString iconPath(ContactType type);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SupportContact m_contact;
};
