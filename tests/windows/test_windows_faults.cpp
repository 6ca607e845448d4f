// What only Windows does to files: another program holding a photo open, a
// read-only mark, names Windows forbids, long paths, letter case that names
// one file, a drive that goes away. Each ends with a clear Russian reason and
// no photo lost.
#include "collect/source_folder.h"
#include "fixtures.h"
#include "generate/build_album.h"
#include "platform/desktop/pause.h"
#include "platform/disk/file_items.h"
#include "platform/disk/file_ops.h"
#include "platform/disk/folder_listing.h"
#include "platform/disk/folder_paths.h"
#include "platform_recorder.h"
#include "source_fixture.h"
#include "state/album_state.h"

#include <QDir>
#include <QTest>

#include <windows.h>

namespace {

const QString SharingReason =
    QStringLiteral("Файл открыт в другой программе. Закройте его там и попробуйте снова.");

std::wstring Wide(const QString& path) {
    const QString native = QDir::toNativeSeparators(path);
    return std::wstring(reinterpret_cast<const wchar_t*>(native.utf16()), size_t(native.size()));
}

// Another program's handle on a file, shared with nobody, as an editor that
// locks what it opened holds it.
class HeldFile {
public:
    explicit HeldFile(const QString& path)
        : handle_(CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr)) {}
    ~HeldFile() { Release(); }
    bool IsHeld() const { return handle_ != INVALID_HANDLE_VALUE; }
    void Release() {
        if (IsHeld())
            CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE));
    }

private:
    HANDLE handle_;
};

void MarkReadOnly(const QString& path, bool readOnly) {
    QVERIFY(SetFileAttributesW(Wide(path).c_str(),
                               readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL));
}

// The bytes of every photo of the fixture, in album order.
QList<QByteArray> PhotoBytes(int count) {
    QList<QByteArray> photos;
    for (int k = 1; k <= count; ++k)
        photos.append(ReadBytes(Album.ImagePaths[k]));
    return photos;
}

// Every photo's bytes are still in the folder, under some name.
void VerifyNothingLost(const QString& folder, const QList<QByteArray>& photos) {
    const QList<QByteArray> held = Snapshot(folder).values();
    for (const QByteArray& photo : photos)
        QVERIFY(held.contains(photo));
}

} // namespace

class TestWindowsFaults : public QObject {
    Q_OBJECT
private slots:
    // A photo another program holds without sharing stops the build with
    // that reason, and every photo stays.
    void aPhotoHeldByAnotherProgram_data() {
        QTest::addColumn<bool>("keep");
        QTest::newRow("copied into a new folder") << true;
        QTest::newRow("renamed in place") << false;
    }
    void aPhotoHeldByAnotherProgram() {
        QFETCH(bool, keep);
        PlatformRecorder recorder;
        SourceFixture fixture({"a.jpg", "b.jpg"}, false, keep);
        const QList<QByteArray> photos = PhotoBytes(2);
        HeldFile held(Album.ImagePaths[2]);
        QVERIFY(held.IsHeld());

        const BuildOutcome outcome = BuildAlbum(Album);

        QCOMPARE(FailureOf(outcome).reason, SharingReason);
        held.Release();
        VerifyNothingLost(fixture.source, photos);
        QCOMPARE(ReadBytes(fixture.source + "b.jpg"), photos[1]);
    }

    // A read-only page of the user's is not replaced, and the reason says
    // why; renaming a photo is no writing, so a read-only photo goes into an
    // album in place.
    void aReadOnlyFileIsNotReplaced() {
        QTemporaryDir root;
        const QString path = root.filePath("start.htm");
        WriteBytes(path, "the user's own page");
        MarkReadOnly(path, true);
        const FileResult failure =
            WriteFileDurably(path, "a new page", QStringLiteral("Не удалось записать страницу"));
        const QByteArray left = ReadBytes(path);
        MarkReadOnly(path, false);
        if (!failure && left == "a new page")
            QSKIP("The system lets this user replace a read-only file (Wine run by root).");
        QVERIFY(failure);
        QVERIFY(!failure->reason.isEmpty());
        QCOMPARE(left, QByteArray("the user's own page"));
        QCOMPARE(ListFiles(root.path() + u'/', {"*"}), QStringList({"start.htm"}));
    }
    void aReadOnlyPhotoIsRenamedInPlace() {
        PlatformRecorder recorder;
        SourceFixture fixture({"a.jpg", "b.jpg"}, false, false);
        const QList<QByteArray> photos = PhotoBytes(2);
        MarkReadOnly(Album.ImagePaths[1], true);

        QCOMPARE(ProblemText(BuildAlbum(Album)), QString());

        QCOMPARE(ReadBytes(Album.AlbumFolder + "n1.jpg"), photos[0]);
        QCOMPARE(ReadBytes(Album.AlbumFolder + "n2.jpg"), photos[1]);
        MarkReadOnly(Album.AlbumFolder + "n1.jpg", false);
    }

    // Names with characters Windows forbids, made on another system (the
    // test's setup makes them on the Linux side of Wine): those the system's
    // calls refuse are named as photos that do not read and left out on Yes,
    // and every file stays as it is.
    void namesWindowsForbidsAreLeftAsTheyAre() {
        const QString folder = qEnvironmentVariable("KADRIX_FORBIDDEN_NAMES");
        QVERIFY2(!folder.isEmpty(), "the setup gives the folder in KADRIX_FORBIDDEN_NAMES");
        const QStringList odd = {"a:b.jpg", "star*.jpg", "what?.jpg"};
        const QMap<QString, QByteArray> before = Snapshot(folder);
        PlatformRecorder recorder;
        recorder.answers = {true};
        ResetToFreshStart();
        FolderChange(Album, folder);
        QVERIFY(CollectImages(Album, QStringLiteral("Лето")));
        QCOMPARE(recorder.messages.size(), 1);
        // A name the system's calls refuse is named as a photo that does not
        // read; one they take (Wine takes ':') is a photo like any other.
        int named = 0;
        for (const QString& name : odd)
            named += recorder.messages.first().text.contains(name) ? 1 : 0;
        QVERIFY(named >= 2);
        QCOMPARE(Album.PhotoCount, qint16(1 + odd.size() - named));

        QCOMPARE(Snapshot(folder), before);
    }

    // A folder deeper than the 260 characters of old Windows programs is
    // made into an album like any other.
    void aLongPathIsBuiltLikeAnyOther_data() {
        QTest::addColumn<bool>("keep");
        QTest::newRow("copied into a new folder") << true;
        QTest::newRow("renamed in place") << false;
    }
    void aLongPathIsBuiltLikeAnyOther() {
        QFETCH(bool, keep);
        QTemporaryDir root;
        QString base = root.path() + u'/';
        while (base.size() < 300) {
            base += QStringLiteral("Очень длинное название папки с фотографиями/");
            QVERIFY(!CreateFolder(base));
        }
        PlatformRecorder recorder;
        SourceFixture fixture({"a.jpg", "b.jpg"}, true, keep, base);
        QVERIFY(fixture.source.size() > MAX_PATH);
        const QList<QByteArray> photos = PhotoBytes(2);

        QCOMPARE(ProblemText(BuildAlbum(Album)), QString());

        const QString album = Album.AlbumFolder;
        QVERIFY(album.size() > MAX_PATH);
        QCOMPARE(KindOf(album + "start.htm"), ItemKind::File);
        QCOMPARE(ReadBytes(album + "n1.jpg"), photos[0]);
        QCOMPARE(ReadBytes(album + "n2.jpg"), photos[1]);
        QVERIFY(ListFiles(album, {"*.htm"}).contains("n2.htm"));
    }

    // On a file system that ignores letter case a new spelling of a name is
    // the file's own; another file's name is never taken.
    void letterCaseNamesOneFile() {
        QTemporaryDir root;
        const QString folder = root.path() + u'/';
        WriteBytes(folder + "Фото.JPG", "photo");
        WriteBytes(folder + "b.jpg", "another photo");

        QVERIFY(!RenameItem(folder + "Фото.JPG", folder + "фото.jpg"));
        // Windows lists the new spelling; Wine keeps the old one.
        const QStringList listed = ListFiles(folder, {"*"});
        QCOMPARE(listed.size(), 2);
        QVERIFY(listed.contains("фото.jpg") || listed.contains("Фото.JPG"));
        QCOMPARE(ReadBytes(folder + "фото.jpg"), QByteArray("photo"));

        const FileResult taken = RenameItem(folder + "фото.jpg", folder + "B.JPG");
        QVERIFY(taken);
        QCOMPARE(taken->reason, QStringLiteral("Такое имя уже занято."));
        QCOMPARE(ReadBytes(folder + "b.jpg"), QByteArray("another photo"));
        QCOMPARE(ReadBytes(folder + "фото.jpg"), QByteArray("photo"));
    }

    // A drive taken away during the build (the test's setup gives K: a folder
    // on the Linux side of Wine, which goes at the build's first pause): the
    // build stops with a reason, and the photos are all there once it is back.
    void aDriveThatGoesAway() {
        const QString target = qEnvironmentVariable("KADRIX_GOING_DRIVE");
        QVERIFY2(!target.isEmpty(), "the setup gives K:'s folder in KADRIX_GOING_DRIVE");
        const QString gone = WithoutFinalSlash(target) + QStringLiteral("-gone");
        PlatformRecorder recorder;
        SourceFixture fixture({"a.jpg", "b.jpg"}, false, true, QStringLiteral("K:/"));
        const QString real = target + fixture.source.mid(3);
        const QList<QByteArray> photos = PhotoBytes(2);
        bool removed = false;
        SetPauseFunction([&](int) {
            if (!removed)
                removed = !RenameItem(target, gone);
        });

        const BuildOutcome outcome = BuildAlbum(Album);

        QVERIFY(removed);
        QVERIFY(!RenameItem(gone, target));
        const QStringList reasons = {QStringLiteral("Диск недоступен: его отключили или вынули."),
                                     QStringLiteral("Файл или папка не найдены.")};
        QVERIFY2(reasons.contains(FailureOf(outcome).reason), qPrintable(ProblemText(outcome)));
        VerifyNothingLost(real, photos);
    }
};

QTEST_MAIN(TestWindowsFaults)
#include "test_windows_faults.moc"
