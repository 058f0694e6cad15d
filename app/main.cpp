#include "exchange/commandlinerunner.h"
#include "mainwindow/vantoro.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The commands run without a screen: on a server, from cron, over ssh.
    const bool noScreen = CommandLineRunner::needsNoScreen(argc, argv);
    if (noScreen)
        CommandLineRunner::prepareNoScreen();
    QApplication application(argc, argv);
    const CommandLineRunner commandLine(application.arguments());
    if (noScreen || commandLine.isCommand())
        return commandLine.run();
    int result = 0;
    {
        // "vantoro FILE" opens FILE instead of the remembered file.
        Vantoro window(commandLine.fileToOpen());
        window.show();
        QObject::connect(&application, &QApplication::lastWindowClosed, &application,
                         &QApplication::quit);
        result = application.exec();
    }
    return result;
}
