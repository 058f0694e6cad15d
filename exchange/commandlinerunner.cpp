/*
 * Parses the command line once in the constructor and, for commands, runs them without a window.
 * run handles parse errors, help and version first. checkUsage then validates the option mix
 * before either CSV export or PDF printing reads FILE through a read-only opener. needsNoScreen
 * and prepareNoScreen work on the raw arguments before the application object exists, to choose
 * the offscreen platform. Each failure prints one line on standard error and maps to an exit code:
 * usage mistakes to UsageError, and unreadable or unwritable files to FileError.
 */
#include "exchange/commandlinerunner.h"

#include "exchange/csvexport.h"
#include "mainwindow/version.h"
#include "reports/reportprinting.h"
#include "storage/inventorystore.h"
#include "storage/readonlyopener.h"

#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The report IDs of the command line and the reports they print.
const QList<QPair<QString, QString>> reportIds = {
    {QStringLiteral("item-list"), QStringLiteral("ItemList")},
    {QStringLiteral("full-item-list"), QStringLiteral("FullItemList")},
    {QStringLiteral("item-list-with-image"), QStringLiteral("ItemListWithImage")},
    {QStringLiteral("items-by-category"), QStringLiteral("ItemsByCategory")},
    {QStringLiteral("items-by-location"), QStringLiteral("ItemsByLocation")}};

// Linear scan of the table; an unknown ID yields an empty string, which checkUsage treats as a
// usage error.
QString reportFor(const QString &id)
{
    for (const auto &pair : reportIds) {
        if (pair.first == id)
            return pair.second;
    }
    return QString();
}

// The IDs in table order, for the option's help text and the unknown-ID message.
QStringList reportIdNames()
{
    QStringList names;
    for (const auto &pair : reportIds)
        names.append(pair.first);
    return names;
}

// The toolkit's own options, which the application takes out of the
// arguments itself (with one dash or two).
bool isToolkitOption(const QString &name)
{
    static const QStringList names = {
        QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
        QStringLiteral("qwindowgeometry"), QStringLiteral("geometry"),
        QStringLiteral("qwindowtitle"),    QStringLiteral("title"),
        QStringLiteral("qwindowicon"),     QStringLiteral("icon"),
        QStringLiteral("reverse"),         QStringLiteral("session"),
        QStringLiteral("display"),         QStringLiteral("name"),
        QStringLiteral("style"),           QStringLiteral("stylesheet"),
        QStringLiteral("widgetcount"),     QStringLiteral("nograb"),
        QStringLiteral("dograb"),          QStringLiteral("testability"),
        QStringLiteral("qmljsdebugger"),   QStringLiteral("visual"),
        QStringLiteral("ncols"),           QStringLiteral("cmap")};
    return names.contains(name);
}

void keepSevereMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Debug, info and warning messages are dropped; critical and fatal ones still reach standard
    // error in the configured log format.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

void print(std::FILE *stream, const QString &text)
{
    // Flushing at once makes the text appear immediately even when the stream is buffered, as when
    // it is piped.
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

bool CommandLineRunner::needsNoScreen(int argc, const char *const *argv)
{
    // Index 0 is the program path, so the scan starts at 1.
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        // Everything after -- is positional, so no option of this program can follow it.
        if (argument == QLatin1String("--"))
            return false;
        // A lone dash, or text without a leading dash such as a file name or the value of a
        // toolkit option, decides nothing.
        if (argument.size() < 2 || !argument.startsWith(QLatin1Char('-')))
            continue;
        // Example: --export-csv=out.csv gives export-csv, which is not a toolkit option, so true
        // is returned; -platform gives platform, which is one.
        QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        name = name.section(QLatin1Char('='), 0, 0);
        if (!isToolkitOption(name))
            return true;
    }
    return false;
}

void CommandLineRunner::prepareNoScreen()
{
    // Set before the application object is created, because the platform is chosen then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(keepSevereMessages);
}

CommandLineRunner::CommandLineRunner(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Vantoro keeps an inventory of household possessions. Without options it "
                       "opens its window on FILE, or on the file it remembers."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption csv(QStringLiteral("export-csv"),
                                 QStringLiteral("Writes every item of FILE as CSV to OUT."),
                                 QStringLiteral("OUT"));
    const QCommandLineOption report(QStringLiteral("report"),
                                    QStringLiteral("The report to print with --pdf: %1.")
                                        .arg(reportIdNames().join(QStringLiteral(", "))),
                                    QStringLiteral("ID"));
    const QCommandLineOption pdf(QStringLiteral("pdf"),
                                 QStringLiteral("Prints the report of FILE, dated today, to the "
                                                "PDF file OUT."),
                                 QStringLiteral("OUT"));
    parser.addOptions({csv, report, pdf});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("An inventory file."),
                                 QStringLiteral("[FILE]"));

    // parse rather than process: a failure is stored instead of ending the program, so run can
    // report it with this program's message and exit code.
    const bool parsed = parser.parse(arguments);
    if (!parsed)
        m_parseError = parser.errorText();
    // The usage line names the command users type, not the path the
    // launcher started.
    m_helpText = QStringLiteral("Usage: vantoro [options] [FILE]") +
                 parser.helpText().mid(parser.helpText().indexOf(QLatin1Char('\n')));
    // help-all is checked by name, since no option object for it is kept here.
    m_help = parsed && (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")));
    m_version = parsed && parser.isSet(version);
    // value gives an empty string for an absent option, so throughout the class an empty value
    // means the option was not given.
    m_csvOut = parser.value(csv);
    m_reportId = parser.value(report);
    m_pdfOut = parser.value(pdf);
    m_files = parser.positionalArguments();
    m_file = m_files.value(0);
    // Any recognised option, or a failed parse, makes this a command; bare FILE arguments alone
    // open the window.
    m_command = !parsed || !parser.optionNames().isEmpty();
}

int CommandLineRunner::run() const
{
    // Order matters: a parse error wins over help and version, and those win over the usage
    // checks.
    if (!m_parseError.isEmpty())
        return usageError(m_parseError);
    if (m_help) {
        print(stdout, m_helpText);
        return Success;
    }
    if (m_version) {
        print(stdout, QStringLiteral("Vantoro %1\n").arg(QLatin1String(VantoroVersion::program)));
        return Success;
    }
    const int usage = checkUsage();
    if (usage != Success)
        return usage;
    // checkUsage has already ensured that an empty m_csvOut means a valid --report and --pdf pair.
    return m_csvOut.isEmpty() ? printPdf() : exportCsv();
}

int CommandLineRunner::checkUsage() const
{
    // Example: --export-csv a.csv --pdf b.pdf fails here, while --report item-list alone fails at
    // the next check because --pdf is missing.
    if (!m_csvOut.isEmpty() && (!m_reportId.isEmpty() || !m_pdfOut.isEmpty()))
        return usageError(
            QStringLiteral("--export-csv cannot be combined with --report or --pdf."));
    if (m_csvOut.isEmpty()) {
        if (m_reportId.isEmpty() || m_pdfOut.isEmpty())
            return usageError(QStringLiteral("--report ID and --pdf OUT go together."));
        if (reportFor(m_reportId).isEmpty()) {
            return usageError(QStringLiteral("Unknown report ID '%1'; use one of %2.")
                                  .arg(m_reportId, reportIdNames().join(QStringLiteral(", "))));
        }
    }
    // Zero FILE arguments and several are both refused; extra ones are not silently ignored.
    if (m_files.size() != 1)
        return usageError(QStringLiteral("Name exactly one inventory FILE."));
    const QString out = m_csvOut.isEmpty() ? m_pdfOut : m_csvOut;
    // Writing OUT must never touch the inventory read.
    const QFileInfo outInfo(out);
    // Only checked when OUT exists, because canonicalFilePath is empty for a missing file;
    // comparing canonical paths catches links and different spellings of one path.
    if (outInfo.exists() && outInfo.canonicalFilePath() == QFileInfo(m_file).canonicalFilePath())
        return usageError(QStringLiteral("OUT and FILE are the same file."));
    return Success;
}

bool CommandLineRunner::openInventory(InventoryStore *store) const
{
    ReadOnlyOpener opener;
    // On failure the opener's reason is printed against FILE, and callers then return FileError.
    if (opener.open(store, m_file))
        return true;
    fileError(m_file, opener.errorText());
    return false;
}

int CommandLineRunner::exportCsv() const
{
    // No system.db: the command never changes which file the window remembers.
    InventoryStore store(nullptr);
    if (!openInventory(&store))
        return FileError;
    // The items go in the store's iteration order, and CsvExport writes one row for each.
    QList<const Item *> items;
    items.reserve(store.items.size());
    for (const Item *item : std::as_const(store.items))
        items.append(item);
    QString error;
    if (!CsvExport::write(m_csvOut, items, &error))
        return fileError(m_csvOut, error);
    return Success;
}

int CommandLineRunner::printPdf() const
{
    InventoryStore store(nullptr);
    if (!openInventory(&store))
        return FileError;
    // The PDF is printed beside OUT and put in its place when complete, so
    // that OUT is written whole or not at all.
    const QFileInfo outInfo(m_pdfOut);
    // Example: OUT /tmp/report.pdf gives /tmp/report.pdf.XXXXXX with the X's replaced by unique
    // characters; the same folder keeps the later rename within one filesystem.
    QTemporaryFile partial(outInfo.absolutePath() + QLatin1Char('/') + outInfo.fileName() +
                           QStringLiteral(".XXXXXX"));
    // Opened only to create the unique file, then closed so the printer can write to it by name.
    if (!partial.open())
        return fileError(m_pdfOut, partial.errorString());
    partial.close();
    // The finished file gets the permissions OUT had, or those of a new file.
    partial.setPermissions(outInfo.exists() ? QFile::permissions(m_pdfOut)
                                            : QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ReadGroup | QFile::ReadOther);
    // Full page makes coordinates start at the paper edge rather than inside printer margins.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setFullPage(true);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(partial.fileName());
    printReport(&store, reportFor(m_reportId), QDate::currentDate(), &printer);
    // printReport returns no result, so an empty output file is taken as the failure signal.
    if (QFileInfo(partial.fileName()).size() == 0)
        return fileError(m_pdfOut, QStringLiteral("the PDF could not be written"));
    // std::rename rather than QFile::rename, which refuses to overwrite an existing file; errno
    // gives the reason on failure.
    if (std::rename(QFile::encodeName(partial.fileName()).constData(),
                    QFile::encodeName(outInfo.absoluteFilePath()).constData()) != 0)
        return fileError(m_pdfOut, QString::fromLocal8Bit(std::strerror(errno)));
    // Nothing remains at the temporary name after the rename, so the destructor must not try to
    // remove it.
    partial.setAutoRemove(false);
    return Success;
}

int CommandLineRunner::usageError(const QString &reason)
{
    // Example: "vantoro: Name exactly one inventory FILE. See vantoro --help."
    print(stderr, QStringLiteral("vantoro: %1 See vantoro --help.\n").arg(reason));
    return UsageError;
}

int CommandLineRunner::fileError(const QString &path, const QString &reason)
{
    // Example: "vantoro: out.csv: " followed by the reason the file layer gave.
    print(stderr, QStringLiteral("vantoro: %1: %2\n").arg(path, reason));
    return FileError;
}
