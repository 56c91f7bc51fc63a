/*
 * Drives the terminal setup by copying the current state, changing the copy and emitting it.
 * Loading fetches restaurants and then terminals; the two select methods record the choice, and
 * saving hands that choice to a use case. Loading and saving have separate statuses but share the
 * message and the failure cause. Both are coroutines, so after each wait they check that the
 * controller still exists and read the state afresh.
 */
#include "features/session/terminal/presentation/terminal_setup_controller.h"

#include "features/session/terminal/domain/usecases/get_available_tpvs.h"
#include "features/session/terminal/domain/usecases/get_restaurants.h"
#include "features/session/terminal/domain/usecases/select_terminal.h"

#include <QPointer>

TerminalSetupController::TerminalSetupController(std::shared_ptr<GetRestaurants> getRestaurants,
                                                 std::shared_ptr<GetAvailableTpvs> getAvailableTpvs,
                                                 std::shared_ptr<SelectTerminal> selectTerminal, QObject* parent)
    : Controller<TerminalSetupState>(TerminalSetupState{}, parent),
      m_getRestaurants(std::move(getRestaurants)),
      m_getAvailableTpvs(std::move(getAvailableTpvs)),
      m_selectTerminal(std::move(selectTerminal))
{
}

TerminalSetupController::~TerminalSetupController() = default;

QCoro::Task<void> TerminalSetupController::loadRestaurants()
{
    // A second call during a load returns at once, without waiting for the first to finish.
    if (state().loadStatus == BlocDataStatus::loading)
        co_return;
    // The controller may be destroyed while a request is pending. The QPointer reveals that, and
    // the copied shared pointers keep the use cases alive without the controller's members.
    QPointer<TerminalSetupController> self(this);
    const auto getRestaurants = m_getRestaurants;
    const auto getAvailableTpvs = m_getAvailableTpvs;

    TerminalSetupState next = state();
    next.loadStatus = BlocDataStatus::loading;
    emitState(next);

    // Reads state() through this, so it may run only after the check on self. Lists and selections
    // already in the state are kept.
    const auto loadFailed = [&](const Failure& failure) {
        TerminalSetupState failed = state();
        failed.loadStatus = BlocDataStatus::failure;
        failed.message = failure.message();
        failed.failureCause = failure.cause();
        emitState(std::move(failed));
    };

    const Result<QList<Restaurant>> restaurants = co_await (*getRestaurants)();
    if (!self)
        co_return;
    if (restaurants.isFailure()) {
        loadFailed(restaurants.failure());
        co_return;
    }
    // The restaurants are not published yet: if this second request fails, the state keeps its
    // earlier lists and shows the failure.
    const Result<QList<Tpv>> tpvs = co_await (*getAvailableTpvs)();
    if (!self)
        co_return;
    tpvs.fold(loadFailed, [&](const QList<Tpv>& offered) {
        // Starts from the state as it is now, not from the copy made before the waits, so a
        // selection made meanwhile is not overwritten.
        TerminalSetupState loaded = state();
        loaded.loadStatus = BlocDataStatus::success;
        loaded.restaurants = restaurants.value();
        loaded.tpvs = offered;
        emitState(std::move(loaded));
    });
}

void TerminalSetupController::selectRestaurant(Restaurant restaurant)
{
    TerminalSetupState next = state();
    // Must be set before isOffered, which compares with the selected restaurant. With a terminal
    // of restaurant 3 chosen, moving to restaurant 5 blanks it, while a terminal with restaurantId
    // 0 stays chosen.
    next.selectedRestaurant = std::move(restaurant);
    // A terminal chosen under another restaurant is not this one's.
    if (!next.selectedTpv.isEmpty() && !next.isOffered(next.selectedTpv))
        next.selectedTpv = Tpv::blank();
    emitState(std::move(next));
}

void TerminalSetupController::selectTpv(Tpv tpv)
{
    TerminalSetupState next = state();
    next.selectedTpv = std::move(tpv);
    emitState(std::move(next));
}

QCoro::Task<void> TerminalSetupController::saveTerminalSelection(SessionUser user)
{
    // One save at a time: the terminal is marked in use only once.
    if (state().saveStatus == BlocDataStatus::loading)
        co_return;
    QPointer<TerminalSetupController> self(this);
    const auto selectTerminal = m_selectTerminal;

    TerminalSetupState saving = state();
    saving.saveStatus = BlocDataStatus::loading;
    emitState(saving);

    // Taken from the snapshot emitted above, so a selection changed during the wait does not alter
    // what is being saved.
    const AppPrefs prefs{saving.selectedRestaurant, saving.selectedTpv};
    const Result<AppPrefs> result = co_await (*selectTerminal)(prefs, std::move(user));
    if (!self)
        co_return;
    TerminalSetupState next = state();
    result.fold(
        [&](const Failure& failure) {
            next.saveStatus = BlocDataStatus::failure;
            next.message = failure.message();
            next.failureCause = failure.cause();
        },
        [&](const AppPrefs& saved) {
            next.saveStatus = BlocDataStatus::success;
            next.savedPrefs = saved;
        });
    emitState(std::move(next));
}
