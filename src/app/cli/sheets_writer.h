#pragma once
// tessar-cli sheets is run by a program of its own, tessar-cli-sheets: drawing the sheets takes
// Qt Gui and the thirty libraries under it, whose loading would slow the start of every other
// command by several milliseconds. tessar-cli reads the command line and hands the request over
// as the writer's arguments, replacing itself with the writer.

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>

namespace tessar {

struct SheetsRequest {
    std::filesystem::path deck;
    std::filesystem::path output;
    std::filesystem::path folder;  // the catalogue, as chosen by tessar-cli
    bool scale = false;
    bool manaSymbols = true;
};

// Replaces this process with the writer for `request`, found where it is installed beside this
// program (libexec/tessar-reader/ beside its bin/, else the program's own folder: the build
// tree, a portable copy); returns only when the writer could not be started, having said why on
// `err`, with the status of a file that could not be read.
int handToSheetsWriter(const SheetsRequest& request, std::ostream& err);

// The request as the writer reads it back from its arguments after its name; nothing when they
// are not what handToSheetsWriter gives.
std::optional<SheetsRequest> readSheetsWriterArguments(std::span<char* const> arguments);

}  // namespace tessar
