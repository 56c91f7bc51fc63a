#pragma once

#include <QTimer>
#include <QWidget>

#include <memory>

class LottieAnimation;

// Plays a Lottie animation in a loop, centred in the widget and scaled to
// fit it. Playing stops while the widget is hidden.
class LottieWidget : public QWidget {
    Q_OBJECT
public:
    explicit LottieWidget(const QString& path, QWidget* parent = nullptr);
    ~LottieWidget() override;

    bool isValid() const;
    bool isPlaying() const { return m_timer.isActive(); }
    int currentFrame() const { return m_frame; }
    // The image of the current frame at the widget's size.
    QImage currentImage() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void advance();

    std::unique_ptr<LottieAnimation> m_animation;
    QTimer m_timer;
    int m_frame = 0;
};
