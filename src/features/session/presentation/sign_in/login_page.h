#pragma once

#include <QWidget>

#include <memory>

class LoginForm;
class SignInController;
class WaveBackground;

// The screen of "/login": the sign-in card over the wave background.
class LoginPage : public QWidget {
    Q_OBJECT
public:
    explicit LoginPage(std::shared_ptr<SignInController> controller, QWidget* parent = nullptr);
    ~LoginPage() override;

    SignInController* controller() const { return m_controller.get(); }

    // The card's share of the page width at a window width: 0.8 up to 450,
    // 0.7 up to 730, 0.5 beyond.
    static double formWidthFactor(int windowWidth);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onStateChanged();
    void placeForm();

    std::shared_ptr<SignInController> m_controller;
    WaveBackground* m_background;
    LoginForm* m_form;
};
