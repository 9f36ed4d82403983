#pragma once
// The command line of tessar-cli: a table of commands, each with its arguments and options,
// read with QCommandLineParser. `tessar-cli COMMAND --help` prints a command's help, options
// may stand anywhere after the command, and `--` ends them.

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessar {

struct Command;

// A positional argument, as the help names it (DECK, FOLDER ...).
struct CommandArgument {
    std::string_view name;
    std::string_view help;
    bool optional = false;
};

// An option --NAME, or --NAME VALUE when it has a value name.
struct CommandOption {
    std::string_view name;
    std::string_view help;
    std::string_view valueName = {};
};

// One run of a command: its arguments as the bytes given, the options set, and the streams.
struct Invocation {
    const Command& command;
    std::vector<std::string> arguments;
    std::map<std::string, std::string, std::less<>> options;  // a flag maps to ""
    std::ostream& out;
    std::ostream& err;

    bool isSet(std::string_view option) const { return options.contains(option); }
    std::optional<std::string> value(std::string_view option) const;
    // The argument at `index` as a path, when it was given.
    std::optional<std::filesystem::path> path(std::size_t index) const;
    // The catalogue folder: the argument at `index` when given, else the reader's choice.
    std::filesystem::path catalogueFolder(std::size_t index) const;
    // Reports a bad argument with the command's synopsis; returns the usage error status.
    int usageError(std::string_view message) const;
};

struct Command {
    std::string_view name;
    std::vector<CommandArgument> arguments;
    std::vector<CommandOption> options;
    // What the command does: the help's paragraph and the overview's entry.
    std::string_view description;
    int (*run)(const Invocation&);
};

// What `tessar-cli --help` prints after the list of commands.
struct ProgramHelp {
    std::string_view notes;
    std::string_view version;
};

// Reads argv (argv[0] being the program), runs the command it names and returns the exit
// status: the command's own, 0 after a help or the version, 1 for a usage error.
int runCommandLine(std::span<const Command> commands, const ProgramHelp& help, int argc,
                   char** argv, std::ostream& out, std::ostream& err);

}  // namespace tessar
