/*
 * Turns each operation on kitchen screens into one HTTP request and its JSON answer into
 * KitchenDevice values. Creating and updating share deviceBody(), so both send the complete draft.
 * Each answer passes ensureSuccess() before its data is read.
 */
#include "features/kitchen/data/kitchen_devices_remote_data_source.h"

#include "core/api/api_client.h"

#include <QJsonArray>

namespace {

QJsonObject deviceBody(const KitchenDeviceDraft& draft)
{
    // Groups go out as objects, not bare numbers: ids 3 and 5 become [{"id":3},{"id":5}], and no
    // groups give an empty array.
    QJsonArray groups;
    for (qint64 id : draft.groupIds)
        groups.append(QJsonObject{{QStringLiteral("id"), id}});
    return {{QStringLiteral("name"), draft.name},
            {QStringLiteral("idDevice"), draft.address},
            {QStringLiteral("tpvId"), draft.tpvId},
            {QStringLiteral("printingGroups"), groups}};
}

} // namespace

QCoro::Task<QList<KitchenDevice>> KitchenDevicesRemoteDataSourceImpl::getKitchenDevices(qint64 tpvId)
{
    const ApiResponse response = co_await m_api->get(QStringLiteral("/screen-devices/tpv/%1").arg(tpvId));
    response.ensureSuccess();
    QList<KitchenDevice> devices;
    // An element that is not an object becomes an empty one and still yields a device.
    for (const QJsonValue& element : response.dataArray())
        devices.append(KitchenDevice::fromJson(element.toObject()));
    co_return devices;
}

QCoro::Task<KitchenDevice> KitchenDevicesRemoteDataSourceImpl::createKitchenDevice(KitchenDeviceDraft draft)
{
    const ApiResponse response = co_await m_api->post(QStringLiteral("/screen-devices"), deviceBody(draft));
    response.ensureSuccess();
    // The result comes from the answer, not from the draft.
    co_return KitchenDevice::fromJson(response.dataObject());
}

QCoro::Task<KitchenDevice> KitchenDevicesRemoteDataSourceImpl::updateKitchenDevice(qint64 id, KitchenDeviceDraft draft)
{
    const ApiResponse response =
        co_await m_api->put(QStringLiteral("/screen-devices/%1").arg(id), deviceBody(draft));
    response.ensureSuccess();
    co_return KitchenDevice::fromJson(response.dataObject());
}

QCoro::Task<void> KitchenDevicesRemoteDataSourceImpl::deleteKitchenDevice(qint64 id)
{
    const ApiResponse response = co_await m_api->del(QStringLiteral("/screen-devices/%1").arg(id));
    response.ensureSuccess();
}
