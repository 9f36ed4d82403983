#include "platform/widgets/qt_printer.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinterInfo>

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
    QPainter painter;
    if (!painter.begin(m_printer.get()))
        throw PrintError(message(QT_TRANSLATE_NOOP("tessar::QtPrinter",
                                                   "The print job could not be started on %1."))
                             .arg(m_printer->printerName())
                             .toStdString());
    // Flate, not JPEG, in the PDF that goes to the print service: thin lines stay sharp.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawImage(target, page);
    // Ending the painter ends the job and hands it to the print service.
    if (!painter.end() || m_printer->printerState() == QPrinter::Error)
        throw PrintError(message(QT_TRANSLATE_NOOP("tessar::QtPrinter",
                                                   "The print job could not be handed to %1."))
                             .arg(m_printer->printerName())
                             .toStdString());
}

}  // namespace tessar
