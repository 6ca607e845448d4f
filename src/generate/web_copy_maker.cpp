#include "generate/web_copy_maker.h"

#include "platform/desktop/memory_return.h"

#include <QMutex>
#include <QRunnable>
#include <QThreadPool>
#include <QWaitCondition>

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

struct WebCopyMaker::Work {
    WebCopyShape shape;
    QColor background;
    qint64 budget;
    // Read from every thread, through at(): a call that may detach it would race.
    QStringList paths;
    int cores = 1;

    mutable QMutex lock;
    QWaitCondition changed;
    std::vector<WebCopyCost> costs;
    int costed = 0;
    // Not started yet, once every cost is known: those that hold most first.
    std::vector<int> waiting;
    qint64 held = 0;
    int running = 0;
    bool stopping = false;
    std::vector<std::optional<WebCopy>> copies;
    int made = 0;

    QThreadPool pool;

    struct Start {
        int index = 0;
        qint64 cost = 0;
        WebCopyDecode decode = WebCopyDecode::Least;
    };

    void Cost(int index) {
        const WebCopyCost cost = WebCopyMemory(paths.at(index));
        QMutexLocker locker(&lock);
        costs[size_t(index)] = cost;
        if (++costed < paths.size())
            return;
        // The decodes that hold most take longest: started last, they would
        // leave the other cores idle at the end.
        waiting.resize(size_t(paths.size()));
        std::iota(waiting.begin(), waiting.end(), 0);
        std::stable_sort(waiting.begin(), waiting.end(), [&](int one, int other) {
            return costs[size_t(one)].least > costs[size_t(other)].least;
        });
        StartWhatFits();
    }

    // Under the lock: starts, in that order, every photo whose decode fits
    // the budget with what runs, while a core is free; one alone always
    // starts. A photo that does not fit yet lets smaller ones by. With
    // every core busy, or nothing left to start, the room that is left goes
    // to the faster decodes of those started, in the same order.
    void StartWhatFits() {
        if (stopping)
            return;
        std::vector<Start> starts;
        qint64 after = held;
        for (auto at = waiting.begin();
             at != waiting.end() && running + int(starts.size()) < cores;) {
            const qint64 cost = costs[size_t(*at)].least;
            if (after > 0 && after + cost > budget) {
                ++at;
                continue;
            }
            starts.push_back({*at, cost, WebCopyDecode::Least});
            after += cost;
            at = waiting.erase(at);
        }
        if (running + int(starts.size()) == cores || waiting.empty()) {
            for (Start& start : starts) {
                const qint64 more = costs[size_t(start.index)].fastest - start.cost;
                if (more > 0 && after + more <= budget) {
                    after += more;
                    start.cost += more;
                    start.decode = WebCopyDecode::Fastest;
                }
            }
        }
        held = after;
        running += int(starts.size());
        for (const Start& start : starts)
            pool.start([this, start] { Make(start); });
    }

    void Make(const Start& start) {
        WebCopy copy = MakeWebCopy(paths.at(start.index), shape, background, start.decode);
        QMutexLocker locker(&lock);
        held -= start.cost;
        --running;
        copies[size_t(start.index)] = std::move(copy);
        ++made;
        StartWhatFits();
        changed.wakeAll();
    }
};

WebCopyMaker::WebCopyMaker(const QStringList& paths, WebCopyShape shape, QColor background,
                           qint64 budget)
    : work(std::make_unique<Work>()) {
    // A decode's pictures go back to the system when it ends, or the budget
    // would bound nothing.
    ReturnLargeBlocksToSystem();
    work->shape = shape;
    work->background = background;
    work->budget = budget;
    work->paths = paths;
    work->copies.resize(size_t(paths.size()));
    work->costs.resize(size_t(paths.size()));
    // JPEG decoding is serial within a photo: one photo per core.
    work->cores = std::max(1, QThread::idealThreadCount());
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
