#include "core/catalogue/catalogue_loader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "core/catalogue/text.h"

namespace tessar {

namespace {

char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool endsWithFolded(const std::string& name, std::string_view suffix) {
    return name.size() >= suffix.size() &&
           foldAscii(std::string_view(name).substr(name.size() - suffix.size())) ==
               foldAscii(suffix);
}

}  // namespace

bool fileNameLess(const std::string& a, const std::string& b) {
    std::string upperA = a;
    std::string upperB = b;
    std::transform(upperA.begin(), upperA.end(), upperA.begin(), upperAscii);
    std::transform(upperB.begin(), upperB.end(), upperB.begin(), upperAscii);
    // std::string compares bytes as unsigned, like the file system's listing did.
    return upperA != upperB ? upperA < upperB : a < b;
}

std::vector<std::filesystem::path> filesWithSuffix(const std::filesystem::path& folder,
                                                   std::string_view suffix) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        if (endsWithFolded(name, suffix)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), fileNameLess);
    std::vector<std::filesystem::path> files;
    files.reserve(names.size());
    for (const auto& name : names) files.push_back(folder / name);
    return files;
}

std::string editionOf(const std::filesystem::path& spoilerFile) {
    const std::string name = spoilerFile.filename().string();
    return name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string();
}

std::optional<std::filesystem::path> findEditionBitmap(
    const std::vector<std::filesystem::path>& bitmaps, const std::string& edition) {
    const std::string wanted = foldAscii(edition + ".bmp");
    for (const auto& file : bitmaps)
        if (foldAscii(file.filename().string()) == wanted) return file;
    return std::nullopt;
}

std::string readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw LoadError("Cannot open the file \"" + file.filename().string() +
                        "\": " + std::strerror(errno));
    }
    // Read in one go at the size the file has; then whatever it may have grown by since.
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
    std::string text(sizeError ? 0 : size, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        throw LoadError("Cannot read the file \"" + file.filename().string() +
                        "\": " + std::strerror(errno));
    }
    return text;
}

void loadCatalogue(const std::filesystem::path& folder, CardList& lv1, CardList& lidef,
                   EditionIcons& icons, const LoadCallbacks& callbacks) {
    try {
        const std::vector<std::filesystem::path> bitmaps = filesWithSuffix(folder, ".bmp");
        for (const auto& file : filesWithSuffix(folder, ".tsp")) {
            const std::string fileName = file.filename().string();
            if (callbacks.fileStarting) callbacks.fileStarting(fileName);
            const std::string edition = editionOf(file);
            int icon = -1;
            if (const auto bitmap = findEditionBitmap(bitmaps, edition)) {
                try {
                    icon = icons.addEditionBitmap(*bitmap);
                } catch (const std::exception& e) {
                    throw LoadError("Cannot load the edition bitmap \"" +
                                    bitmap->filename().string() + "\": " + e.what());
                }
            }
            readSpoilerText(readWholeFile(file), edition, icon, lv1, callbacks.records);
        }
    } catch (...) {
        lidef.assign(lv1);
        throw;
    }
    lidef.assign(lv1);
}

}  // namespace tessar
