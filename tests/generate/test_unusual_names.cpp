#include "collect/album_folder.h"
#include "collect/file_name_texts.h"
#include "collect/photo_names.h"
#include "collect/source_folder.h"
#include "collect/thumbnail_pairing.h"
#include "collect/unreadable_photos.h"
#include "fixtures.h"
#include "format/album_file_names.h"
#include "generate/build_album.h"
#include "generate/photo_renames.h"
#include "jpeg_writer.h"
#include "platform/disk/folder_listing.h"
#include "platform/disk/posix/native_names.h"
#include "platform/disk/read_file.h"
#include "platform/disk/rename_journal.h"
#include "platform_recorder.h"
#include "raw_file_name.h"
#include "source_fixture.h"
#include "state/album_state.h"

#include <QImage>
#include <QTest>

#include <algorithm>

// Photos whose names begin with a byte-order mark, hold control characters
// or are no UTF-8 at all, from the folder's listing to the finished album.
namespace {

// In the order the folder lists them.
const QByteArrayList Names = {"\xEF\xBB\xBF\xD0\x9A\xD0\xB0\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x8C#"
                              "\xD0\xB1\xD0\xB5\xD1\x80\xD0\xB5\xD0\xB3.jpg",
                              "\xCB\xE5\xF2\xEE#\xEC\xEE\xF0\xE5.jpg",
                              "\xEF\xBF\xBE\x01\x1F\xD0\xA3\xD1\x82\xD1\x80\xD0\xBE.JPEG"};

// The listed name's contents, read by that name.
QByteArray ContentsOf(const QString& path) {
    QFile file;
    return OpenForReading(path, file) ? file.readAll() : QByteArray();
}

// The photos (and thumbnails, "-m" before the extension) under the raw names;
// empty when they could not be written.
QList<QByteArray> WritePhotos(const QString& folder, bool thumbnails) {
    QList<QByteArray> photos;
    for (int k = 0; k < Names.size(); ++k) {
        photos.append(FlatJpeg(k + 1, 16, 12));
        const QByteArray& name = Names[k];
        const qsizetype point = name.lastIndexOf('.');
        if (!WriteRawNamedFile(folder, name, photos.last()) ||
            (thumbnails && !WriteRawNamedFile(folder, name.left(point) + "-m" + name.mid(point),
                                              FlatJpeg(k + 11, 8, 6))))
            return {};
    }
    return photos;
}

} // namespace

class TestUnusualNames : public QObject {
    Q_OBJECT
private slots:
    void albumsOfNamesAsTheyStand_data() {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("thumbnails");
        QTest::addColumn<bool>("webCopies");
        QTest::newRow("kept, texts from the names") << true << false << false;
        QTest::newRow("kept, thumbnails") << true << true << false;
        QTest::newRow("kept, web copies") << true << false << true;
        QTest::newRow("in place, texts from the names") << false << false << false;
        QTest::newRow("in place, thumbnails") << false << true << false;
    }
    void albumsOfNamesAsTheyStand() {
        QFETCH(bool, keep);
        QFETCH(bool, thumbnails);
        QFETCH(bool, webCopies);
        RawNamesDir root;
        const QString source = root.path() + QStringLiteral("/Поездка/");
        QVERIFY(MakeRawNamedFolder(root.path(), "\xD0\x9F\xD0\xBE\xD0\xB5\xD0\xB7\xD0\xB4\xD0\xBA"
                                                "\xD0\xB0"));
        const QList<QByteArray> photos = WritePhotos(source, thumbnails);
        QCOMPARE(photos.size(), Names.size());
        PlatformRecorder recorder;
        ResetToFreshStart();
        FolderChange(Album, source);
        QVERIFY(CollectImages(Album, Title));
        QVERIFY(UnreadablePhotos(Album).isEmpty());
        Album.KeepSourceFolder = keep;
        Album.WebCopies = webCopies;
        Album.UseFileNames = !thumbnails;
        QCOMPARE(ThumbnailScan(Album, thumbnails), thumbnails);
        QVERIFY(PrepareAlbumFolder(Album) != PrepareOutcome::Refused);
        TakeTextsFromFileNames(Album);
        // Each photo by its own name; the order is the listing's.
        QCOMPARE(Album.PhotoCount, qint16(Names.size()));
        QList<int> order;
        QList<QByteArray> thumbs;
        for (int k = 1; k <= Album.PhotoCount; ++k) {
            const QByteArray path = NativePath(Album.ImagePaths[k]);
            QVERIFY(path.startsWith(NativePath(source) + '/'));
            order.append(int(Names.indexOf(path.mid(NativePath(source).size() + 1))));
            QVERIFY2(order.last() >= 0 && order.count(order.last()) == 1, path.constData());
            if (thumbnails)
                thumbs.append(ContentsOf(Album.ThumbPaths[k]));
        }
        if (!thumbnails) {
            // The texts keep a leading mark and show bytes that are no text as U+FFFD.
            const QStringList titles{QStringLiteral("\uFEFFКамень"),
                                     QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD"),
                                     Album.OrdinalNames[order.indexOf(2) + 1]};
            const QStringList comments{QStringLiteral("берег"),
                                       QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD"),
                                       QStringLiteral("\uFFFE\u0001\u001FУтро")};
            for (int k = 1; k <= Album.PhotoCount; ++k) {
                QCOMPARE(Album.PhotoTitles[k], titles[order[k - 1]]);
                QCOMPARE(Album.PhotoComments[k], comments[order[k - 1]]);
            }
        }

        const BuildOutcome failure = BuildAlbum(Album);

        QVERIFY2(!failure, qPrintable(ProblemText(failure)));
        const QString album = keep ? source + Title + u'/' : root.path() + u'/' + Title + u'/';
        QCOMPARE(Album.AlbumFolder, album);
        for (int k = 1; k <= Names.size(); ++k) {
            const QByteArray copy = ReadBytes(album + PhotoFileName(qint16(k)));
            if (webCopies) {
                // The photo's flat colour in the middle of its copy.
                const QImage shown = QImage::fromData(copy);
                QVERIFY(!shown.isNull());
                const QRgb middle = shown.pixel(shown.width() / 2, shown.height() / 2);
                const QRgb photo = QImage::fromData(photos[order[k - 1]]).pixel(8, 6);
                QVERIFY(qAbs(qRed(middle) - qRed(photo)) + qAbs(qGreen(middle) - qGreen(photo)) +
                            qAbs(qBlue(middle) - qBlue(photo)) <
                        12);
            } else {
                QCOMPARE(copy, photos[order[k - 1]]);
            }
            if (thumbnails)
                QCOMPARE(ReadBytes(album + ThumbFileName(qint16(k))), thumbs[k - 1]);
        }
        // Kept, the photos stay under their own names; in place, under none but the new ones.
        const QStringList left = ListFiles(keep ? source : album, PhotoPatterns);
        QCOMPARE(left.size(),
                 keep ? Names.size() * (thumbnails ? 2 : 1) : Names.size() * (thumbnails ? 2 : 1));
        for (const QString& name : left) {
            const bool raw = Names.contains(NativeName(name));
            QVERIFY2(keep ? raw || thumbnails : !raw, qPrintable(name));
        }
    }

    // A file that only bears a photo's name is told apart by its header
    // whatever bytes the name holds.
    void aFileThatIsNoJpegIsNamedWhateverItsName() {
        RawNamesDir root;
        const QString folder = root.path() + u'/';
        QCOMPARE(WritePhotos(folder, false).size(), Names.size());
        QVERIFY(WriteRawNamedFile(folder, "\xEF\xBB\xBF\xFF.jpg", "заметки"));
        PlatformRecorder recorder;
        ResetToFreshStart();
        FolderChange(Album, folder);
        // Asked whether to go on without it: No keeps the listing as it was.
        recorder.answers = {false};
        QVERIFY(!CollectImages(Album, Title));

        const QList<UnreadablePhoto> unreadable = UnreadablePhotos(Album);

        QCOMPARE(unreadable.size(), 1);
        QCOMPARE(NativeName(unreadable.first().name), QByteArray("\xEF\xBB\xBF\xFF.jpg"));
        QCOMPARE(unreadable.first().reason, QString());
    }

    // A rename run that stopped half-way leaves its journal; the next choice
    // of the folder finds each photo again by the name the journal holds.
    void aStoppedConversionIsCompletedByTheNamesItHolds() {
        RawNamesDir root;
        const QString folder = root.path() + u'/';
        const QList<QByteArray> photos = WritePhotos(folder, false);
        QCOMPARE(photos.size(), Names.size());
        // The mark-led name goes last, where the journal must carry it whole.
        QStringList listed = ListFiles(folder, PhotoPatterns);
        std::stable_partition(listed.begin(), listed.end(),
                              [](const QString& name) { return !name.startsWith(QChar(0xFEFF)); });
        RenamePlan plan;
        for (int k = 1; k <= listed.size(); ++k)
            plan.first.append({listed[k - 1], PhotoFileName(qint16(k))});
        // The last new name is held, so the run stops before its rename.
        WriteBytes(folder + PhotoFileName(qint16(listed.size())), "held");
        QVERIFY(RunJournaledRenames(folder, plan, [](const RenameStep&) {}).has_value());
        QFile::remove(folder + PhotoFileName(qint16(listed.size())));
        QCOMPARE(NativeName(listed.last()).left(3), QByteArray("\xEF\xBB\xBF"));
        PlatformRecorder recorder;

        ResetToFreshStart();
        FolderChange(Album, folder);

        QCOMPARE(recorder.messages.size(), 1);
        QVERIFY2(recorder.messages[0].text.contains(QStringLiteral("завершила переименования")),
                 qPrintable(recorder.messages[0].text));
        QCOMPARE(ListFiles(folder, PhotoPatterns).size(), photos.size());
        for (int k = 1; k <= listed.size(); ++k)
            QCOMPARE(ReadBytes(folder + PhotoFileName(qint16(k))),
                     photos[Names.indexOf(NativeName(listed[k - 1]))]);
    }
};

QTEST_GUILESS_MAIN(TestUnusualNames)
#include "test_unusual_names.moc"
