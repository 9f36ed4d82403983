#pragma once
// The default printer through Qt Print Support, which hands each job to CUPS.

#include <QPrinter>
#include <memory>

#include "platform/paint/printer.h"

namespace tessar {

class QtPrinter : public Printer {
public:
    Resolution landscapeDefault() override;
    void printPage(const QImage& page, const QRect& target) override;

private:
    std::unique_ptr<QPrinter> m_printer;
};

}  // namespace tessar
