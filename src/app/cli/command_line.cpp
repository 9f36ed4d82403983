/*
 * Turns the program's arguments into a call of one command from a table. Parsing runs in two
 * stages: runCommandLine reads the program's own options and finds the command, then runOne reads
 * the rest with a parser built from that command's entry. What it finds goes into an Invocation as
 * plain bytes, which the command's function asks for values and paths. Usage errors of both stages
 * end in reportUsageError, whose status is returned up to the caller.
 */
#include "app/cli/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

#include "app/cli/cli_text.h"
#include "app/cli/commands.h"
#include "core/catalogue/catalogue_folder.h"

namespace tessar {

namespace {

constexpr std::string_view kProgram = "tessar-cli";

// Arguments go through Qt as Latin-1, one character a byte, so that a path that is not UTF-8
// comes back to the file system exactly as it was given.
QString fromBytes(std::string_view bytes) {
    // Byte E9 becomes the character U+00E9, whatever encoding the argument was in.
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The way back for text made by fromBytes: U+00E9 is byte E9 again, and all 256 byte values
// survive the round trip.
std::string toBytes(const QString& text) {
    return text.toLatin1().toStdString();
}

// Both parsers declare the option by this name, and runOne asks for it by the same one.
QString helpOptionName() {
    return QStringLiteral("help");
}

// "[--scale] [--no-mana-symbols] DECK OUT.pdf [FOLDER]"
std::string synopsis(const Command& command) {
    std::string text(command.name);
    // An option with a value shows its value name, as in "odds [--size N] DECK [FOLDER]".
    for (const CommandOption& option : command.options) {
        text += " [--";
        text += option.name;
        if (!option.valueName.empty()) text += " " + std::string(option.valueName);
        text += "]";
    }
    for (const CommandArgument& argument : command.arguments)
        text += argument.optional ? " [" + std::string(argument.name) + "]"
                                  : " " + std::string(argument.name);
    return text;
}

// `command` is null while no command is known yet, and the hint then points to the overview. The
// status is returned so that callers can report and leave in one statement.
int reportUsageError(const Command* command, std::string_view message, std::ostream& err) {
    err << kProgram << ": ";
    if (command != nullptr) err << command->name << ": ";
    err << message << "\n";
    const std::string program(kProgram);
    if (command != nullptr) {
        const std::string name(command->name);
        err << cliText(QT_TRANSLATE_NOOP("tessar-cli", "Usage: %1 %2"),
                       {program, synopsis(*command)})
            << "\n"
            << cliText(QT_TRANSLATE_NOOP("tessar-cli", "Run \"%1 %2 --help\" for more."),
                       {program, name})
            << "\n";
    } else {
        err << cliText(QT_TRANSLATE_NOOP("tessar-cli", "Run \"%1 --help\" for the commands."),
                       {program})
            << "\n";
    }
    return kExitProblems;
}

void writeOverview(std::span<const Command> commands, const ProgramHelp& help, std::ostream& out) {
    const std::string program(kProgram);
    out << cliText(QT_TRANSLATE_NOOP("tessar-cli",
                                     "Usage: %1 COMMAND [OPTION...] [ARGUMENT...]\n"
                                     "       %1 --help | --version"),
                   {program})
        << "\n\n"
        << cliText(QT_TRANSLATE_NOOP("tessar-cli", "Commands:")) << "\n";
    for (const Command& command : commands) {
        out << "  " << kProgram << " " << synopsis(command) << "\n";
        const std::string description = cliText(command.description);
        std::string_view text = description;
        // Indents each line of the description. For "ab\ncd" it writes "ab" and drops 3
        // characters, then finds no line break, writes "cd" and drops the 2 that are left; both
        // min calls keep the last line within the text.
        while (!text.empty()) {
            const std::size_t end = std::min(text.find('\n'), text.size());
            out << "      " << text.substr(0, end) << "\n";
            text.remove_prefix(std::min(end + 1, text.size()));
        }
    }
    out << "\n"
        << cliText(help.notes) << "\n"
        << cliText(QT_TRANSLATE_NOOP("tessar-cli",
                                     "Run \"%1 COMMAND --help\" for one command's arguments and "
                                     "options."),
                   {program})
        << "\n";
}

// The parser of one command, with its options and arguments for the help.
struct CommandParser {
    QCommandLineParser parser;
    std::vector<QCommandLineOption> options;

    explicit CommandParser(const Command& command) {
        parser.setApplicationDescription(cliQText(command.description));
        options.emplace_back(QStringList{QStringLiteral("h"), helpOptionName()},
                             cliQText(QT_TRANSLATE_NOOP("tessar-cli", "Show this help.")));
        // Qt takes an option with an empty value name as a switch and one with a name, such as
        // "N", as needing a value.
        for (const CommandOption& option : command.options)
            options.emplace_back(fromBytes(option.name), cliQText(option.help),
                                 fromBytes(option.valueName));
        for (const QCommandLineOption& option : options) parser.addOption(option);
        for (const CommandArgument& argument : command.arguments) {
            const QString name = fromBytes(argument.name);
            parser.addPositionalArgument(
                name, cliQText(argument.help),
                argument.optional ? QStringLiteral("[%1]").arg(name) : name);
        }
    }

    // The usage line names the program and the command, as argv[0] does for QCoreApplication.
    std::string helpText(const Command& command) {
        // QCoreApplication keeps referring to argc and argv, so the name, the count and the array
        // must outlive it. It is made only for the help text, which takes the program's name from
        // it.
        std::string name = std::string(kProgram) + " " + std::string(command.name);
        int argc = 1;
        char* argv[] = {name.data(), nullptr};
        const QCoreApplication application(argc, argv);
        return parser.helpText().toStdString();
    }
};

int runOne(const Command& command, const QStringList& arguments, std::ostream& out,
           std::ostream& err) {
    CommandParser reader(command);
    QCommandLineParser& parser = reader.parser;
    // parse skips the first entry as the program's name, so one is put in front. Unlike process,
    // it returns on an error instead of ending the program, which leaves the message and the
    // status to this code.
    if (!parser.parse(QStringList{fromBytes(kProgram)} + arguments))
        return reportUsageError(&command, toBytes(parser.errorText()), err);
    // Asked before the arguments are counted, so that "sheets --help" works without a deck.
    if (parser.isSet(helpOptionName())) {
        out << reader.helpText(command);
        return kExitOk;
    }

    Invocation invocation{command, {}, {}, out, err};
    for (const QString& argument : parser.positionalArguments())
        invocation.arguments.push_back(toBytes(argument));
    // Only options that were given are stored, a switch with an empty value, so value() can tell a
    // missing option from an empty one. Of a repeated option the last value counts: "--size 5
    // --size 8" gives 8.
    for (const CommandOption& option : command.options) {
        const QString name = fromBytes(option.name);
        if (parser.isSet(name))
            invocation.options[std::string(option.name)] = toBytes(parser.value(name));
    }
    const auto required = static_cast<std::size_t>(
        std::count_if(command.arguments.begin(), command.arguments.end(),
                      [](const CommandArgument& argument) { return !argument.optional; }));
    // Required arguments come before optional ones in a table entry, so the number given is the
    // index of the first one missing. For sheets with only a deck, 1 is less than 2 and entry 1,
    // OUT.pdf, is named.
    if (invocation.arguments.size() < required)
        return invocation.usageError(
            cliText(QT_TRANSLATE_NOOP("tessar-cli", "missing %1"),
                    {std::string(command.arguments[invocation.arguments.size()].name)}));
    if (invocation.arguments.size() > command.arguments.size())
        return invocation.usageError(
            cliText(QT_TRANSLATE_NOOP("tessar-cli", "too many arguments")));
    return command.run(invocation);
}

}  // namespace

std::optional<std::string> Invocation::value(std::string_view option) const {
    const auto found = options.find(option);
    if (found == options.end()) return std::nullopt;
    return found->second;
}

std::optional<std::filesystem::path> Invocation::path(std::size_t index) const {
    if (index >= arguments.size()) return std::nullopt;
    return std::filesystem::path(arguments[index]);
}

// An argument left out goes in as an empty optional, which leaves the choice to the environment
// and the test for spoiler files.
std::filesystem::path Invocation::catalogueFolder(std::size_t index) const {
    return chooseCatalogueFolder(processEnvironment(path(index)), holdsSpoilerFiles).folder;
}

int Invocation::usageError(std::string_view message) const {
    return reportUsageError(&command, message, err);
}

int runCommandLine(std::span<const Command> commands, const ProgramHelp& help, int argc,
                   char** argv, std::ostream& out, std::ostream& err) {
    // The program's own options come before the command; everything after the command's name
    // is the command's.
    QStringList arguments{fromBytes(kProgram)};
    for (int i = 1; i < argc; ++i) arguments.append(fromBytes(argv[i]));
    QCommandLineParser parser;
    // The first word that is no option ends this parser's options, so the --seed in "hand --seed
    // 5" is passed on untouched. In Qt's default mode it would be refused here as unknown.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), helpOptionName()});
    const QCommandLineOption versionOption(QStringLiteral("version"));
    parser.addOption(helpOption);
    parser.addOption(versionOption);
    if (!parser.parse(arguments))
        return reportUsageError(nullptr, toBytes(parser.errorText()), err);
    if (parser.isSet(helpOption)) {
        writeOverview(commands, help, out);
        return kExitOk;
    }
    if (parser.isSet(versionOption)) {
        out << kProgram << " " << help.version << "\n";
        return kExitOk;
    }

    QStringList rest = parser.positionalArguments();
    if (rest.isEmpty())
        return reportUsageError(nullptr,
                                cliText(QT_TRANSLATE_NOOP("tessar-cli", "no command given")), err);
    std::string name = toBytes(rest.takeFirst());
    // "help" alone is the overview; "help COMMAND" is the command's help.
    if (name == "help") {
        if (rest.isEmpty()) {
            writeOverview(commands, help, out);
            return kExitOk;
        }
        // The command's arguments are replaced by --help alone, so any words after "help sheets"
        // are ignored, and runOne prints the help as for "sheets --help".
        name = toBytes(rest.first());
        rest = QStringList{QStringLiteral("--help")};
    }
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const Command& c) { return c.name == name; });
    if (command == commands.end())
        return reportUsageError(
            nullptr, cliText(QT_TRANSLATE_NOOP("tessar-cli", "unknown command \"%1\""), {name}),
            err);
    return runOne(*command, rest, out, err);
}

}  // namespace tessar
