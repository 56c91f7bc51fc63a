#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <memory>

namespace rlottie {
class Animation;
}

// A vector animation in the Lottie JSON format, rendered frame by frame
// into images by rlottie.
class LottieAnimation {
public:
    // Reads the animation from its JSON text; isValid() tells whether it could.
    explicit LottieAnimation(const QByteArray& json, const QString& cacheKey = {});
    ~LottieAnimation();

    LottieAnimation(const LottieAnimation&) = delete;
    LottieAnimation& operator=(const LottieAnimation&) = delete;

    // Loads a file or a resource (":/assets/json/...").
    static std::unique_ptr<LottieAnimation> fromFile(const QString& path);

    bool isValid() const { return m_animation != nullptr; }
    int frameCount() const;
    double frameRate() const;
    QSize naturalSize() const;

    // The frame drawn into a transparent image of the given size, keeping the
    // animation's aspect ratio. Frames past the end wrap around.
    QImage render(int frame, const QSize& size) const;

private:
    std::unique_ptr<rlottie::Animation> m_animation;
};
