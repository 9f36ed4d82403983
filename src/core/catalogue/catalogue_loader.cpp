#include "core/catalogue/catalogue_loader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "core/catalogue/card_arena.h"
#include "core/catalogue/text.h"
#include "core/parallel/work_parts.h"

namespace tessar {

namespace {

bool endsWithFolded(std::string_view name, std::string_view suffix) {
    return name.size() >= suffix.size() &&
           equalFolded(name.substr(name.size() - suffix.size()), suffix);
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

namespace {

std::vector<std::filesystem::path> sortedPaths(const std::filesystem::path& folder,
                                               std::vector<std::string> names) {
    std::sort(names.begin(), names.end(), fileNameLess);
    std::vector<std::filesystem::path> paths;
    paths.reserve(names.size());
    for (const auto& name : names) paths.push_back(folder / name);
    return paths;
}

// The entries with the suffix, and the error that stopped the listing (none at its end).
std::error_code listSuffixEntries(const std::filesystem::path& folder, std::string_view suffix,
                                  SuffixEntries& entries) {
    std::vector<std::string> files;
    std::vector<std::string> others;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!endsWithFolded(name, suffix)) continue;
        std::error_code typeError;
        (it->is_regular_file(typeError) ? files : others).push_back(std::move(name));
    }
    entries.files = sortedPaths(folder, std::move(files));
    entries.others = sortedPaths(folder, std::move(others));
    return ec;
}

}  // namespace

std::vector<std::filesystem::path> filesWithSuffix(const std::filesystem::path& folder,
                                                   std::string_view suffix) {
    SuffixEntries entries;
    if (listSuffixEntries(folder, suffix, entries)) return {};
    return std::move(entries.files);
}

SuffixEntries entriesWithSuffix(const std::filesystem::path& folder, std::string_view suffix) {
    SuffixEntries entries;
    const std::error_code ec = listSuffixEntries(folder, suffix, entries);
    // A folder that is not there holds nothing; the caller says so in its own words.
    if (ec && ec != std::errc::no_such_file_or_directory)
        throw LoadError({userText("core", "Cannot list the folder \"%1\": %2"),
                         {MessagePart::fileName(folder.native()), ec.message()}});
    return entries;
}

bool isSpoilerFileName(const std::filesystem::path& file) {
    return endsWithFolded(file.filename().string(), ".tsp");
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

namespace {

constexpr std::string_view kCannotOpen = userText("core", "Cannot open the file \"%1\": %2");
constexpr std::string_view kCannotRead = userText("core", "Cannot read the file \"%1\": %2");

[[noreturn]] void fail(std::string_view what, const std::filesystem::path& file,
                       MessagePart reason) {
    throw LoadError({what, {MessagePart::fileName(file.filename().native()), std::move(reason)}});
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// A spoiler file opened for reading. It is opened without waiting (a FIFO would block) and its
// type is checked on what was opened, so a name swapped after the listing cannot block us.
class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& file) : m_file(file) {
        m_fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (m_fd < 0) fail(kCannotOpen, file, std::strerror(errno));
        if (::fstat(m_fd, &m_status) != 0) {
            const int error = errno;
            ::close(m_fd);
            fail(kCannotOpen, file, std::strerror(error));
        }
        if (!S_ISREG(m_status.st_mode)) {
            ::close(m_fd);
            fail(kCannotOpen, file, UserMessage{userText("core", "Not a regular file")});
        }
    }
    ~OpenFile() { ::close(m_fd); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    const std::filesystem::path& path() const { return m_file; }
    const struct stat& status() const { return m_status; }

    // The file's status now, to tell whether it changed while it was read.
    bool unchanged() const {
        struct stat now;
        return ::fstat(m_fd, &now) == 0 && sameFile(now, m_status);
    }

    // Reads the whole file into `buffer`, which keeps its storage from file to file (and is
    // not cleared before it is read into).
    std::string_view readInto(LargeMapping& buffer) const {
        if (static_cast<std::uintmax_t>(m_status.st_size) > kMaxSpoilerBytes)
            fail(kCannotRead, m_file, std::strerror(EFBIG));
        // One byte to spare, so that the end of the file is seen without growing the buffer.
        reserve(buffer, static_cast<std::size_t>(m_status.st_size) + 1, 0);
        std::size_t size = 0;
        for (;;) {
            if (size == buffer.size()) {
                if (size > kMaxSpoilerBytes) fail(kCannotRead, m_file, std::strerror(EFBIG));
                reserve(buffer, size * 2, size);
            }
            const ssize_t got = ::read(m_fd, buffer.data() + size, buffer.size() - size);
            if (got < 0) {
                if (errno == EINTR) continue;
                fail(kCannotRead, m_file, std::strerror(errno));
            }
            if (got == 0) break;
            size += static_cast<std::size_t>(got);
        }
        return {buffer.data(), size};
    }

private:
    void reserve(LargeMapping& buffer, std::size_t wanted, std::size_t keep) const {
        if (wanted <= buffer.size()) return;
        // Room to spare, so that the next slightly larger file does not take (and touch) a
        // new buffer again.
        wanted = std::max(wanted, buffer.size() + buffer.size() / 2);
        LargeMapping grown;
        try {
            grown = LargeMapping(wanted);
        } catch (const std::bad_alloc&) {
            fail(kCannotRead, m_file, std::strerror(ENOMEM));
        }
        if (keep > 0) std::memcpy(grown.data(), buffer.data(), keep);
        buffer = std::move(grown);
    }

    std::filesystem::path m_file;
    int m_fd = -1;
    struct stat m_status {};
};

// One spoiler file read into its own store.
struct ParsedFile {
    std::shared_ptr<CardStore> store;
    std::vector<std::size_t> recordLines;  // told to the callback in file order
    struct stat status {};
};

// What one thread reads files with, kept from file to file.
struct FileReader {
    explicit FileReader(std::shared_ptr<CardArena> arena) : builder(std::move(arena)) {}
    // The file's text in the program's form: a Windows-1252 file holding bytes above 127 is
    // converted into `converted`, which, like `buffer`, keeps its pages from file to file.
    FileText decode(std::string_view bytes, const std::filesystem::path& file) {
        const FileEncoding detected = detectFileEncoding(bytes);
        if (!detected.convert) return detected.file;
        // Room for the longest form, and to spare, so that the next slightly larger file does
        // not take (and touch) a new buffer; only the pages written are taken.
        if (converted.size() < bytes.size() * 3) {
            try {
                converted = LargeMapping(std::max(bytes.size() * 3, converted.size() * 3 / 2));
            } catch (const std::bad_alloc&) {
                fail(kCannotRead, file, std::strerror(ENOMEM));
            }
        }
        const char* const end = cp1252ToUtf8(bytes, converted.data());
        return {{converted.data(), static_cast<std::size_t>(end - converted.data())},
                TextEncoding::Windows1252};
    }

    LargeMapping buffer;
    LargeMapping converted;
    CardStoreBuilder builder;
};

ParsedFile parse(const OpenFile& file, FileReader& reader, bool withRecords) {
    ParsedFile parsed;
    parsed.status = file.status();
    try {
        const FileText text = reader.decode(file.readInto(reader.buffer), file.path());
        parsed.store =
            readSpoilerCards(text.text, fileNameToCardText(editionOf(file.path())), -1,
                             reader.builder, withRecords ? &parsed.recordLines : nullptr);
        parsed.store->setFileEncoding(text.encoding);
    } catch (const std::bad_alloc&) {
        fail(kCannotRead, file.path(), std::strerror(ENOMEM));
    }
    return parsed;
}

// The text one reading thread is worth starting for.
constexpr std::uintmax_t kBytesPerThread = std::uintmax_t{4} << 20;

// Reads the spoiler files ahead of the loader, on as many threads as it may run on, each
// file into its own store. The loader takes them in file order and uses a file only when it
// is still the one it opens itself; otherwise, and after any failure here, it reads the file
// again on its own, so the result and every error are those of reading one file after another.
class ReadAhead {
public:
    ReadAhead(const std::vector<std::filesystem::path>& files, bool withRecords,
              std::shared_ptr<CardArena> arena)
        : m_files(files),
          m_withRecords(withRecords),
          m_arena(std::move(arena)),
          m_results(files.size()),
          m_done(files.size(), false) {
        // On one CPU a thread reading ahead would only take turns with the loader, which then
        // waits for it file by file: the loader reads every file itself.
        const std::size_t cpus = allowedThreads();
        if (files.size() < 2 || cpus < 2) return;
        // As many threads as CPUs the process may run on (more would only take turns), but
        // no more than the text keeps busy: a thread's start and the first filling of its
        // buffers cost about as much as reading a few megabytes.
        std::uintmax_t bytes = 0;
        for (const std::filesystem::path& file : files) {
            std::error_code ec;
            const std::uintmax_t size = std::filesystem::file_size(file, ec);
            if (!ec) bytes += size;
        }
        const std::size_t threads = static_cast<std::size_t>(
            std::clamp<std::uintmax_t>(bytes / kBytesPerThread, 1, std::min(files.size(), cpus)));
        try {
            for (std::size_t i = 0; i < threads; ++i)
                m_threads.emplace_back(&ReadAhead::work, this);
        } catch (const std::system_error&) {
            // Fewer threads only mean a slower start.
        }
    }
    ~ReadAhead() {
        m_stop = true;
        for (std::thread& thread : m_threads) thread.join();
    }
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // What was read of file `index` (waiting for it), or nothing.
    std::optional<ParsedFile> take(std::size_t index) {
        if (m_threads.empty()) return std::nullopt;
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [&] { return m_done[index]; });
        return std::move(m_results[index]);
    }

private:
    void work() {
        FileReader reader(m_arena);
        while (!m_stop) {
            const std::size_t index = m_next++;
            if (index >= m_files.size()) return;
            std::optional<ParsedFile> parsed;
            try {
                const OpenFile file(m_files[index]);
                parsed = parse(file, reader, m_withRecords);
                if (!file.unchanged()) parsed.reset();
            } catch (...) {
                parsed.reset();
            }
            const std::lock_guard lock(m_mutex);
            m_results[index] = std::move(parsed);
            m_done[index] = true;
            m_ready.notify_all();
        }
    }

    const std::vector<std::filesystem::path>& m_files;
    const bool m_withRecords;
    const std::shared_ptr<CardArena> m_arena;
    std::vector<std::optional<ParsedFile>> m_results;
    std::vector<bool> m_done;
    std::atomic<std::size_t> m_next{0};
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::vector<std::thread> m_threads;
};

void appendStores(CardList& list, const std::vector<std::shared_ptr<const CardStore>>& stores) {
    std::size_t total = list.count();
    for (const auto& store : stores) total += store->count();
    list.reserve(total);
    for (const auto& store : stores) list.appendAll(store);
}

}  // namespace

std::string readWholeFile(const std::filesystem::path& file) {
    const OpenFile opened(file);
    LargeMapping buffer;
    return std::string(opened.readInto(buffer));
}

void loadCatalogue(const std::filesystem::path& folder, CardList& cards, EditionIcons& icons,
                   const LoadCallbacks& callbacks) {
    // The stores of the files read, appended to the list at the end at once.
    std::vector<std::shared_ptr<const CardStore>> stores;
    try {
        const SuffixEntries spoilers = entriesWithSuffix(folder, ".tsp");
        const std::vector<std::filesystem::path>& files = spoilers.files;
        if (!spoilers.others.empty() && callbacks.entriesSkipped)
            callbacks.entriesSkipped(spoilers.others);
        const std::vector<std::filesystem::path> bitmaps = filesWithSuffix(folder, ".bmp");
        const bool withRecords = static_cast<bool>(callbacks.fileRead);
        // Every store of the catalogue in one arena.
        const auto arena = std::make_shared<CardArena>();
        ReadAhead ahead(files, withRecords, arena);
        FileReader reader(arena);
        for (std::size_t i = 0; i < files.size(); ++i) {
            const std::filesystem::path& file = files[i];
            if (callbacks.fileStarting) callbacks.fileStarting(file.filename().string());
            int icon = -1;
            if (const auto bitmap = findEditionBitmap(bitmaps, editionOf(file))) {
                try {
                    icon = icons.addEditionBitmap(*bitmap);
                } catch (const std::exception& e) {
                    throw LoadError(
                        {userText("core", "Cannot load the edition bitmap \"%1\": %2"),
                         {MessagePart::fileName(bitmap->filename().native()), messageOf(e)}});
                }
            }
            const OpenFile opened(file);
            std::optional<ParsedFile> parsed = ahead.take(i);
            if (!parsed || !sameFile(parsed->status, opened.status()))
                parsed = parse(opened, reader, withRecords);
            parsed->store->setEditionIcon(icon);
            if (withRecords)
                callbacks.fileRead(std::move(parsed->recordLines), parsed->store->fileEncoding());
            stores.push_back(std::move(parsed->store));
        }
    } catch (...) {
        appendStores(cards, stores);
        throw;
    }
    appendStores(cards, stores);
}

void loadCatalogue(const std::filesystem::path& folder, CardList& lv1, CardList& lidef,
                   EditionIcons& icons, const LoadCallbacks& callbacks) {
    try {
        loadCatalogue(folder, lv1, icons, callbacks);
    } catch (...) {
        lidef.assign(lv1);
        throw;
    }
    lidef.assign(lv1);
}

}  // namespace tessar
