#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class SyncController;

// The screen of "/get-data": downloads the terminal's data at once and,
// when it is in the store, goes on to the first PIN entry. A failure is
// shown as an error snack bar and stays on the page, with "Reintentar" and
// a way back to the sign-in, until the operator picks one.
class GetDataPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kText = QStringLiteral("Obteniendo datos...");
    static inline const QString kRetry = QStringLiteral("Reintentar");
    static inline const QString kBackToSignIn = QStringLiteral("Volver al inicio de sesión");

    // Ends the session so that the sign-in screen comes back; gives why not
    // when the session could not be ended.
    using SignOut = std::function<QCoro::Task<std::optional<QString>>()>;

    GetDataPage(std::shared_ptr<SyncController> controller, qint64 restaurantId, qint64 tpvId, SignOut signOut = {},
                QWidget* parent = nullptr);

    SyncController* controller() const { return m_controller.get(); }

private:
    void onState();
    void render();
    void download();
    void backToSignIn();

    std::shared_ptr<SyncController> m_controller;
    const qint64 m_restaurantId;
    const qint64 m_tpvId;
    SignOut m_signOut;
    QProgressBar* m_spinner;
    QLabel* m_text;
    QLabel* m_error;
    QWidget* m_actions;
    QPushButton* m_retry;
    QPushButton* m_back;
    bool m_signingOut = false;
};
