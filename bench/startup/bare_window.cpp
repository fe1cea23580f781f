// The yardsticks of the start-up benchmark: the least a Qt Widgets program does to show a window of
// the main window's size; built a second time (HEATFUEL_ONE_LINE) with one line of text in it, so
// that it starts the font system as every program that shows text must.
#include <QApplication>
#include <QWidget>
#ifdef HEATFUEL_ONE_LINE
#include <QLabel>
#endif

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(819, 620);
#ifdef HEATFUEL_ONE_LINE
    QLabel line(QStringLiteral("Расчет тепловых нагрузок"), &window);
    line.move(20, 20);
#endif
    window.show();
    return app.exec();
}
