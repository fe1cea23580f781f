#include "mainwindow.h"

MainWindow::MainWindow(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Расчет годовой потребности в тепле и топливе"));
    setFixedSize(819, 620);
}
