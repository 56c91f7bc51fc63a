/*
 * Declares the controller that carries the setup from loading through selection to saving, all in
 * one TerminalSetupState. A caller loads first, then selects a restaurant and a terminal, then
 * saves.
 */
#pragma once

#include "core/state/controller.h"
#include "features/session/terminal/presentation/terminal_setup_state.h"

#include <QCoro/QCoroTask>

#include <memory>

class GetAvailableTpvs;
class GetRestaurants;
class SelectTerminal;

// Loads the restaurants and the terminals not in use, keeps the operator's
// choice and binds this installation to it.
class TerminalSetupController : public Controller<TerminalSetupState> {
    Q_OBJECT
public:
    TerminalSetupController(std::shared_ptr<GetRestaurants> getRestaurants,
                            std::shared_ptr<GetAvailableTpvs> getAvailableTpvs,
                            std::shared_ptr<SelectTerminal> selectTerminal, QObject* parent = nullptr);
    ~TerminalSetupController() override;

    QCoro::Task<void> loadRestaurants();
    void selectRestaurant(Restaurant restaurant);
    void selectTpv(Tpv tpv);
    // Takes only the user; the restaurant and terminal are those selected in the state when it is
    // called.
    QCoro::Task<void> saveTerminalSelection(SessionUser user);

private:
    // Shared, so that a running coroutine can hold its own copy beyond the controller's life.
    std::shared_ptr<GetRestaurants> m_getRestaurants;
    std::shared_ptr<GetAvailableTpvs> m_getAvailableTpvs;
    std::shared_ptr<SelectTerminal> m_selectTerminal;
};
