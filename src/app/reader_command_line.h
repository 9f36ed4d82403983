#pragma once
// The command line of tessar-reader: [--spoilers DIR] [DECK], --help and --version.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <filesystem>
#include <optional>

namespace tessar {

class ReaderCommandLine {
public:
    ReaderCommandLine();

    // Under a plain QCoreApplication, before any display is opened: prints the help or the
    // version and ends the program when either is asked for. True when the command line holds
    // only this program's options, well formed: nothing for Qt to take out, nothing to refuse.
    bool answerHelpOrVersion();
    // Still before the display: ends the program with status 1 and one line when there is no
    // display to open the windows on (or a bad option, which is told first).
    void requireDisplay();
    // Under the QApplication, which has taken out Qt's own options from `argv`: reads the
    // rest. A bad command line is reported with the program's name and ends it with status 1.
    void process(int argc, char** argv);

    // The first argument as the file system names it: a deck to load at start, or empty.
    // Further ones are ignored.
    std::filesystem::path deck() const;
    // The folder given with --spoilers, as the file system names it.
    std::optional<std::filesystem::path> spoilers() const;

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_spoilers;
};

}  // namespace tessar
