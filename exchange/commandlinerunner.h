#pragma once

#include <QString>
#include <QStringList>

class InventoryStore;

// The program's command line: "vantoro [FILE]" opens the window, the
// commands --help, --version, --export-csv OUT FILE and
// --report ID --pdf OUT FILE print or write without one and end.
class CommandLineRunner
{
public:
    enum ExitCode
    {
        Success = 0,
        FileError = 1,
        UsageError = 2
    };

    // Whether the raw arguments hold an option of this program (rather than
    // only the toolkit's own ones): then no screen is needed. Asked before
    // the application exists, which takes the toolkit's options out.
    static bool needsNoScreen(int argc, const char *const *argv);
    // Chooses the offscreen platform and keeps the toolkit's notices (such as
    // a missing runtime folder under cron) off standard error, which then
    // holds only this program's error lines. Call before the application
    // exists.
    static void prepareNoScreen();

    // Parses the application's arguments.
    explicit CommandLineRunner(const QStringList &arguments);

    // False when the window is to open, on fileToOpen() (empty for the
    // remembered file).
    bool isCommand() const { return m_command; }
    QString fileToOpen() const { return m_file; }
    // Runs the command; prints on standard output what was asked for and a
    // line on standard error for a failure; returns the exit code.
    int run() const;

private:
    int checkUsage() const;
    bool openInventory(InventoryStore *store) const;
    int exportCsv() const;
    int printPdf() const;
    static int usageError(const QString &reason);
    static int fileError(const QString &path, const QString &reason);

    bool m_command = false;
    QString m_parseError;
    QString m_helpText;
    bool m_help = false;
    bool m_version = false;
    QString m_csvOut;
    QString m_reportId;
    QString m_pdfOut;
    QStringList m_files;
    QString m_file;
};
