/*
 * Holds a modifier group with its chosen options, and lists its fields once for the generic JSON
 * writer.
 */
#pragma once

#include "model/tickets/ticket_item_modifier_option.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// A modifier group chosen on a ticket line.
struct TicketItemModifier {
    qint64 id = 0;
    qint64 modifierId = 0;
    QString name;
    QList<TicketItemModifierOption> options;

    static TicketItemModifier fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    // Compares the options too, in order, so the same options in another order make a different
    // group.
    bool operator==(const TicketItemModifier&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        // These strings become the JSON keys and must match the ones fromJson reads.
        visit("id", self.id);
        visit("modifierId", self.modifierId);
        visit("name", self.name);
        visit("options", self.options);
    }
};
