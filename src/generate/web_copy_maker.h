#pragma once

#include "generate/web_copy.h"

#include <QColor>
#include <QStringList>

#include <memory>

// What the decodes in flight may hold at once, as their headers tell it
// (somewhat more than they do hold): with the program itself and the copies
// kept until they are written, a build stays within 300 MB.
inline constexpr qint64 WebCopyBudget = qint64(240) * 1024 * 1024;

// Makes the web copies of a list of photos in the background, one photo per
// core, those whose decodes hold most first, starting a decode only while the
// memory it holds fits the budget (one alone always starts) and letting
// smaller ones by a photo that waits for room. The copies wait in memory
// until they are taken.
class WebCopyMaker {
public:
    WebCopyMaker(const QStringList& paths, WebCopyShape shape, QColor background,
                 qint64 budget = WebCopyBudget);
    // Drops what has not started and waits for what has.
    ~WebCopyMaker();
    WebCopyMaker(const WebCopyMaker&) = delete;
    WebCopyMaker& operator=(const WebCopyMaker&) = delete;

    // Waits until copy `index` of the list is made.
    const WebCopy& Wait(int index);
    // Waits until every copy is made.
    void WaitForAll();
    // Whether every copy is made, without waiting.
    bool AllMade() const;
    // The first photo of the list whose copy is made and failed, or -1.
    int FirstFailure() const;

private:
    struct Work;
    std::unique_ptr<Work> work;
};
