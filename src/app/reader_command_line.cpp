#include "app/reader_command_line.h"

#include <QCoreApplication>

#include "platform/text/file_name.h"

namespace tessar {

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
    m_parser.addPositionalArgument(
        QStringLiteral("deck"),
        QCoreApplication::translate("tessar::ReaderCommandLine", "A deck file to load at start."),
        QStringLiteral("[deck]"));
}

void ReaderCommandLine::answerHelpOrVersion() {
    // Options meant for Qt itself (-platform, -style) are not known here: only look for ours.
    m_parser.parse(QCoreApplication::arguments());
    if (m_parser.isSet(QStringLiteral("help"))) m_parser.showHelp(0);
    if (m_parser.isSet(QStringLiteral("version"))) m_parser.showVersion();
    if (m_parser.isSet(QStringLiteral("help-all"))) m_parser.process(QCoreApplication::arguments());
}

void ReaderCommandLine::process() {
    m_parser.process(QCoreApplication::arguments());
}

QString ReaderCommandLine::deck() const {
    return m_parser.positionalArguments().value(0);
}

std::optional<std::filesystem::path> ReaderCommandLine::spoilers() const {
    if (!m_parser.isSet(m_spoilers)) return std::nullopt;
    return fileSystemPath(m_parser.value(m_spoilers));
}

}  // namespace tessar
