// The print run through the Deck Creator's "Print deck": the question, the preview, one job and
// one prompt per page, and the failures; on a printer that records or fails, and on a real
// CUPS queue of the test's own.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

#include "pdf_pages.h"
#include "platform/paint/card_face_painter.h"
#include "platform/paint/printer.h"
#include "private_cups.h"
#include "test_deck_windows.h"
#include "ui/print/print.h"

namespace tessar::test {
namespace {

const QString kQuestion = QStringLiteral("The deck will be printed. Are you sure?");

QString prompt(int page, int pages) {
    return QStringLiteral("Click OK to start next page or finish printing (printing page %1 of %2)")
        .arg(page)
        .arg(pages);
}

// Keeps every page it is given; can stand for a printer that is too coarse or that fails.
class RecordingPrinter : public Printer {
public:
    struct Job {
        QImage page;
        QRect target;
    };

    Resolution landscapeDefault() override { return dpi; }
    void printPage(const QImage& page, const QRect& target) override {
        if (failToStart) throw PrintError("The print job could not be started on Test.");
        jobs.push_back({page, target});
    }

    Resolution dpi{600, 600};
    bool failToStart = false;
    std::vector<Job> jobs;
};

// What the preview looked like while a prompt was open.
struct PromptView {
    bool visible = false;
    QSize size;
    QRect frame;
    QImage shown;
};

class PrintTest : public DeckTest {
protected:
    void makePrintWindows(bool recording = true) {
        // A malformed record: Glacier Titan comes out with four fields.
        QFile::copy(QStringLiteral(TESSAR_TEST_DATA "/ends_inside_record.tsp"),
                    filePath(QStringLiteral("Gamma.tsp")));
        makeWindows();
        m_printf = &m_forms->printf();
        if (recording) {
            auto printer = std::make_unique<RecordingPrinter>();
            m_printer = printer.get();
            m_printf->setPrinter(std::move(printer));
        }
        m_dialogs.setWhileShown([this](const ScriptedDialogs::Shown& shown) {
            if (shown.kind == QStringLiteral("Message"))
                m_views.push_back({m_printf->isVisible(), m_printf->size(),
                                   m_printf->frameGeometry(), m_printf->shownPage()});
        });
    }

    // Cards of the seven good catalogue rows, over and over.
    void addCards(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) addFromCatalogue({i % 7});
    }

    void print(bool yes) {
        m_dialogs.answerNext(yes);
        QTest::mouseClick(control<TFlatButton>(*m_userf, "bprint"), Qt::LeftButton);
    }

    QStringList shownTexts() const {
        QStringList texts;
        for (const auto& shown : m_dialogs.shown()) texts << shown.kind + u':' + shown.text;
        return texts;
    }

    Tprintf* m_printf = nullptr;
    RecordingPrinter* m_printer = nullptr;
    std::vector<PromptView> m_views;
};

TEST_F(PrintTest, NoPrintsNothingAndShowsNoPreview) {
    makePrintWindows();
    addCards(3);
    print(false);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Confirm:") + kQuestion});
    EXPECT_TRUE(m_printer->jobs.empty());
    EXPECT_FALSE(m_printf->isVisible());
}

TEST_F(PrintTest, EmptyDeckAsksThenPrintsNothing) {
    makePrintWindows();
    print(true);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Confirm:") + kQuestion});
    EXPECT_TRUE(m_printer->jobs.empty());
    EXPECT_FALSE(m_printf->isVisible());
}

TEST_F(PrintTest, SixteenCardsPrintTwoPagesEachShownUntilItsPrompt) {
    makePrintWindows();
    addCards(16);
    print(true);

    EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("Confirm:") + kQuestion,
                                         QStringLiteral("Message:") + prompt(1, 2),
                                         QStringLiteral("Message:") + prompt(2, 2)}));
    ASSERT_EQ(m_printer->jobs.size(), 2u);
    ASSERT_EQ(m_views.size(), 2u);
    const PageLayout layout = PageLayoutFor(false);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (std::size_t page = 0; page < 2; ++page) {
        const auto& job = m_printer->jobs[page];
        EXPECT_EQ(job.target, QRect(0, 0, 5640, 4686));  // 600 dpi over 96: six dots a pixel
        EXPECT_EQ(job.page, composePage(m_userf->deck(), page * 15, layout, true));
        const PromptView& view = m_views[page];
        EXPECT_TRUE(view.visible);
        EXPECT_EQ(view.shown, job.page);
        EXPECT_EQ(view.size, QSize(950, 811));
        EXPECT_EQ(view.frame.left(), (screen.width() - view.frame.width()) / 2);
        EXPECT_EQ(view.frame.top(), (screen.height() - view.frame.height()) / 2);
    }
    const QImage& last = m_printer->jobs[1].page;
    EXPECT_TRUE(faceAt(last, SlotOrigin(layout, 0)));
    EXPECT_TRUE(blankAt(last, SlotOrigin(layout, 1)));
    EXPECT_FALSE(m_printf->isVisible());
    EXPECT_TRUE(m_printf->shownPage().isNull());
}

TEST_F(PrintTest, PreviewPaintsTheShownPageUnscaled) {
    makePrintWindows();
    addCards(2);
    QImage grabbed;
    m_dialogs.setWhileShown([&](const ScriptedDialogs::Shown& shown) {
        if (shown.kind == QStringLiteral("Message")) grabbed = m_printf->grab().toImage();
    });
    print(true);
    ASSERT_EQ(grabbed.size(), QSize(950, 811));
    const QImage page = m_printer->jobs.at(0).page;
    EXPECT_EQ(grabbed.convertToFormat(page.format()).copy(0, 0, page.width(), page.height()), page);
    // The rest of the window is the face colour of ordinary windows.
    EXPECT_EQ(grabbed.pixelColor(945, 800), m_printf->palette().color(QPalette::Window));
}

TEST_F(PrintTest, ScaledCardsPutEightOnAPage) {
    makePrintWindows();
    addCards(9);
    control<QCheckBox>(*m_userf, "cbscale")->setChecked(true);
    control<QCheckBox>(*m_userf, "cbmana")->setChecked(false);
    print(true);
    ASSERT_EQ(m_printer->jobs.size(), 2u);
    EXPECT_EQ(m_printer->jobs[0].target, QRect(0, 0, 5881, 4087));
    EXPECT_EQ(m_printer->jobs[0].page, composePage(m_userf->deck(), 0, PageLayoutFor(true), false));
    EXPECT_EQ(m_views.at(0).size, QSize(764, 554));
    EXPECT_EQ(m_dialogs.shown().back().text, prompt(2, 2));
}

TEST_F(PrintTest, CoarsePrinterStillGetsThePageAtOneDotAPixel) {
    makePrintWindows();
    m_printer->dpi = {72, 72};
    addCards(1);
    print(true);
    ASSERT_EQ(m_printer->jobs.size(), 1u);
    EXPECT_EQ(m_printer->jobs[0].target, QRect(0, 0, 940, 781));
}

TEST_F(PrintTest, ShortCardEndsTheRunWithTheErrorAndLeavesThePreviewOpen) {
    makePrintWindows();
    addFromCatalogue({kAngel, 8});  // row 8: Glacier Titan, too short to print
    print(true);
    EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("Confirm:") + kQuestion,
                                         QStringLiteral("Error:List index out of bounds (7)")}));
    EXPECT_TRUE(m_printer->jobs.empty());
    EXPECT_TRUE(m_printf->isVisible());
    EXPECT_TRUE(m_printf->shownPage().isNull());
}

TEST_F(PrintTest, JobThatCannotStartEndsTheRunButKeepsShowingThePage) {
    makePrintWindows();
    m_printer->failToStart = true;
    addCards(16);
    print(true);
    EXPECT_EQ(shownTexts(),
              (QStringList{QStringLiteral("Confirm:") + kQuestion,
                           QStringLiteral("Error:The print job could not be started on Test.")}));
    EXPECT_TRUE(m_printf->isVisible());
    EXPECT_EQ(m_printf->shownPage(), composePage(m_userf->deck(), 0, PageLayoutFor(false), true));
}

// Through Qt Print Support and CUPS to a queue that writes files: each page is a job of its own.
TEST_F(PrintTest, SixteenCardsReachARealQueueAsTwoOnePageJobs) {
    PrivateCups cups;
    ASSERT_TRUE(cups.ok()) << cups.log().toStdString();
    makePrintWindows(false);
    addCards(16);
    print(true);
    ASSERT_EQ(m_dialogs.shown().size(), 3u) << shownTexts().join(u'\n').toStdString();
    EXPECT_EQ(m_dialogs.shown().back().text, prompt(2, 2));
    ASSERT_TRUE(cups.waitForCompletedJobs(2)) << cups.log().toStdString();
    EXPECT_EQ(cups.completedJobs(), 2);

    // The page picture at the queue's dots per screen pixel, from the printable area's corner.
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    const int dots = std::max(1, printer.logicalDpiX() / m_userf->logicalDpiX());
    const double renderDpi = 100;
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Inch);
    const Placement at{renderDpi * dots / printer.logicalDpiX(), area.topLeft() * renderDpi};
    const PageLayout layout = PageLayoutFor(false);
    // Job 2's document is also what the queue wrote to its device file.
    for (const QString& document : {cups.jobDocument(1), cups.jobDocument(2), cups.outputFile()}) {
        const bool first = document == cups.jobDocument(1);
        ASSERT_EQ(pdfPageCount(document), 1) << document.toStdString();
        const QImage page = rasterisePage(document, 1, renderDpi);
        ASSERT_FALSE(page.isNull());
        EXPECT_GT(page.width(), page.height());  // landscape
        const std::size_t faces = first ? 15 : 1;
        for (std::size_t slot = 0; slot < layout.perPage; ++slot) {
            if (slot < faces)
                EXPECT_TRUE(faceAt(page, SlotOrigin(layout, slot), at)) << slot;
            else
                EXPECT_TRUE(blankAt(page, SlotOrigin(layout, slot), at)) << slot;
        }
    }
}

TEST_F(PrintTest, NoDefaultPrinterEndsTheRunWithTheError) {
    PrivateCups cups(false);
    ASSERT_TRUE(cups.ok()) << cups.log().toStdString();
    makePrintWindows(false);
    addCards(1);
    print(true);
    ASSERT_EQ(m_dialogs.shown().size(), 2u);
    EXPECT_EQ(m_dialogs.shown().back().text,
              QStringLiteral("There is no default printer. Set one up and try again."));
    EXPECT_TRUE(m_printf->isVisible());
    EXPECT_EQ(cups.completedJobs(), 0);
}

// A queue that refuses jobs (cupsreject) ends the run before the first page's job, with the
// reason it gave: no job, no page prompt, and the preview keeps showing the page.
TEST_F(PrintTest, RefusingQueueEndsTheRunWithItsReason) {
    PrivateCups cups;
    ASSERT_TRUE(cups.ok()) << cups.log().toStdString();
    ASSERT_TRUE(cups.reject(QStringLiteral("Out of toner")));
    makePrintWindows(false);
    addCards(16);
    print(true);
    EXPECT_EQ(shownTexts(),
              (QStringList{QStringLiteral("Confirm:") + kQuestion,
                           QStringLiteral("Error:The printer sheets does not accept print jobs: "
                                          "Out of toner")}));
    EXPECT_EQ(cups.allJobs(), 0);
    EXPECT_TRUE(m_printf->isVisible());
    EXPECT_EQ(m_printf->shownPage(), composePage(m_userf->deck(), 0, PageLayoutFor(false), true));
}

}  // namespace
}  // namespace tessar::test
