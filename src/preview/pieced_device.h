#pragma once

#include <QIODevice>

#include <utility>
#include <vector>

// Pieces of another device read one after the other as one read-only device:
// a file as the toolkit's decoder should see it. The source must stay open
// while this device is read.
class PiecedDevice : public QIODevice {
public:
    PiecedDevice(QIODevice& source, std::vector<std::pair<qsizetype, qsizetype>> pieces);

    qint64 size() const override;

protected:
    qint64 readData(char* into, qint64 most) override;
    qint64 writeData(const char*, qint64) override;

private:
    QIODevice& source;
    std::vector<std::pair<qsizetype, qsizetype>> pieces; // start, length
    qint64 total = 0;
};
