// The pictures kept for the screens: bounded by what they weigh, not by their
// number.
#include "fixtures.h"
#include "preview/preview_cache.h"

#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

class TestPreviewCache : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    int photos = 0;

private slots:
    void initTestCase() { QVERIFY(root.isValid()); }

    void theKeptPicturesStayWithinTheirBytes_data() {
        QTest::addColumn<QSize>("box");
        QTest::addColumn<int>("count");
        // 120 small pictures are 3.4 MB; 30 large ones 90 MB.
        QTest::newRow("many small boxes") << QSize(100, 100) << 120;
        QTest::newRow("a few large boxes") << QSize(1000, 1000) << 30;
    }

    // Pictures are shown one after the other: the latest stay kept as long as
    // they fit in the bytes, and the earliest give way.
    void theKeptPicturesStayWithinTheirBytes() {
        QFETCH(QSize, box);
        QFETCH(int, count);
        QStringList paths;
        qint64 bytes = 0; // of each picture
        for (int k = 0; k < count; ++k) {
            paths.append(root.filePath(QString("p%1.jpg").arg(++photos)));
            WriteJpeg(paths.last(), photos);
            const QPixmap shown = PreviewPixmap(paths.last(), box);
            QVERIFY(!shown.isNull());
            bytes = qint64(shown.width()) * shown.height() * 4;
        }
        const qint64 fit = std::min<qint64>(count, PreviewKeptBytes / bytes);
        for (int k = 0; k < count; ++k) {
            const bool latest = k >= count - fit + 1;
            const bool beyond = k < count - fit - 1;
            if (latest)
                QVERIFY2(PreviewKept(paths[k], box), qPrintable(QString::number(k)));
            if (beyond)
                QVERIFY2(!PreviewKept(paths[k], box), qPrintable(QString::number(k)));
        }
    }
};

QTEST_MAIN(TestPreviewCache)
#include "test_preview_cache.moc"
