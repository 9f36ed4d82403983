#pragma once
// tessar-cli sheets is run by a program of its own, tessar-cli-sheets: drawing the sheets takes
// Qt Gui and the thirty libraries under it, whose loading would slow the start of every other
// command by several milliseconds. tessar-cli reads the command line and hands the request over
// as the writer's arguments, replacing itself with the writer.

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace tessar {

struct SheetsRequest {
    std::filesystem::path deck;
    std::filesystem::path output;
    std::filesystem::path folder;  // the catalogue, as chosen by tessar-cli
    bool scale = false;
    bool manaSymbols = true;
};

// The writer's arguments after its name, and the request read back from them (nothing when
// they are not such arguments).
std::vector<std::string> sheetsWriterArguments(const SheetsRequest& request);
std::optional<SheetsRequest> readSheetsWriterArguments(std::span<char* const> arguments);

// Where the writer lies: installed under the libexec folder beside the program's bin/, else
// (the build tree, a portable copy) in the program's own folder.
std::filesystem::path sheetsWriterFile(const std::filesystem::path& program);

// Replaces this process with the writer for `request`; returns only when the writer could not
// be started, having said why on `err`, with the status of a file that could not be read.
int handToSheetsWriter(const SheetsRequest& request, std::ostream& err);

}  // namespace tessar
