#include "platform/widgets/qt_printer.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinterInfo>

#include "platform/widgets/print_service.h"

namespace tessar {

namespace {

constexpr const char* kContext = "tessar::QtPrinter";

// A text for the error box, in the user's language when a translation is installed.
QString message(const char* english) {
    return QCoreApplication::translate(kContext, english);
}

std::string noDefaultPrinter() {
    return message(QT_TRANSLATE_NOOP("tessar::QtPrinter",
                                     "There is no default printer. Set one up and try again."))
        .toStdString();
}

}  // namespace

Printer::Resolution QtPrinter::landscapeDefault() {
    // Looked up for every page: the user may change the default printer between pages.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) throw PrintError(noDefaultPrinter());
    m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    m_printer->setPageOrientation(QPageLayout::Landscape);
    m_printer->setDocName(message(QT_TRANSLATE_NOOP("tessar::QtPrinter", "%1 deck"))
                              .arg(QCoreApplication::applicationName()));
    return {m_printer->logicalDpiX(), m_printer->logicalDpiY()};
}

void QtPrinter::printPage(const QImage& page, const QRect& target) {
    if (!m_printer) throw PrintError(noDefaultPrinter());
    const QString queue = m_printer->printerName();
    // Asked before each page: a queue that refuses jobs would swallow the page without a word.
    if (const std::optional<std::string> refusal = queueRefusal(queue.toStdString())) {
        if (refusal->empty())
            throw PrintError(message(QT_TRANSLATE_NOOP("tessar::QtPrinter",
                                                       "The printer %1 does not accept print "
                                                       "jobs."))
                                 .arg(queue)
                                 .toStdString());
        throw PrintError(message(QT_TRANSLATE_NOOP("tessar::QtPrinter",
                                                   "The printer %1 does not accept print jobs: "
                                                   "%2"))
                             .arg(queue, QString::fromStdString(*refusal))
                             .toStdString());
    }
    const int jobBefore = newestJob(queue.toStdString()).id;

    QPainter painter;
    if (!painter.begin(m_printer.get()))
        throw PrintError(message(QT_TRANSLATE_NOOP("tessar::QtPrinter",
                                                   "The print job could not be started on %1."))
                             .arg(queue)
                             .toStdString());
    // Flate, not JPEG, in the PDF that goes to the print service: thin lines stay sharp.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawImage(target, page);
    // Ending the painter ends the job and hands it to the print service.
    if (!painter.end() || m_printer->printerState() == QPrinter::Error)
        throw PrintError(message(QT_TRANSLATE_NOOP("tessar::QtPrinter",
                                                   "The print job could not be handed to %1."))
                             .arg(queue)
                             .toStdString());
    // Read first: asking for the jobs is a request of its own.
    if (const std::optional<std::string> failure = lastRequestFailure())
        throw PrintError(message(QT_TRANSLATE_NOOP("tessar::QtPrinter",
                                                   "The print service did not take the job for "
                                                   "%1: %2"))
                             .arg(queue, QString::fromStdString(*failure))
                             .toStdString());
    // A job is taken only when the queue lists it: Qt may also drop a page without a request.
    const QueueJob job = newestJob(queue.toStdString());
    if (job.id <= jobBefore)
        throw PrintError(
            message(QT_TRANSLATE_NOOP("tessar::QtPrinter", "The print job did not reach %1."))
                .arg(queue)
                .toStdString());
    if (job.aborted)
        throw PrintError(message(QT_TRANSLATE_NOOP("tessar::QtPrinter",
                                                   "The print service aborted the job on %1."))
                             .arg(queue)
                             .toStdString());
}

}  // namespace tessar
