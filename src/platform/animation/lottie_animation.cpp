/*
 * Wraps an rlottie animation and draws its frames into Qt images. When loading fails the pointer
 * stays null, and the queries and render() answer with zero or empty values.
 */
#include "platform/animation/lottie_animation.h"

#include <QFile>

#include <rlottie.h>

LottieAnimation::LottieAnimation(const QByteArray& json, const QString& cacheKey)
{
    // Only a keyed animation is cached: an empty key would make rlottie share
    // one cache slot between different files.
    m_animation = rlottie::Animation::loadFromData(json.toStdString(), cacheKey.toStdString(), "", !cacheKey.isEmpty());
}

// Defined here because deleting the rlottie object needs its full type, which the header only
// declares.
LottieAnimation::~LottieAnimation() = default;

// A file that cannot be opened still gives an object, one built from empty JSON, so callers check
// isValid() and not the pointer.
std::unique_ptr<LottieAnimation> LottieAnimation::fromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::make_unique<LottieAnimation>(QByteArray());
    return std::make_unique<LottieAnimation>(file.readAll(), path);
}

int LottieAnimation::frameCount() const
{
    return m_animation ? static_cast<int>(m_animation->totalFrame()) : 0;
}

double LottieAnimation::frameRate() const
{
    return m_animation ? m_animation->frameRate() : 0.0;
}

QSize LottieAnimation::naturalSize() const
{
    if (!m_animation)
        return {};
    size_t width = 0;
    size_t height = 0;
    m_animation->size(width, height);
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

QImage LottieAnimation::render(int frame, const QSize& size) const
{
    if (!m_animation || size.isEmpty())
        return {};
    // rlottie writes premultiplied ARGB pixels, so it can draw straight into this image's memory.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const int count = frameCount();
    // In C++ the remainder of a negative number is negative, hence the second step: with 60
    // frames, 61 gives 1 and -1 gives 59.
    const int wrapped = count > 0 ? ((frame % count) + count) % count : 0;
    rlottie::Surface surface(reinterpret_cast<uint32_t*>(image.bits()), static_cast<size_t>(image.width()),
                             static_cast<size_t>(image.height()), static_cast<size_t>(image.bytesPerLine()));
    m_animation->renderSync(static_cast<size_t>(wrapped), surface, true);
    return image;
}
