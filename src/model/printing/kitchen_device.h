/*
 * Holds a kitchen device as a plain value: compared member by member, converted to and from JSON,
 * and visited field by field through one list of names.
 */
#pragma once

#include "model/printing/printing_group.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// A kitchen-screen device that receives the order lines of its groups.
struct KitchenDevice {
    qint64 id = 0;
    QString name;
    QString idDevice; // the device's IPv4 address
    qint64 tpvId = 0;
    QList<PrintingGroup> printingGroups;

    static KitchenDevice blank() { return {}; }
    // One member differing from its default is enough: a device with only tpvId 3 is not empty.
    bool isEmpty() const { return *this == blank(); }

    static KitchenDevice fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    bool operator==(const KitchenDevice&) const = default;

    // These names match the keys fromJson reads, so rename them together.
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("id", self.id);
        visit("name", self.name);
        visit("idDevice", self.idDevice);
        visit("tpvId", self.tpvId);
        visit("printingGroups", self.printingGroups);
    }
};
