#include "platform/widgets/qt_printer.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinterInfo>

namespace tessar {

namespace {

constexpr const char* kNoDefaultPrinter = "There is no default printer. Set one up and try again.";

}  // namespace

Printer::Resolution QtPrinter::landscapeDefault() {
    // Looked up for every page: the user may change the default printer between pages.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) throw PrintError(kNoDefaultPrinter);
    m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    m_printer->setPageOrientation(QPageLayout::Landscape);
    m_printer->setDocName(QCoreApplication::applicationName() + QStringLiteral(" deck"));
    return {m_printer->logicalDpiX(), m_printer->logicalDpiY()};
}

void QtPrinter::printPage(const QImage& page, const QRect& target) {
    if (!m_printer) throw PrintError(kNoDefaultPrinter);
    QPainter painter;
    if (!painter.begin(m_printer.get()))
        throw PrintError("The print job could not be started on " +
                         m_printer->printerName().toStdString() + ".");
    // Flate, not JPEG, in the PDF that goes to the print service: thin lines stay sharp.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawImage(target, page);
    // Ending the painter ends the job and hands it to the print service.
    if (!painter.end() || m_printer->printerState() == QPrinter::Error)
        throw PrintError("The print job could not be handed to " +
                         m_printer->printerName().toStdString() + ".");
}

}  // namespace tessar
