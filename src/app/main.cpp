#include "desktop.h"
#include "startup.h"

#include "platform/heapahead.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before its first paint the program makes some thousands of blocks and, where the window
    // system takes them from the program's memory, two window-sized images (the splash's and the
    // main window's); touched 4 KiB at a time they were a fifth of its start-up. The heap grows
    // once, ahead, by more than the windows need, in huge pages.
    constexpr qint64 startUpHeap = qint64(16) << 20;
    growHeapAhead(startUpHeap, startUpHeap);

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
