// Started by bench_startup as the baseline: a plain Qt Widgets program that
// links nothing else and shows a window of the terminal's size, empty or
// (argument "text") with one line of text, which is what makes Qt load its
// font database and a font.

#include "first_paint_report.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FirstPaintReport firstPaint;
    QWidget window;
    firstPaint.watch(&window);
    if (argc > 1 && QByteArray(argv[1]) == "text")
        new QLabel(QStringLiteral("Iniciar sesión"), &window);
    window.resize(1280, 800);
    window.show();
    return app.exec();
}
