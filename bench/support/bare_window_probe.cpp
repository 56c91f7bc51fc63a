// Started by bench_startup as the baseline: a plain Qt Widgets program that
// links nothing else and shows an empty window of the terminal's size.

#include "first_paint_report.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FirstPaintReport firstPaint;
    QWidget window;
    window.installEventFilter(&firstPaint);
    window.resize(1280, 800);
    window.show();
    return app.exec();
}
