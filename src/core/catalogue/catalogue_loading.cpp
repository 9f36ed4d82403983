/*
 * Runs loadCatalogue on a worker thread that the constructor starts, and hands the result to the
 * caller of finish(). The worker fills m_outcome without the lock, because the waiting side
 * touches it only after join(); the mutex guards just the file name, its told flag and the done
 * flag. When no thread could be started, finish() does the whole load itself.
 */
#include "core/catalogue/catalogue_loading.h"

#include <system_error>
#include <utility>

#include "core/catalogue/catalogue_loader.h"
#include "core/catalogue/edition_bitmap.h"
#include "core/parallel/work_parts.h"

namespace tessar {

namespace {

// The edition icons as pictures: the toolkit's icons are made on the window thread.
class EditionPictures : public EditionIcons {
public:
    explicit EditionPictures(std::vector<PixelGrid>& pictures) : m_pictures(pictures) {}
    int addEditionBitmap(const std::filesystem::path& file) override {
        m_pictures.push_back(readEditionBitmap(file, kEditionIconSize));
        // A bitmap that makes readEditionBitmap() throw adds no picture, so indexes already given
        // out stay valid.
        return static_cast<int>(m_pictures.size()) - 1;
    }

private:
    std::vector<PixelGrid>& m_pictures;
};

}  // namespace

CatalogueLoading::CatalogueLoading(std::filesystem::path folder) : m_folder(std::move(folder)) {
    try {
        m_thread = std::thread([this] {
            // The reading threads, started from here, take what the windows leave.
            giveWayToWindows();
            load([this](const std::string& fileName) {
                const std::lock_guard lock(m_mutex);
                m_fileName = fileName;
                m_fileNameTold = false;
                m_changed.notify_one();
            });
            const std::lock_guard lock(m_mutex);
            m_done = true;
            m_changed.notify_one();
        });
    } catch (const std::system_error&) {
        // finish() loads.
    }
}

CatalogueLoading::~CatalogueLoading() {
    if (m_thread.joinable()) m_thread.join();
}

void CatalogueLoading::load(const std::function<void(const std::string& fileName)>& fileStarting) {
    LoadCallbacks callbacks;
    callbacks.fileStarting = fileStarting;
    callbacks.entriesSkipped = [this](const std::vector<std::filesystem::path>& entries) {
        m_outcome.skipped = entries;
    };
    EditionPictures pictures(m_outcome.icons);
    try {
        loadCatalogue(m_folder, m_outcome.lv1, m_outcome.lidef, pictures, callbacks);
    } catch (...) {
        // An exception leaving the thread's function would end the program, so it is kept here for
        // the caller of finish().
        m_outcome.failure = std::current_exception();
    }
}

CatalogueLoading::Outcome CatalogueLoading::finish(
    const std::function<void(const std::string& fileName)>& reading) {
    if (!m_thread.joinable()) {
        load(reading);
        return std::move(m_outcome);
    }
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_done || !m_fileNameTold; });
        if (m_done) break;
        const std::string fileName = m_fileName;
        m_fileNameTold = true;
        // Unlocked during the callback, so that the worker can post the next name meanwhile; the
        // name was copied first for the same reason.
        lock.unlock();
        reading(fileName);
        lock.lock();
    }
    lock.unlock();
    m_thread.join();
    return std::move(m_outcome);
}

}  // namespace tessar
