/*
 * Starts the help viewer. It reads the profile and page from the command line, loads the profile,
 * then shows the page in a help window until the window closes.
 */
#include "helpviewer/helpprofile.h"
#include "helpviewer/helprequest.h"
#include "helpviewer/helpwindow.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // The program's icon as installed in the desktop's icon theme.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("vantoro")));
    const HelpRequest request = HelpRequest::fromArguments(QApplication::arguments());

    HelpProfile profile;
    if (!profile.load(request.profile)) {
        QMessageBox::warning(
            nullptr, QStringLiteral("Vantoro Help"),
            QStringLiteral("The help pages could not be opened.\n%1").arg(profile.errorText()));
        // A profile that fails to load ends the program with exit code 1 after the warning, before
        // any window is made.
        return 1;
    }
    HelpWindow window(profile);
    window.showPage(request.page);
    window.show();
    return application.exec();
}
