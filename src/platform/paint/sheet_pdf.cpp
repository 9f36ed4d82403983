#include "platform/paint/sheet_pdf.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <stdexcept>

namespace tessar {

SheetPdf::SheetPdf(QIODevice& device, const PageLayout& layout)
    : m_target(PrintScale(layout, kSheetDpi, kSheetDpi, kScreenDpi, kScreenDpi)),
      m_writer(&device) {
    m_writer.setCreator(QStringLiteral("Tessar Reader"));
    m_writer.setResolution(kSheetDpi);
    // Page sizes are whole points: round up so that the sheet's last row is not cut.
    const auto points = [](int dots) { return (dots * 72 + kSheetDpi - 1) / kSheetDpi; };
    const QPageSize size(QSize(points(m_target.height), points(m_target.width)), QString(),
                         QPageSize::ExactMatch);
    m_writer.setPageLayout(QPageLayout(size, QPageLayout::Landscape, QMarginsF()));
}

void SheetPdf::addPage(const QImage& picture) {
    if (!m_started) {
        if (!m_painter.begin(&m_writer))
            throw std::runtime_error(
                QCoreApplication::translate("tessar::SheetPdf", "cannot start the PDF")
                    .toStdString());
        // Flate, not JPEG: the faces' thin lines and small letters stay sharp.
        m_painter.setRenderHint(QPainter::LosslessImageRendering);
        m_started = true;
    } else {
        m_writer.newPage();
    }
    m_painter.drawImage(QRect(0, 0, m_target.width, m_target.height), picture);
}

void SheetPdf::finish() {
    if (m_painter.isActive()) m_painter.end();
}

}  // namespace tessar
