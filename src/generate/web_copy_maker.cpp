#include "generate/web_copy_maker.h"

#include "platform/desktop/memory_return.h"

#include <QMutex>
#include <QRunnable>
#include <QThreadPool>
#include <QWaitCondition>

#include <optional>
#include <vector>

struct WebCopyMaker::Work {
    WebCopyShape shape;
    QColor background;
    qint64 budget;

    mutable QMutex lock;
    QWaitCondition changed;
    qint64 held = 0;
    int admitted = 0;
    bool stopping = false;
    std::vector<std::optional<WebCopy>> copies;
    int made = 0;

    QThreadPool pool;

    void MakeOne(int index, const QString& path) {
        const qint64 cost = WebCopyMemory(path);
        {
            QMutexLocker locker(&lock);
            // In the list's order: a large decode that waits for room is not
            // overtaken by small ones until the end, when the cores would idle.
            while (!stopping && (index != admitted || (held > 0 && held + cost > budget)))
                changed.wait(&lock);
            if (stopping)
                return;
            held += cost;
            ++admitted;
            changed.wakeAll();
        }
        WebCopy copy = MakeWebCopy(path, shape, background);
        QMutexLocker locker(&lock);
        held -= cost;
        copies[size_t(index)] = std::move(copy);
        ++made;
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
    work->copies.resize(size_t(paths.size()));
    // JPEG decoding is serial within a photo: one photo per core.
    work->pool.setMaxThreadCount(QThread::idealThreadCount());
    for (int index = 0; index < paths.size(); ++index) {
        Work* shared = work.get();
        const QString path = paths[index];
        work->pool.start([shared, index, path] { shared->MakeOne(index, path); });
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
