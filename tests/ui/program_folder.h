#pragma once
// A throw-away program folder with spoiler files written by the test.

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tessar::test {

// One record in the spoiler format; the fields are the ten after the name, less the edition.
struct SpoilerCard {
    std::string name;
    std::string colour;
    std::string cost;
    std::string type = "Instant";
    std::string rarity = "C";
    std::string text = "Does a thing.";
};

inline std::string spoilerRecord(const SpoilerCard& card, int number) {
    return "Card Name:\t" + card.name + "\r\nCard Color:\t" + card.colour + "\r\nMana Cost:\t" +
           card.cost + "\r\nType & Class:\t" + card.type + "\r\nPow/Tou:\t\r\nCard Text:\t" +
           card.text + "\r\nFlavor Text:\t\r\nArtist:\tA. Painter\r\nRarity:\t" + card.rarity +
           "\r\nCard #:\t" + std::to_string(number) + "\r\n\r\n";
}

class ProgramFolder {
public:
    ProgramFolder() = default;
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;
    // QTemporaryDir leaves files whose names are not UTF-8: they go here by their bytes.
    ~ProgramFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path(), ignored);
    }

    std::filesystem::path path() const { return m_dir.path().toStdString(); }

    void writeFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(path() / name, std::ios::binary) << bytes;
    }

    void writeSpoiler(const std::string& fileName, const std::vector<SpoilerCard>& cards) const {
        std::string text = "Spoiler list\r\n\r\n";
        int number = 1;
        for (const auto& card : cards) text += spoilerRecord(card, number++);
        writeFile(fileName, text);
    }

private:
    QTemporaryDir m_dir;
};

}  // namespace tessar::test
