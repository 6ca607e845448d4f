// Photos that cannot be read are told apart from files that are no JPEGs,
// as a user without the right to read them meets them.
#include "collect/source_folder.h"
#include "fixtures.h"
#include "other_user.h"
#include "platform_recorder.h"
#include "state/album_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

const QString ChildArgument = QStringLiteral("--collect-as-child");
const QString Separator = QStringLiteral("\n---\n");

// In the child: "Настроить" on the folder, Yes to a question; prints whether
// the settings screen would open, the photo count and the messages.
int RunCollectChild(const QStringList& arguments) {
    PlatformRecorder recorder;
    recorder.answers = {true};
    ResetToFreshStart();
    FolderChange(Album, arguments.value(2));
    const bool goesOn = CollectImages(Album, QStringLiteral("Лето"));
    recorder.answers.clear();
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 2;
    out.write(QStringLiteral("%1 %2\n").arg(goesOn).arg(Album.PhotoCount).toUtf8());
    out.write(recorder.messageTexts().join(Separator).toUtf8());
    return 0;
}

} // namespace

class TestUnreadablePhotos : public QObject {
    Q_OBJECT
private slots:
    void aPhotoThatCannotBeReadIsToldWithItsReason_data() {
        QTest::addColumn<QStringList>("photos");
        QTest::addColumn<QStringList>("locked");
        QTest::addColumn<QStringList>("empty");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("message");
        const QString cannotRead =
            QStringLiteral("Эти файлы не удаётся прочитать:\nc.jpg: Нет прав доступа.\n"
                           "Проверьте права доступа к ним: нужно право на чтение.");
        QTest::newRow("one locked among photos")
            << QStringList{"a.jpg", "b.jpg"} << QStringList{"c.jpg"} << QStringList{}
            << QStringLiteral("1 2") << cannotRead + QStringLiteral("\n\nПродолжить без них?");
        QTest::newRow("a locked one and an empty one")
            << QStringList{"a.jpg"} << QStringList{"c.jpg"} << QStringList{"d.jpg"}
            << QStringLiteral("1 1")
            << cannotRead + QStringLiteral("\n\nЭти файлы не читаются как фотографии JPEG:\n"
                                           "d.jpg\n\nПродолжить без них?");
        QTest::newRow("the only photo locked")
            << QStringList{} << QStringList{"c.jpg"} << QStringList{} << QStringLiteral("0 1")
            << cannotRead +
                   QStringLiteral(
                       "\n\nДругих фотографий в этой папке нет: альбом сделать не из чего.");
    }
    void aPhotoThatCannotBeReadIsToldWithItsReason() {
        QFETCH(QStringList, photos);
        QFETCH(QStringList, locked);
        QFETCH(QStringList, empty);
        QFETCH(QString, result);
        QFETCH(QString, message);
        QTemporaryDir dir;
        OpenToEveryone(dir.path());
        const QString folder = dir.path() + u'/';
        for (const QString& name : photos + locked)
            WriteJpeg(folder + name);
        for (const QString& name : empty)
            WriteBytes(folder + name, QByteArray());
        for (const QString& name : locked)
            QVERIFY(::chmod(QFile::encodeName(folder + name).constData(), 0) == 0);

        QByteArray output;
        QCOMPARE(RunAsOtherUser(QCoreApplication::applicationFilePath(), {ChildArgument, folder},
                                &output),
                 0);

        const QString text = QString::fromUtf8(output);
        QCOMPARE(text.section(u'\n', 0, 0), result);
        QCOMPARE(text.section(u'\n', 1).split(Separator), QStringList{message});
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (app.arguments().value(1) == ChildArgument)
        return RunCollectChild(app.arguments());
    TestUnreadablePhotos test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_unreadable_photos.moc"
