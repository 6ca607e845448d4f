#include "generate/web_copy_maker.h"

#include "platform/desktop/memory_return.h"

#include <QMutex>
#include <QThreadPool>
#include <QWaitCondition>

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

struct WebCopyMaker::Work {
    Work(const QStringList& paths, WebCopyShape shape, QColor background, qint64 budget)
        : paths(paths), shape(shape), background(background), budget(budget),
          cores(std::max(1, QThread::idealThreadCount())), costs(size_t(paths.size())),
          copies(size_t(paths.size())) {}

    // Read from every thread: const, since a call that may detach it would race.
    const QStringList paths;
    const WebCopyShape shape;
    const QColor background;
    const qint64 budget;
    // JPEG decoding is serial within a photo: one photo per core.
    const int cores;

    mutable QMutex lock;
    QWaitCondition changed;
    std::vector<qint64> costs;
    int costed = 0;
    // Not started yet, once every cost is known: those that hold most first.
    std::vector<int> waiting;
    qint64 held = 0;
    int running = 0;
    bool stopping = false;
    std::vector<std::optional<WebCopy>> copies;
    int made = 0;

    QThreadPool pool;

    void Cost(int index) {
        const qint64 cost = WebCopyMemory(paths[index]);
        QMutexLocker locker(&lock);
        costs[size_t(index)] = cost;
        if (++costed < paths.size())
            return;
        // The decodes that hold most take longest: started last, they would
        // leave the other cores idle at the end.
        waiting.resize(size_t(paths.size()));
        std::iota(waiting.begin(), waiting.end(), 0);
        std::stable_sort(waiting.begin(), waiting.end(), [&](int one, int other) {
            return costs[size_t(one)] > costs[size_t(other)];
        });
        StartWhatFits();
    }

    // Under the lock: starts, in that order, every photo whose decode fits
    // the budget with what runs, while a core is free; one alone always
    // starts. A photo that does not fit yet lets smaller ones by.
    void StartWhatFits() {
        if (stopping)
            return;
        for (auto at = waiting.begin(); at != waiting.end() && running < cores;) {
            const int index = *at;
            const qint64 cost = costs[size_t(index)];
            if (held > 0 && held + cost > budget) {
                ++at;
                continue;
            }
            held += cost;
            ++running;
            at = waiting.erase(at);
            pool.start([this, index, cost] { Make(index, cost); });
        }
    }

    void Make(int index, qint64 cost) {
        WebCopy copy = MakeWebCopy(paths[index], shape, background);
        QMutexLocker locker(&lock);
        held -= cost;
        --running;
        copies[size_t(index)] = std::move(copy);
        ++made;
        StartWhatFits();
        changed.wakeAll();
    }
};

WebCopyMaker::WebCopyMaker(const QStringList& paths, WebCopyShape shape, QColor background,
                           qint64 budget)
    : work(std::make_unique<Work>(paths, shape, background, budget)) {
    // A decode's pictures go back to the system when it ends, or the budget
    // would bound nothing.
    ReturnLargeBlocksToSystem();
    work->pool.setMaxThreadCount(work->cores);
    // The costs first, all read from the headers before any decode starts.
    for (int index = 0; index < paths.size(); ++index) {
        Work* shared = work.get();
        work->pool.start([shared, index] { shared->Cost(index); });
    }
}

WebCopyMaker::~WebCopyMaker() {
    {
        QMutexLocker locker(&work->lock);
        work->stopping = true;
        work->changed.wakeAll();
    }
    work->pool.clear();
    work->pool.waitForDone();
}

const WebCopy& WebCopyMaker::Wait(int index) {
    QMutexLocker locker(&work->lock);
    while (!work->copies[size_t(index)])
        work->changed.wait(&work->lock);
    return *work->copies[size_t(index)];
}

void WebCopyMaker::WaitForAll() {
    QMutexLocker locker(&work->lock);
    while (work->made < int(work->copies.size()))
        work->changed.wait(&work->lock);
}

bool WebCopyMaker::AllMade() const {
    QMutexLocker locker(&work->lock);
    return work->made == int(work->copies.size());
}

int WebCopyMaker::FirstFailure() const {
    QMutexLocker locker(&work->lock);
    for (size_t index = 0; index < work->copies.size(); ++index) {
        if (work->copies[index] && !work->copies[index]->problem.isEmpty())
            return int(index);
    }
    return -1;
}
