#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <thread>

// Another program that writes to a photo while the program reads it, on a
// thread of its own: it cuts the photo to 1000 bytes once, as soon as the
// photo is opened, or it rewrites the photo all the time.
class SecondWriter {
public:
    SecondWriter(const QString& path, bool allTheTime);
    ~SecondWriter();
    SecondWriter(const SecondWriter&) = delete;
    SecondWriter& operator=(const SecondWriter&) = delete;

private:
    void CutShortWhenOpened();
    void RewriteAllTheTime();

    QByteArray path_;
    int watch_ = -1;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> changing_ = false;
    std::thread thread_;
};
