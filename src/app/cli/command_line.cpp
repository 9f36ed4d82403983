#include "app/cli/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

#include "app/cli/commands.h"
#include "core/catalogue/catalogue_folder.h"

namespace tessar {

namespace {

constexpr std::string_view kProgram = "tessar-cli";

// Arguments go through Qt as Latin-1, one character a byte, so that a path that is not UTF-8
// comes back to the file system exactly as it was given.
QString fromBytes(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string toBytes(const QString& text) {
    return text.toLatin1().toStdString();
}

QString helpOptionName() {
    return QStringLiteral("help");
}

// "[--scale] [--no-mana-symbols] DECK OUT.pdf [FOLDER]"
std::string synopsis(const Command& command) {
    std::string text(command.name);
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

int reportUsageError(const Command* command, std::string_view message, std::ostream& err) {
    err << kProgram << ": ";
    if (command != nullptr) err << command->name << ": ";
    err << message << "\n";
    if (command != nullptr) {
        err << "Usage: " << kProgram << " " << synopsis(*command) << "\n"
            << "Run \"" << kProgram << " " << command->name << " --help\" for more.\n";
    } else {
        err << "Run \"" << kProgram << " --help\" for the commands.\n";
    }
    return kExitProblems;
}

void writeOverview(std::span<const Command> commands, const ProgramHelp& help, std::ostream& out) {
    out << "Usage: " << kProgram << " COMMAND [OPTION...] [ARGUMENT...]\n"
        << "       " << kProgram << " --help | --version\n\nCommands:\n";
    for (const Command& command : commands) {
        out << "  " << kProgram << " " << synopsis(command) << "\n";
        std::string_view text = command.description;
        while (!text.empty()) {
            const std::size_t end = std::min(text.find('\n'), text.size());
            out << "      " << text.substr(0, end) << "\n";
            text.remove_prefix(std::min(end + 1, text.size()));
        }
    }
    out << "\n"
        << help.notes << "\nRun \"" << kProgram
        << " COMMAND --help\" for one command's arguments and options.\n";
}

// The parser of one command, with its options and arguments for the help.
struct CommandParser {
    QCommandLineParser parser;
    std::vector<QCommandLineOption> options;

    explicit CommandParser(const Command& command) {
        parser.setApplicationDescription(fromBytes(command.description));
        options.emplace_back(QStringList{QStringLiteral("h"), helpOptionName()},
                             QStringLiteral("Show this help."));
        for (const CommandOption& option : command.options)
            options.emplace_back(fromBytes(option.name), fromBytes(option.help),
                                 fromBytes(option.valueName));
        for (const QCommandLineOption& option : options) parser.addOption(option);
        for (const CommandArgument& argument : command.arguments) {
            const QString name = fromBytes(argument.name);
            parser.addPositionalArgument(
                name, fromBytes(argument.help),
                argument.optional ? QStringLiteral("[%1]").arg(name) : name);
        }
    }

    // The usage line names the program and the command, as argv[0] does for QCoreApplication.
    std::string helpText(const Command& command) {
        std::string name = std::string(kProgram) + " " + std::string(command.name);
        int argc = 1;
        char* argv[] = {name.data(), nullptr};
        const QCoreApplication application(argc, argv);
        return toBytes(parser.helpText());
    }
};

int runOne(const Command& command, const QStringList& arguments, std::ostream& out,
           std::ostream& err) {
    CommandParser reader(command);
    QCommandLineParser& parser = reader.parser;
    if (!parser.parse(QStringList{fromBytes(kProgram)} + arguments))
        return reportUsageError(&command, toBytes(parser.errorText()), err);
    if (parser.isSet(helpOptionName())) {
        out << reader.helpText(command);
        return kExitOk;
    }

    Invocation invocation{command, {}, {}, out, err};
    for (const QString& argument : parser.positionalArguments())
        invocation.arguments.push_back(toBytes(argument));
    for (const CommandOption& option : command.options) {
        const QString name = fromBytes(option.name);
        if (parser.isSet(name))
            invocation.options[std::string(option.name)] = toBytes(parser.value(name));
    }
    const auto required = static_cast<std::size_t>(
        std::count_if(command.arguments.begin(), command.arguments.end(),
                      [](const CommandArgument& argument) { return !argument.optional; }));
    if (invocation.arguments.size() < required)
        return invocation.usageError(
            "missing " + std::string(command.arguments[invocation.arguments.size()].name));
    if (invocation.arguments.size() > command.arguments.size())
        return invocation.usageError("too many arguments");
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
    if (rest.isEmpty()) return reportUsageError(nullptr, "no command given", err);
    std::string name = toBytes(rest.takeFirst());
    // "help" alone is the overview; "help COMMAND" is the command's help.
    if (name == "help") {
        if (rest.isEmpty()) {
            writeOverview(commands, help, out);
            return kExitOk;
        }
        name = toBytes(rest.first());
        rest = QStringList{QStringLiteral("--help")};
    }
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const Command& c) { return c.name == name; });
    if (command == commands.end())
        return reportUsageError(nullptr, "unknown command \"" + name + "\"", err);
    return runOne(*command, rest, out, err);
}

}  // namespace tessar
