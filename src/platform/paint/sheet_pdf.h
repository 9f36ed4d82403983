#pragma once
// Printed sheets as the pages of a PDF written to a device as they come, one landscape page
// per sheet at the printer's resolution; the command-line sheets and its benchmark use it.

#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include "core/print/page_layout.h"

namespace tessar {

class SheetPdf {
public:
    // The sheets are as large as a 600 dpi printer prints them from a 96 pixels-per-inch screen.
    static constexpr int kSheetDpi = 600;
    static constexpr int kScreenDpi = 96;

    // Pages of the layout's print size, written into `device` (open for writing).
    SheetPdf(QIODevice& device, const PageLayout& layout);
    SheetPdf(const SheetPdf&) = delete;
    SheetPdf& operator=(const SheetPdf&) = delete;

    // One more page showing the page picture; throws std::runtime_error when the PDF cannot
    // be started.
    void addPage(const QImage& picture);
    // Writes the PDF's end; without it the destructor does.
    void finish();

private:
    PrintTarget m_target;
    QPdfWriter m_writer;
    QPainter m_painter;
    bool m_started = false;
};

}  // namespace tessar
