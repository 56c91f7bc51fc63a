// The floor the terminal's figures are read against: the least a Qt Widgets
// window can do for a tap or a key. A button that changes a label, a field
// that echoes into a label. Placed at the screen position given as
// "X,Y" (0,0 when none), 400x300.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QPoint at;
    if (argc > 1) {
        const QStringList xy = QString::fromLocal8Bit(argv[1]).split(QLatin1Char(','));
        if (xy.size() == 2)
            at = QPoint(xy.at(0).toInt(), xy.at(1).toInt());
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    auto* column = new QVBoxLayout(&window);
    auto* button = new QPushButton(QStringLiteral("Tap"), &window);
    button->setFixedHeight(60);
    auto* taps = new QLabel(QStringLiteral("0"), &window);
    auto* field = new QLineEdit(&window);
    field->setFixedHeight(40);
    auto* echo = new QLabel(&window);
    for (QWidget* w : {static_cast<QWidget*>(button), static_cast<QWidget*>(taps), static_cast<QWidget*>(field),
                       static_cast<QWidget*>(echo)})
        column->addWidget(w);
    int count = 0;
    QObject::connect(button, &QPushButton::clicked, taps, [&count, taps] { taps->setNum(++count); });
    QObject::connect(field, &QLineEdit::textChanged, echo, &QLabel::setText);
    window.setGeometry(QRect(at, QSize(400, 300)));
    window.show();
    field->setFocus();
    return app.exec();
}
