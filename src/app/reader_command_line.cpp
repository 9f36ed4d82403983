/*
 * Wraps Qt's command-line parser for the desktop program. The work is split by what Qt has set up
 * so far: answerHelpOrVersion and requireDisplay read the arguments before the windows'
 * application exists, and process reads what is left after it. Each step parses anew, and deck()
 * and spoilers() answer from the latest parse, so they can give another result after process()
 * than before it.
 */
#include "app/reader_command_line.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/text/file_name.h"

namespace tessar {

// The option is a member because spoilers() needs the same object to ask the parser about it
// later.
ReaderCommandLine::ReaderCommandLine()
    : m_spoilers(
          QStringLiteral("spoilers"),
          QCoreApplication::translate("tessar::ReaderCommandLine",
                                      "Read the spoiler files of <DIR> instead of the catalogue "
                                      "folder."),
          QCoreApplication::translate("tessar::ReaderCommandLine", "DIR")) {
    m_parser.setApplicationDescription(QCoreApplication::translate(
        "tessar::ReaderCommandLine",
        "Browses the spoiler lists (*.tsp) of a collectible card game and "
        "builds decks (*.tsd)."));
    m_parser.addHelpOption();
    m_parser.addVersionOption();
    m_parser.addOption(m_spoilers);
    // This only describes the argument in the help; deck() picks it up by its position.
    m_parser.addPositionalArgument(
        QStringLiteral("deck"),
        QCoreApplication::translate("tessar::ReaderCommandLine", "A deck file to load at start."),
        QStringLiteral("[deck]"));
}

// Returns true when each argument was understood, which tells the caller that no option for Qt is
// among them. Asking for help or the version does not return, as Qt prints the text and exits.
bool ReaderCommandLine::answerHelpOrVersion() {
    // Options meant for Qt itself (-platform, -style) are not known here: only look for ours.
    const bool parsed = m_parser.parse(QCoreApplication::arguments());
    if (m_parser.isSet(QStringLiteral("help"))) m_parser.showHelp(0);
    if (m_parser.isSet(QStringLiteral("version"))) m_parser.showVersion();
    // The parser has no separate call to show this longer help, so process() is left to print it
    // and exit.
    if (m_parser.isSet(QStringLiteral("help-all"))) m_parser.process(QCoreApplication::arguments());
    return parsed;
}

namespace {

constexpr char kProgram[] = "tessar-reader";

// Ends the program, so callers need no return after it.
[[noreturn]] void usageError(const QString& message) {
    const QString more = QCoreApplication::translate("tessar::ReaderCommandLine",
                                                     "Run \"%1 --help\" for the options.")
                             .arg(QLatin1String(kProgram));
    std::fprintf(stderr, "%s: %s\n%s\n", kProgram, message.toLocal8Bit().constData(),
                 more.toLocal8Bit().constData());
    std::exit(1);
}

// Qt's platform for the windows needs a display unless one is named that needs none.
bool displayAvailable(const QStringList& arguments) {
    // A variable that is set but empty counts as not set.
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (!qEnvironmentVariableIsEmpty(variable)) return true;
    // Qt accepts its option with one dash or two, so both spellings are looked for.
    return arguments.contains(QStringLiteral("-platform")) ||
           arguments.contains(QStringLiteral("--platform"));
}

}  // namespace

void ReaderCommandLine::requireDisplay() {
    if (displayAvailable(QCoreApplication::arguments())) return;
    // Without a display Qt cannot take out its own options, so a bad one is told here.
    if (!m_parser.parse(QCoreApplication::arguments())) usageError(m_parser.errorText());
    std::fprintf(stderr, "%s: %s\n", kProgram,
                 QCoreApplication::translate("tessar::ReaderCommandLine",
                                             "no display to open the windows on (DISPLAY is not "
                                             "set)")
                     .toLocal8Bit()
                     .constData());
    std::exit(1);
}

void ReaderCommandLine::process(int argc, char** argv) {
    // Reads the argc and argv passed in, from which QApplication has by now removed its own
    // options; whatever is still unknown is a usage error.
    if (!m_parser.parse(argumentsAsText(argc, argv))) usageError(m_parser.errorText());
}

std::filesystem::path ReaderCommandLine::deck() const {
    // value(0) gives an empty string when no deck was named, so there is no index to check first.
    return argumentPath(m_parser.positionalArguments().value(0));
}

std::optional<std::filesystem::path> ReaderCommandLine::spoilers() const {
    // Asks whether the option was given instead of testing its text, so leaving it out differs
    // from giving it an empty value.
    if (!m_parser.isSet(m_spoilers)) return std::nullopt;
    return argumentPath(m_parser.value(m_spoilers));
}

}  // namespace tessar
