#include "platform/disk/folder_listing.h"

#include "platform/disk/folder_entries.h"

#include <QByteArray>
#include <QThread>

#include <algorithm>
#include <thread>
#include <vector>

#include <unicode/ucol.h>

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

// ICU's collator, set as the toolkit sets its own where it is built with ICU,
// so that every system sorts alike: Windows' own collation, which the toolkit
// takes there, puts Latin before Cyrillic and passes over hyphens.
class NameCollator {
public:
    NameCollator() {
        UErrorCode status = U_ZERO_ERROR;
        // Russian is the program's language; a fixed locale also keeps the
        // order the same whatever the system's locale is.
        collator_ = ucol_open("ru", &status);
        if (U_FAILURE(status)) {
            collator_ = nullptr;
            return;
        }
        ucol_setAttribute(collator_, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
        // Letter case is no difference; accents are.
        ucol_setAttribute(collator_, UCOL_STRENGTH, UCOL_SECONDARY, &status);
        ucol_setAttribute(collator_, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
        ucol_setAttribute(collator_, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    }
    ~NameCollator() {
        if (collator_)
            ucol_close(collator_);
    }
    NameCollator(const NameCollator&) = delete;
    NameCollator& operator=(const NameCollator&) = delete;

    // Keys compare as bytes in the collator's order. Without the collator's
    // data, names keep the order of their folded letters.
    QByteArray SortKey(const QString& name) const {
        if (!collator_)
            return name.toCaseFolded().toUtf8();
        const auto* text = reinterpret_cast<const UChar*>(name.utf16());
        QByteArray key(qsizetype(name.size()) * 4 + 16, Qt::Uninitialized);
        int32_t size = ucol_getSortKey(collator_, text, int32_t(name.size()),
                                       reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
        if (size > key.size()) {
            key.resize(size);
            size = ucol_getSortKey(collator_, text, int32_t(name.size()),
                                   reinterpret_cast<uint8_t*>(key.data()), size);
        }
        // The key's final zero is no part of the order.
        key.resize(std::max(size - 1, 0));
        return key;
    }

private:
    UCollator* collator_ = nullptr;
};

// One per thread, as a collator serves one thread at a time; built once, as
// opening an ICU collator costs more than sorting a small folder.
const NameCollator& DisplayCollator() {
    thread_local const NameCollator collator;
    return collator;
}

struct Keyed {
    QByteArray key;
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
    const NameCollator& collator = DisplayCollator();
    for (qsizetype i = begin; i < end; ++i)
        keyed.push_back({collator.SortKey(names[i]), i});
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
