#pragma once
// The system's default printer, one print job per page, behind an interface so that tests can
// make it fail; the program uses the real one (qt_printer.h).

#include <QImage>
#include <QRect>
#include <stdexcept>

namespace tessar {

// A printer that is missing or cannot take a job; the text says which.
class PrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Printer {
public:
    struct Resolution {
        int x = 0;  // dots per inch across
        int y = 0;  // and down
    };

    virtual ~Printer() = default;

    // Turns the default printer to landscape and gives its resolution; throws PrintError when
    // there is no default printer.
    virtual Resolution landscapeDefault() = 0;
    // One print job of one page on the printer last turned to landscape: the picture stretched
    // into `target`, in dots from the printable area's corner. Throws PrintError when the job
    // cannot start; a started job is always ended.
    virtual void printPage(const QImage& page, const QRect& target) = 0;
};

}  // namespace tessar
