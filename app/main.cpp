#include "mainwindow/vantoro.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    int result = 0;
    {
        // "vantoro FILE" opens FILE instead of the remembered file.
        Vantoro window(application.arguments().value(1));
        window.show();
        QObject::connect(&application, &QApplication::lastWindowClosed, &application,
                         &QApplication::quit);
        result = application.exec();
    }
    return result;
}
