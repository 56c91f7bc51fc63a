/*
 * Checks that a Lottie animation from the resources renders frames that differ, and that
 * LottieWidget advances them only while it is visible. Broken or missing input must end in an
 * invalid animation with null images, never in a crash, so callers can show the widget without
 * checking first.
 */
#include "platform/animation/lottie_animation.h"
#include "platform/animation/lottie_widget.h"

#include <QTest>

namespace {
const QString kTerminalAnimation = QStringLiteral(":/assets/json/pref_plc.json");

// Counts every pixel that is not fully transparent, so faint edges count as drawn.
int opaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return count;
}
} // namespace

class TestLottieAnimation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void terminalAnimationRendersMovingFrames()
    {
        const auto animation = LottieAnimation::fromFile(kTerminalAnimation);
        QVERIFY(animation->isValid());
        QVERIFY(animation->frameCount() > 1);
        QCOMPARE(animation->naturalSize(), QSize(250, 250));

        const QImage first = animation->render(0, QSize(250, 250));
        const QImage later = animation->render(animation->frameCount() / 3, QSize(250, 250));
        // A quarter of the area, 15625 pixels, shows that a real picture was drawn and not a few
        // stray dots.
        QVERIFY(opaquePixels(first) > 250 * 250 / 4);
        QVERIFY(first != later);
        // Frames past the end wrap around instead of drawing nothing.
        QCOMPARE(animation->render(animation->frameCount(), QSize(250, 250)), first);
    }

    void brokenInputDrawsNothing_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not json") << QByteArray("{ not an animation");
    }

    void brokenInputDrawsNothing()
    {
        QFETCH(QByteArray, json);
        LottieAnimation animation(json);
        QVERIFY(!animation.isValid());
        QCOMPARE(animation.frameCount(), 0);
        // With no frames there is nothing to wrap the index around, so this case has to be handled
        // before the wrapping.
        QVERIFY(animation.render(3, QSize(50, 50)).isNull());
    }

    void widgetPlaysOnlyWhileShown()
    {
        LottieWidget widget(kTerminalAnimation);
        widget.resize(250, 250);
        QVERIFY(!widget.isPlaying());
        widget.show();
        QVERIFY(widget.isPlaying());
        // Runs the event loop until the frame moves on; a plain check would leave no time for the
        // animation to advance.
        QTRY_VERIFY(widget.currentFrame() > 1);
        QVERIFY(opaquePixels(widget.currentImage()) > 0);
        widget.hide();
        QVERIFY(!widget.isPlaying());
    }

    void missingFileIsHarmless()
    {
        LottieWidget widget(QStringLiteral(":/assets/json/missing.json"));
        widget.show();
        QVERIFY(!widget.isValid());
        QVERIFY(!widget.isPlaying());
        QVERIFY(widget.currentImage().isNull());
    }
};

// Widgets need a QApplication, which the guiless main does not create.
QTEST_MAIN(TestLottieAnimation)
#include "test_lottie_animation.moc"
