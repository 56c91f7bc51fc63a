/*
 * Keeps the state behind the device list and the form, and runs their requests. Each request marks
 * its status as under way, awaits the use case and then writes success or failure into the state,
 * which is how widgets learn the result. Saving depends on a listener: submitForm() only moves the
 * status to validate, and the listener must then call createKitchenDevice() or
 * updateKitchenDevice(). The controller may be destroyed during a request, so every request checks
 * a QPointer to it before touching the state again.
 */
#include "features/kitchen/presentation/devices/kitchen_devices_controller.h"

#include "core/clock/clock.h"
#include "features/kitchen/domain/kitchen_order_message.h"

#include <QPointer>

namespace {

// Typed, resubmitted and loaded names are all built here, so the same rules apply to each of them.
SimpleTextInput nameInputOf(const QString& text)
{
    return SimpleTextInput(text, false, 3, false);
}

} // namespace

KitchenDevicesController::KitchenDevicesController(GetKitchenDevices getKitchenDevices,
                                                   CreateKitchenDevice createKitchenDevice,
                                                   UpdateKitchenDevice updateKitchenDevice,
                                                   DeleteKitchenDevice deleteKitchenDevice,
                                                   SendToKitchenDevice sendToKitchenDevice, QObject* parent)
    : Controller<KitchenDevicesState>({}, parent)
    , m_getKitchenDevices(std::move(getKitchenDevices))
    , m_createKitchenDevice(std::move(createKitchenDevice))
    , m_updateKitchenDevice(std::move(updateKitchenDevice))
    , m_deleteKitchenDevice(std::move(deleteKitchenDevice))
    , m_sendToKitchenDevice(std::move(sendToKitchenDevice))
{
}

// Replaces the device list on success; on failure the previous devices stay and only the status
// and message change.
QCoro::Task<void> KitchenDevicesController::loadKitchenDevices(qint64 tpvId)
{
    QPointer<KitchenDevicesController> self(this);
    change([](auto& s) {
        s.status = BlocDataStatus::loading;
        // The list reloads when it sees a finished delete. Clearing that result here keeps the
        // reload's own notifications from being taken for another finished delete, which would
        // reload without end.
        s.deleteStatus = BlocDataStatus::initial;
    });
    QCoro::Task<Result<QList<KitchenDevice>>> loading = m_getKitchenDevices(tpvId);
    const Result<QList<KitchenDevice>> devices = co_await std::move(loading);
    // From here on the members may no longer exist, so nothing of this object is used before the
    // check.
    if (!self)
        co_return;
    change([&](auto& s) {
        if (devices.isFailure()) {
            s.status = BlocDataStatus::failure;
            s.message = devices.failure().message();
            return;
        }
        s.devices = devices.value();
        s.status = BlocDataStatus::success;
    });
}

// Only reports the outcome: the device stays in the state's list until loadKitchenDevices() is
// called again.
QCoro::Task<void> KitchenDevicesController::deleteKitchenDevice(qint64 id, qint64 tpvId)
{
    // One request per tap: a delete under way is not sent again.
    if (state().deleteStatus == BlocDataStatus::loading)
        co_return;
    QPointer<KitchenDevicesController> self(this);
    change([](auto& s) { s.deleteStatus = BlocDataStatus::loading; });
    QCoro::Task<Result<Unit>> deleting = m_deleteKitchenDevice(id, tpvId);
    const Result<Unit> deleted = co_await std::move(deleting);
    if (!self)
        co_return;
    change([&](auto& s) {
        s.deleteStatus = deleted.isValue() ? BlocDataStatus::success : BlocDataStatus::failure;
        if (deleted.isFailure())
            s.message = deleted.failure().message();
    });
}

// Takes a snapshot of the form for a request. Selected groups are reduced to their ids in order,
// so groups 2 and 5 give groupIds {2, 5}.
KitchenDeviceDraft KitchenDevicesController::draft(qint64 tpvId) const
{
    KitchenDeviceDraft draft{state().ipInput.value(), state().nameInput.value(), {}, tpvId};
    for (const PrintingGroup& group : state().selectedGroups)
        draft.groupIds.append(group.id);
    return draft;
}

// The common second half of create and update. It takes over the task and moves the form status to
// submitting, then to success or failure; the message is written on failure only.
QCoro::Task<void> KitchenDevicesController::save(QCoro::Task<Result<KitchenDevice>> saving)
{
    QPointer<KitchenDevicesController> self(this);
    change([](auto& s) { s.formStatus = SendFormStatus::submitting; });
    const Result<KitchenDevice> saved = co_await std::move(saving);
    if (!self)
        co_return;
    change([&](auto& s) {
        s.formStatus = saved.isValue() ? SendFormStatus::success : SendFormStatus::failure;
        if (saved.isFailure())
            s.message = saved.failure().message();
    });
}

// A call while a save is submitting returns without a request, so a device is not created twice.
QCoro::Task<void> KitchenDevicesController::createKitchenDevice(qint64 tpvId)
{
    if (state().formStatus == SendFormStatus::submitting)
        co_return;
    QCoro::Task<Result<KitchenDevice>> creating = m_createKitchenDevice(draft(tpvId));
    QCoro::Task<void> saving = save(std::move(creating));
    co_await std::move(saving);
}

// The terminal comes first and the device second, the reverse of deleteKitchenDevice(). Both are
// qint64, so the compiler does not notice a swap.
QCoro::Task<void> KitchenDevicesController::updateKitchenDevice(qint64 tpvId, qint64 id)
{
    if (state().formStatus == SendFormStatus::submitting)
        co_return;
    QCoro::Task<Result<KitchenDevice>> updating = m_updateKitchenDevice(id, draft(tpvId));
    QCoro::Task<void> saving = save(std::move(updating));
    co_await std::move(saving);
}

// The parameters are taken by value because the coroutine goes on after the caller's statement has
// ended. Only testStatus and the message change, so a test does not disturb the form status.
QCoro::Task<void> KitchenDevicesController::testKitchenDevice(QString address, QString name,
                                                              QList<PrintingGroup> groups, qint64 tpvId)
{
    // The test order is the same whatever the form holds.
    Q_UNUSED(name);
    Q_UNUSED(groups);
    Q_UNUSED(tpvId);
    QPointer<KitchenDevicesController> self(this);
    change([](auto& s) { s.testStatus = BlocDataStatus::loading; });
    QCoro::Task<Result<Unit>> sending = m_sendToKitchenDevice(address, buildKitchenTestMessage(Clock::current().now()));
    const Result<Unit> sent = co_await std::move(sending);
    if (!self)
        co_return;
    change([&](auto& s) {
        s.testStatus = sent.isValue() ? BlocDataStatus::success : BlocDataStatus::failure;
        // The same fixed text is shown whatever the reason for the failure.
        if (sent.isFailure())
            s.message = kTestFailedText;
    });
}

// Any edit puts the form status back to invalid, so that a later submit is again seen as a change
// of status. Edits must stay out while a save is submitting, because leaving that status would let
// a second save start; the form holds its fields for this reason.
void KitchenDevicesController::setName(const QString& text)
{
    change([&](auto& s) {
        s.nameInput = nameInputOf(text);
        s.isValid = allInputsValid(s.nameInput, s.ipInput);
        s.formStatus = SendFormStatus::invalid;
    });
}

void KitchenDevicesController::setIpAddress(const QString& text)
{
    change([&](auto& s) {
        s.ipInput = IpAddressInput(text, false);
        s.isValid = allInputsValid(s.nameInput, s.ipInput);
        s.formStatus = SendFormStatus::invalid;
    });
}

// Removes the group if its id is selected and appends it otherwise. With {2, 5} selected, toggling
// 5 gives {2}, and toggling it again gives {2, 5}.
void KitchenDevicesController::togglePrintingGroup(const PrintingGroup& group)
{
    change([&](auto& s) {
        QList<PrintingGroup> groups = s.selectedGroups;
        const qsizetype removed = groups.removeIf([&](const PrintingGroup& g) { return g.id == group.id; });
        if (removed == 0)
            groups.append(group);
        s.selectedGroups = groups;
        s.formStatus = SendFormStatus::invalid;
    });
}

// Checks both inputs again and always passes through validating. Valid inputs go on to validate,
// which makes the listener send the request; otherwise the status stays at validating and nothing
// is sent.
void KitchenDevicesController::submitForm()
{
    change([](auto& s) {
        s.nameInput = nameInputOf(s.nameInput.value());
        s.ipInput = IpAddressInput(s.ipInput.value(), false);
        s.isValid = allInputsValid(s.nameInput, s.ipInput);
        s.formStatus = SendFormStatus::validating;
    });
    if (state().isValid)
        change([](auto& s) { s.formStatus = SendFormStatus::validate; });
}

// Fills the form from a stored device, replacing whatever was entered or selected. It leaves
// isValid alone, since submitForm() computes it before reading it.
void KitchenDevicesController::editDevice(const KitchenDevice& device)
{
    change([&](auto& s) {
        s.nameInput = nameInputOf(device.name);
        s.ipInput = IpAddressInput(device.idDevice, false);
        s.selectedGroups = device.printingGroups;
        s.formStatus = SendFormStatus::invalid;
    });
}
