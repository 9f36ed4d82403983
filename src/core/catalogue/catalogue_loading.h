#pragma once
// Loading the catalogue on a thread of its own, so that the program builds its windows while
// the spoiler files are read. The edition bitmaps are decoded on that thread into pictures,
// which the waiting side turns into icons; the name of the file being read reaches the waiting
// side as the loader comes to it.

#include <condition_variable>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/catalogue/card.h"
#include "core/pixels/pixel_grid.h"

namespace tessar {

class CatalogueLoading {
public:
    // What loadCatalogue leaves behind.
    struct Outcome {
        CardList lv1;
        CardList lidef;
        // The decoded edition bitmaps; a card's edition icon is an index into them.
        std::vector<PixelGrid> icons;
        // The "*.tsp" entries of the folder that are not regular files, skipped.
        std::vector<std::filesystem::path> skipped;
        // What ended loading early (the lists hold the cards read up to then), or null.
        std::exception_ptr failure;
    };

    // Starts reading the folder at once; on the calling thread in finish() when no thread can
    // be started.
    explicit CatalogueLoading(std::filesystem::path folder);
    // Waits for the thread when finish() was not called.
    ~CatalogueLoading();
    CatalogueLoading(const CatalogueLoading&) = delete;
    CatalogueLoading& operator=(const CatalogueLoading&) = delete;

    // Waits until loading has ended and hands over what it left. Meanwhile `reading` is called
    // on this thread with the name of the file being read whenever that changes; names the
    // loader passed while this thread was busy are not told. Called once.
    Outcome finish(const std::function<void(const std::string& fileName)>& reading);

private:
    void load(const std::function<void(const std::string& fileName)>& fileStarting);

    std::filesystem::path m_folder;
    Outcome m_outcome;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Guarded by m_mutex: the file being read, told once for each new one, and the end.
    std::string m_fileName;
    bool m_fileNameTold = true;
    bool m_done = false;
    std::thread m_thread;
};

}  // namespace tessar
