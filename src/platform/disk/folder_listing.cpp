#include "platform/disk/folder_listing.h"

#include "platform/disk/folder_entries.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QThread>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

// The endings of which a name must have one; an empty one lets every name pass.
QStringList EndingsOf(const QStringList& patterns) {
    QStringList endings;
    for (const QString& pattern : patterns) {
        Q_ASSERT(pattern.startsWith(QLatin1Char('*')));
        endings.append(pattern.mid(1));
    }
    return endings;
}

bool Matches(const QString& name, const QStringList& endings) {
    for (const QString& ending : endings) {
        if (name.endsWith(ending, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// One per thread, as a collator serves one thread at a time; built once, as
// opening an ICU collator costs more than sorting a small folder.
const QCollator& DisplayCollator() {
    thread_local const QCollator collator = [] {
        // Russian is the program's language; a fixed locale also keeps the
        // order the same whatever the system's locale is.
        QCollator made{QLocale(QLocale::Russian, QLocale::Russia)};
        made.setCaseSensitivity(Qt::CaseInsensitive);
        made.setNumericMode(true);
        return made;
    }();
    return collator;
}

struct Keyed {
    QCollatorSortKey key;
    qsizetype index;
};

// The collator's order; names equal to it but for letter case by code units.
struct KeyOrder {
    const QStringList& names;
    bool operator()(const Keyed& a, const Keyed& b) const {
        const int order = a.key.compare(b.key);
        return order != 0 ? order < 0 : names[a.index] < names[b.index];
    }
};

// The sort keys of names[begin, end) with their places, sorted. Keys compare
// by bytes: comparing the collator's way at every step would cost several
// times more in a large folder.
std::vector<Keyed> SortedKeysOf(const QStringList& names, qsizetype begin, qsizetype end) {
    std::vector<Keyed> keyed;
    keyed.reserve(end - begin);
    const QCollator& collator = DisplayCollator();
    for (qsizetype i = begin; i < end; ++i)
        keyed.push_back({collator.sortKey(names[i]), i});
    std::sort(keyed.begin(), keyed.end(), KeyOrder{names});
    return keyed;
}

// A large list is sorted in pieces side by side, which are then merged: a
// folder of 40 000 names sorts in about a third of the time of one thread.
// Every helper has ended when this returns.
std::vector<Keyed> SortedKeysOf(const QStringList& names) {
    constexpr qsizetype NamesPerThread = 2048;
    // The cores this process may run on, which a pinned process limits.
    const qsizetype threads =
        std::clamp<qsizetype>(names.size() / NamesPerThread, 1, QThread::idealThreadCount());
    const auto boundary = [&names, threads](qsizetype piece) {
        return names.size() * piece / threads;
    };
    std::vector<std::vector<Keyed>> pieces(threads);
    std::vector<std::thread> helpers;
    for (qsizetype piece = 1; piece < threads; ++piece) {
        helpers.emplace_back([&pieces, &names, &boundary, piece] {
            pieces[piece] = SortedKeysOf(names, boundary(piece), boundary(piece + 1));
        });
    }
    pieces[0] = SortedKeysOf(names, 0, boundary(1));
    for (std::thread& helper : helpers)
        helper.join();
    std::vector<Keyed> keyed = std::move(pieces[0]);
    keyed.reserve(names.size());
    for (qsizetype piece = 1; piece < threads; ++piece) {
        const qsizetype sortedPart = keyed.size();
        keyed.insert(keyed.end(), pieces[piece].begin(), pieces[piece].end());
        std::inplace_merge(keyed.begin(), keyed.begin() + sortedPart, keyed.end(), KeyOrder{names});
    }
    return keyed;
}

} // namespace

void AddListed(FolderListing& listing, const QString& name, EntryKind kind,
               const QStringList& endings) {
    if (kind == EntryKind::Folder)
        listing.folders.append(name);
    else if (kind == EntryKind::File && Matches(name, endings))
        listing.files.append(name);
}

FolderListing ListFolder(const QString& folder, const QStringList& patterns) {
    FolderListing listing = ReadFolder(folder, EndingsOf(patterns));
    SortForDisplay(listing.folders);
    SortForDisplay(listing.files);
    return listing;
}

QStringList ListFiles(const QString& folder, const QStringList& patterns) {
    return ListFolder(folder, patterns).files;
}

void SortForDisplay(QStringList& names) {
    const std::vector<Keyed> keyed = SortedKeysOf(names);
    QStringList sorted;
    sorted.reserve(names.size());
    for (const Keyed& entry : keyed)
        sorted.append(std::move(names[entry.index]));
    names = std::move(sorted);
}
