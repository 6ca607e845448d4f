#include "platform/disk/written_files.h"

#include "platform/disk/folder_sync.h"
#include "platform/disk/written_file_list.h"

#include <QList>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace {

QList<WrittenFile> Written;

// Each file's sync ends in a flush of the disk's cache; waited for side by
// side, the flushes of many files are merged into a few.
[[nodiscard]] FileResult MakeAllDurable(const std::vector<WrittenFile>& files) {
    std::vector<FileResult> results(files.size());
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        for (size_t index; (index = next++) < files.size();)
            results[index] = MakeDurable(files[index]);
    };
    const size_t threads =
        std::min<size_t>(files.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<std::thread> pool;
    try {
        for (size_t helper = 1; helper < threads; ++helper)
            pool.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer helpers only make the wait longer.
    }
    work();
    for (std::thread& thread : pool)
        thread.join();
    for (const FileResult& result : results) {
        if (result)
            return result;
    }
    return std::nullopt;
}

} // namespace

void AddWrittenFile(WrittenFile file) {
    Written.append(std::move(file));
}

void ForgetWrittenFile(const QString& path) {
    Written.removeIf([&](const WrittenFile& file) { return file.path == path; });
}

FileResult MakeWrittenFilesDurable() {
    const QList<WrittenFile> noted = std::exchange(Written, {});
    // The latest writing of a path is the one that counts.
    QSet<QString> seen;
    std::vector<WrittenFile> files;
    QStringList folders;
    for (auto file = noted.crbegin(); file != noted.crend(); ++file) {
        if (seen.contains(file->path))
            continue;
        seen.insert(file->path);
        files.push_back(*file);
        const QString folder = file->path.left(file->path.lastIndexOf(u'/') + 1);
        if (!folders.contains(folder))
            folders.append(folder);
    }
    if (FileResult failure = MakeAllDurable(files))
        return failure;
    for (const QString& folder : folders) {
        if (FileResult failure = SyncFolder(folder))
            return failure;
    }
    return std::nullopt;
}

void ForgetWrittenFiles() {
    Written.clear();
}
