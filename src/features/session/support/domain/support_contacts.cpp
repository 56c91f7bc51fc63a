/*
 * Supplies the fixed support data. The page shows contacts in this order, and the hosts carry no
 * scheme or slash because contactLink adds both.
 */
#include "features/session/support/domain/support_contacts.h"

SupportInfo SupportInfo::shipped()
{
    return {
        .contacts = {
            {ContactType::email, QStringLiteral("soporte@tpv-restaurante.mx")},
            {ContactType::phone, QStringLiteral("55-1234-5678")},
        },
        .address = QStringLiteral("Av. Insurgentes Sur 1235, Col. del Valle, 03100 Ciudad de México, CDMX"),
        .facebookHost = QStringLiteral("www.facebook.com"),
        .instagramHost = QStringLiteral("www.instagram.com"),
    };
}
