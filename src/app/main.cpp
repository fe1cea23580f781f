#include "desktop.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The command line as given, before Qt takes its own options out of it.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    QApplication app(argc, argv);
    setUpApplication(app, arguments);
    if (handleMakerInfo(arguments))
        return 0;

    Desktop desktop;
    desktop.start(projectFileArgument(QApplication::arguments()));
    return app.exec();
}
