#include "generate/web_copy_maker.h"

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
    std::vector<std::optional<WebCopy>> copies;
    int made = 0;

    QThreadPool pool;

    void MakeOne(int index, const QString& path) {
        const qint64 cost = WebCopyMemory(path);
        {
            QMutexLocker locker(&lock);
            while (held > 0 && held + cost > budget)
                changed.wait(&lock);
            held += cost;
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
