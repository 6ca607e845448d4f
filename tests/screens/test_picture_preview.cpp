// The photo previews on the screens: pictures that claim too many pixels,
// photos turned by their EXIF orientation, and the pictures kept and decoded
// ahead.
#include "screen_fixture.h"

#include "encoded_pictures.h"
#include "fixtures.h"
#include "generate/web_copy.h"
#include "jpeg_writer.h"
#include "platform_recorder.h"
#include "preview/preview_cache.h"
#include "screens/file_list.h"
#include "screens/form_g.h"
#include "screens/form_p.h"
#include "screens/form_v.h"
#include "screens/wizard_flow.h"
#include "state/album_state.h"
#include "unusual_jpegs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string_view>

namespace {

// A picture with its top-left quarter red on white, so that a turn shows
// where that corner went.
QImage MarkedPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(0, 0, width / 2, height / 2, Qt::red);
    return picture;
}

// Whether a picture of the upright size is shown as large as fits the box in
// its own proportions: one side fills the box, the other is within a pixel of
// its share (a picture scaled from a larger box's rounds once more).
bool FitsInProportion(QSize shown, QSize upright, QSize box) {
    const QSize exact = upright.scaled(box, Qt::KeepAspectRatio);
    return (shown.width() == box.width() || shown.height() == box.height()) &&
           qAbs(shown.width() - exact.width()) <= 1 && qAbs(shown.height() - exact.height()) <= 1;
}

// An APP1 Exif segment whose one tag is the orientation, put right after SOI.
QByteArray WithOrientation(QByteArray jpeg, int orientation) {
    const QByteArray tiff = QByteArray("MM\x00\x2A\x00\x00\x00\x08", 8) +       // header, IFD at 8
                            QByteArray("\x00\x01", 2) +                         // one entry
                            QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01", 8) + // SHORT x 1
                            char(0) + char(orientation) + QByteArray(2, 0) +
                            QByteArray(4, 0); // no next IFD
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    const int length = body.size() + 2;
    jpeg.insert(2, QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + body);
    return jpeg;
}

// The process's peak memory in megabytes, which the kernel can start anew.
double PeakMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

void RestartPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

bool IsRed(QRgb colour) {
    return qRed(colour) > 200 && qGreen(colour) < 80 && qBlue(colour) < 80;
}

bool IsWhite(QRgb colour) {
    return qRed(colour) > 200 && qGreen(colour) > 200 && qBlue(colour) > 200;
}

} // namespace

class TestPicturePreview : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    QString folder;
    std::unique_ptr<PlatformRecorder> recorder;
    int folders = 0;

    // A folder of its own for each case, so that no picture is kept from another.
    QString freshFolder() {
        const QString path = root.filePath(QString::number(++folders)) + "/";
        if (!QDir().mkpath(path))
            qFatal("cannot make the folder");
        return path;
    }

    // Photos 1 and 2 on the preparation or generation screen, or photo 1
    // clicked on the selection screen; the box that shows photo 1.
    QLabel* showFirst(const QString& screen, const QString& first, const QString& second) {
        if (screen == "selection") {
            QDir::setCurrent(QFileInfo(first).path());
            FormV* selection = ShowSelectionScreen();
            auto* files = Find<FileList>(selection, "File1");
            const auto found = files->findItems(QFileInfo(first).fileName(), Qt::MatchExactly);
            if (found.size() != 1)
                return nullptr;
            files->setCurrentItem(found.first());
            return Find<QLabel>(selection, "Image1");
        }
        Album.SourceFolder = QFileInfo(first).path() + "/";
        Album.PhotoCount = 2;
        Album.UseFileNames = false;
        Album.NoThumbnails = true;
        Album.ImagePaths[1] = first;
        Album.ImagePaths[2] = second;
        if (screen == "preparation") {
            GoOnToPreparation();
            return Find<QLabel>(PreparationScreenIfOpen(), "Image1");
        }
        ShowGenerationScreen();
        return Find<QLabel>(GenerationScreenIfOpen(), "Image1");
    }

    // Three photos on the preparation screen, place 1 selected.
    FormP* openPreparation(const QString& photos) {
        Album.SourceFolder = photos;
        Album.PhotoCount = 3;
        Album.UseFileNames = false;
        Album.NoThumbnails = true;
        for (int k = 1; k <= 3; ++k) {
            Album.ImagePaths[k] = photos + QString("p%1.jpg").arg(k);
            WriteJpeg(Album.ImagePaths[k], k, 600, 400);
        }
        GoOnToPreparation();
        return PreparationScreenIfOpen();
    }

private slots:
    void initTestCase() {
        QVERIFY(root.isValid());
        // The corrupt files make the toolkit's decoder warn at every turn.
        QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.jpeg.warning=false"));
    }

    void init() {
        recorder = std::make_unique<PlatformRecorder>();
        ResetToFreshStart(root.path());
    }

    void cleanup() {
        CloseAllScreens();
        recorder.reset();
    }

    void aPictureBeyondTheBudgetIsNotDecoded_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("shown");
        for (const char* screen : {"selection", "preparation", "generation"}) {
            QTest::addRow("%s, 30000 x 30000", screen) << screen << 30000 << 30000 << false;
            QTest::addRow("%s, a phone's 200 megapixels", screen)
                << screen << 16320 << 12240 << true;
        }
    }

    // A few hundred bytes that claim a huge picture: beyond the budget the box
    // stays empty, within it the picture is tried; memory stays small either way.
    void aPictureBeyondTheBudgetIsNotDecoded() {
        QFETCH(QString, screen);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, shown);
        const QString photos = freshFolder();
        const QByteArray small = JpegBytes(MarkedPicture(64, 48), true);
        const QByteArray claim = ClaimingFrame(small, {.width = width, .height = height});
        QVERIFY(claim.size() < 2000);
        WriteBytes(photos + "claim.jpg", claim);
        WriteJpeg(photos + "other.jpg");

        RestartPeak();
        const double before = PeakMegabytes();
        QLabel* box = showFirst(screen, photos + "claim.jpg", photos + "other.jpg");
        QVERIFY(box);
        QCOMPARE(!box->pixmap().isNull(), shown);
        QVERIFY2(PeakMegabytes() - before < 100,
                 qPrintable(QString("peak grew by %1 MB").arg(PeakMegabytes() - before)));
    }

    void aPhotoStandsUpright_data() {
        QTest::addColumn<bool>("progressive");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QPoint>("corner"); // where the top-left corner is shown
        for (const bool progressive : {false, true}) {
            const char* kind = progressive ? "progressive" : "baseline";
            QTest::addRow("%s, as stored", kind) << progressive << 1 << QPoint(0, 0);
            QTest::addRow("%s, mirrored", kind) << progressive << 2 << QPoint(1, 0);
            QTest::addRow("%s, upside down", kind) << progressive << 3 << QPoint(1, 1);
            QTest::addRow("%s, turned right", kind) << progressive << 6 << QPoint(1, 0);
            QTest::addRow("%s, turned left", kind) << progressive << 8 << QPoint(0, 1);
        }
    }

    // A landscape photo whose EXIF says how to turn it, on the preparation
    // screen; a progressive one large enough to be read from its DC scans.
    // Either way the picture keeps its proportions, as large as fits the box
    // and in its middle: a turned one stands as a portrait in a landscape box.
    void aPhotoStandsUpright() {
        QFETCH(bool, progressive);
        QFETCH(int, orientation);
        QFETCH(QPoint, corner);
        const QString photos = freshFolder();
        const QImage picture = progressive ? MarkedPicture(4000, 3300) : MarkedPicture(64, 32);
        WriteBytes(photos + "turned.jpg",
                   WithOrientation(JpegBytes(picture, progressive), orientation));
        WriteJpeg(photos + "other.jpg");

        QLabel* box = showFirst("preparation", photos + "turned.jpg", photos + "other.jpg");
        QVERIFY(box);
        const QImage shown = box->pixmap().toImage();
        const QSize upright = orientation >= 5 ? picture.size().transposed() : picture.size();
        QCOMPARE(shown.size(), upright.scaled(box->contentsRect().size(), Qt::KeepAspectRatio));
        QCOMPARE(box->alignment(), Qt::AlignCenter);
        const int w = shown.width();
        const int h = shown.height();
        const auto at = [&](QPoint quarter) {
            return shown.pixel(quarter.x() ? w - 1 - w / 8 : w / 8,
                               quarter.y() ? h - 1 - h / 8 : h / 8);
        };
        QVERIFY(IsRed(at(corner)));
        QVERIFY(IsWhite(at(QPoint(1 - corner.x(), 1 - corner.y()))));
        QVERIFY(IsWhite(at(QPoint(1 - corner.x(), corner.y()))) ||
                IsWhite(at(QPoint(corner.x(), 1 - corner.y()))));
    }

    // Going back to a photo shows the very picture kept, not a new decode.
    void aPhotoSeenIsShownAsKept() {
        FormP* screen = openPreparation(freshFolder());
        auto* list = Find<QListWidget>(screen, "List1");
        auto* box = Find<QLabel>(screen, "Image1");
        const qint64 first = box->pixmap().cacheKey();
        list->setCurrentRow(2);
        QVERIFY(box->pixmap().cacheKey() != first);
        list->setCurrentRow(0);
        QCOMPARE(box->pixmap().cacheKey(), first);
    }

    // A photo written anew under the same name is decoded anew.
    void aChangedFileIsDecodedAgain() {
        const QString photos = freshFolder();
        FormP* screen = openPreparation(photos);
        auto* list = Find<QListWidget>(screen, "List1");
        auto* box = Find<QLabel>(screen, "Image1");
        const QImage before = box->pixmap().toImage();
        QVERIFY(MarkedPicture(600, 400).save(Album.ImagePaths[1], "JPEG"));
        // A real change comes later than the same millisecond.
        QFile changed(Album.ImagePaths[1]);
        QVERIFY(changed.open(QIODevice::ReadWrite));
        QVERIFY(changed.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                    QFileDevice::FileModificationTime));
        changed.close();
        list->setCurrentRow(1);
        list->setCurrentRow(0);
        const QImage after = box->pixmap().toImage();
        QVERIFY(IsRed(after.pixel(after.width() / 8, after.height() / 8)));
        QVERIFY(!IsRed(before.pixel(before.width() / 8, before.height() / 8)));
    }

    // The preview of an opened album's framed web copy shows its frame in
    // the album's colour, following the colour as it changes; a user's own
    // picture with a like border, or a copy of an album not opened, shows as
    // it is.
    void aFramedCopyShowsTheAlbumsColour_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("copy");
        QTest::addColumn<bool>("opened");
        QTest::newRow("a copy, preparation") << "preparation" << true << true;
        QTest::newRow("a copy, generation") << "generation" << true << true;
        QTest::newRow("a user's framed picture") << "preparation" << false << true;
        QTest::newRow("a copy of an album not opened") << "preparation" << true << false;
    }
    void aFramedCopyShowsTheAlbumsColour() {
        QFETCH(QString, screen);
        QFETCH(bool, copy);
        QFETCH(bool, opened);
        const QString photos = freshFolder();
        WriteJpeg(photos + "photo.jpg", 1, 800, 600);
        QImage framed(WebCopyBox, QImage::Format_RGB32);
        framed.fill(Qt::white);
        QPainter(&framed).fillRect(QRect(53, 0, 1093, 820), Qt::red);
        WriteBytes(photos + "p1.jpg",
                   copy ? MakeWebCopy(photos + "photo.jpg", WebCopyShape::Framed, Qt::white).jpeg
                        : JpegBytes(framed, false));
        Album.OpenedAlbum = opened;
        Album.BackRed = 20;
        Album.BackGreen = 40;
        Album.BackBlue = 200;
        QLabel* box = showFirst(screen, photos + "p1.jpg", photos + "photo.jpg");
        QVERIFY(box);
        const auto frameShown = [&] {
            const QImage shown = box->pixmap().toImage();
            return QColor(shown.pixel(1, shown.height() / 2));
        };
        const QColor album(Album.BackRed, Album.BackGreen, Album.BackBlue);
        const QColor expected = copy && opened ? album : QColor(Qt::white);
        QVERIFY2(qAbs(frameShown().blue() - expected.blue()) <= 8 &&
                     qAbs(frameShown().red() - expected.red()) <= 8,
                 qPrintable(frameShown().name()));
        if (screen != "generation")
            return;
        Find<QScrollBar>(GenerationScreenIfOpen(), "VScroll1")->setValue(100);
        const QColor changed(Album.BackRed, Album.BackGreen, Album.BackBlue);
        QVERIFY(changed != album);
        QVERIFY2(qAbs(frameShown().red() - changed.red()) <= 8, qPrintable(frameShown().name()));
    }

    // The generation screen's smaller boxes show the pictures the preparation
    // screen showed, scaled to them, upright and in proportion as before.
    void theGenerationScreenShowsThePicturesSeen() {
        const QString photos = freshFolder();
        for (int k = 1; k <= 2; ++k)
            WriteBytes(photos + QString("p%1.jpg").arg(k),
                       WithOrientation(JpegBytes(MarkedPicture(640, 480), false), k == 2 ? 6 : 1));
        QLabel* seen = showFirst("preparation", photos + "p1.jpg", photos + "p2.jpg");
        QVERIFY(seen);
        Find<QListWidget>(PreparationScreenIfOpen(), "List1")->setCurrentRow(1);
        QVERIFY(PreviewKept(photos + "p2.jpg", seen->contentsRect().size()));
        ShowGenerationScreen();
        for (const auto& [name, corner] :
             {std::pair{"Image1", QPoint(0, 0)}, {"Image2", QPoint(1, 0)}}) {
            const QLabel* box = Find<QLabel>(GenerationScreenIfOpen(), name);
            const QImage shown = box->pixmap().toImage();
            const QSize upright =
                name == std::string_view("Image2") ? QSize(480, 640) : QSize(640, 480);
            QVERIFY(FitsInProportion(shown.size(), upright, box->contentsRect().size()));
            QCOMPARE(box->alignment(), Qt::AlignCenter);
            const int x = corner.x() ? shown.width() - 1 - shown.width() / 8 : shown.width() / 8;
            QVERIFY(IsRed(shown.pixel(x, shown.height() / 8)));
            QVERIFY(IsWhite(
                shown.pixel(shown.width() - 1 - x, shown.height() - 1 - shown.height() / 8)));
        }
    }

    // Stepping on before the decodes ahead are done, the very decode under way
    // or still waiting for a worker is taken: each place shows its own photo.
    void aQuickWalkShowsEachPlacesPhoto() {
        const QString photos = freshFolder();
        Album.SourceFolder = photos;
        Album.PhotoCount = 8;
        Album.UseFileNames = false;
        Album.NoThumbnails = true;
        for (int k = 1; k <= 8; ++k) {
            Album.ImagePaths[k] = photos + QString("p%1.jpg").arg(k);
            WriteJpeg(Album.ImagePaths[k], k, 1600, 1200);
        }
        GoOnToPreparation();
        FormP* screen = PreparationScreenIfOpen();
        auto* list = Find<QListWidget>(screen, "List1");
        auto* box = Find<QLabel>(screen, "Image1");
        for (int walk = 0; walk < 8; ++walk) {
            for (int step = 0; step < 16; ++step) {
                const int row = step < 8 ? step : 15 - step;
                list->setCurrentRow(row);
                const QImage shown = box->pixmap().toImage();
                const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 3);
                const FlatColour written = FlatJpegColour(row + 1);
                const QColor expected(written.red, written.green, written.blue);
                QVERIFY2(
                    std::abs(centre.hue() - expected.hue()) <= 6,
                    qPrintable(QString("place %1 shows hue %2").arg(row + 1).arg(centre.hue())));
            }
            QCoreApplication::processEvents();
        }
    }

    // While the user looks at a photo, its neighbours are decoded, and no
    // photo further away.
    void theNeighboursAreDecodedAhead() {
        const QString photos = freshFolder();
        FormP* screen = openPreparation(photos);
        const QSize box = Find<QLabel>(screen, "Image1")->contentsRect().size();
        QTRY_VERIFY(PreviewKept(Album.ImagePaths[2], box));
        QTest::qWait(50);
        QVERIFY(!PreviewKept(Album.ImagePaths[3], box));
        Find<QListWidget>(screen, "List1")->setCurrentRow(1);
        QTRY_VERIFY(PreviewKept(Album.ImagePaths[3], box));
    }
};

QTEST_MAIN(TestPicturePreview)
#include "test_picture_preview.moc"
