#include "second_writer.h"

#include <QFile>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

SecondWriter::SecondWriter(const QString& path, bool allTheTime) : path_(QFile::encodeName(path)) {
    if (allTheTime) {
        thread_ = std::thread([this] { RewriteAllTheTime(); });
        // The reading starts once the photo is changing.
        while (!changing_)
            std::this_thread::yield();
        return;
    }
    // Watching before the reading starts, so that its opening is seen.
    watch_ = ::inotify_init1(IN_CLOEXEC);
    ::inotify_add_watch(watch_, path_.constData(), IN_OPEN);
    thread_ = std::thread([this] { CutShortWhenOpened(); });
}

SecondWriter::~SecondWriter() {
    stop_ = true;
    thread_.join();
    if (watch_ >= 0)
        ::close(watch_);
}

void SecondWriter::CutShortWhenOpened() {
    pollfd opened{watch_, POLLIN, 0};
    while (!stop_) {
        if (::poll(&opened, 1, 20) > 0) {
            ::truncate(path_.constData(), 1000);
            return;
        }
    }
}

void SecondWriter::RewriteAllTheTime() {
    // Ahead of every other thread, as root may ask, so that on a busy
    // machine too a reading of the photo rarely ends without meeting a change.
    const sched_param first{1};
    if (::pthread_setschedparam(::pthread_self(), SCHED_FIFO, &first) != 0)
        ::setpriority(PRIO_PROCESS, ::gettid(), -20);
    const int file = ::open(path_.constData(), O_WRONLY | O_CLOEXEC);
    struct stat status {};
    ::fstat(file, &status);
    for (time_t change = 1; !stop_; ++change) {
        ::ftruncate(file, status.st_size - change % 2);
        const timespec times[2] = {{1'000'000'000 + change, 0}, {1'000'000'000 + change, 0}};
        ::futimens(file, times);
        changing_ = true;
    }
    ::close(file);
}
