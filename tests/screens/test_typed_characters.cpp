// Texts typed into the boxes, or taken from file names, reach the album as
// they were: a no-break space stays one, and every kind of line end becomes
// CR LF.
#include "screen_fixture.h"

#include "fixtures.h"
#include "platform_recorder.h"
#include "screens/form_g.h"
#include "screens/form_p.h"
#include "screens/wizard_flow.h"
#include "state/album_state.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QChar NoBreak(0x00A0);

// Types the text a key at a time, as a keyboard with these letters would;
// Type() takes only ASCII.
void Type(QWidget* box, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class TestTypedCharacters : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    std::unique_ptr<PlatformRecorder> recorder;

    // Photos of the given names in the source folder.
    void collect(const QStringList& names) {
        const QString folder = root.path() + "/";
        Album.SourceFolder = folder;
        Album.NoThumbnails = true;
        Album.PhotoCount = qint16(names.size());
        for (int k = 1; k <= names.size(); ++k) {
            Album.ImagePaths[k] = folder + names[k - 1];
            WriteJpeg(Album.ImagePaths[k], k);
            Album.PhotoTitles[k] = QString("Название %1").arg(k);
        }
    }

    FormP* openPreparation() {
        GoOnToPreparation();
        return PreparationScreenIfOpen();
    }

private slots:
    void init() {
        QVERIFY(root.isValid());
        recorder = std::make_unique<PlatformRecorder>();
        ResetToFreshStart(root.path());
    }

    void cleanup() {
        CloseAllScreens();
        recorder.reset();
    }

    void typedIntoThePreparationBoxes() {
        collect({"a.jpg", "b.jpg"});
        FormP* screen = openPreparation();
        QVERIFY(screen);
        QLineEdit* title = Find<QLineEdit>(screen, "Text1");
        QPlainTextEdit* comment = Find<QPlainTextEdit>(screen, "Text2");
        title->clear();
        Type(title, QString("10") + NoBreak + "км");
        comment->clear();
        Type(comment, QString("до") + NoBreak + "моря");
        QTest::keyClick(comment, Qt::Key_Return);
        Type(comment, "ещё");
        QTest::keyClick(comment, Qt::Key_Return, Qt::ShiftModifier);
        Type(comment, "час");
        QCOMPARE(Album.PhotoTitles[1], QString("10") + NoBreak + "км");
        QCOMPARE(Album.PhotoComments[1], QString("до") + NoBreak + "моря\r\nещё\r\nчас");
    }

    // Showing a photo's texts stores them back: they must come back whole.
    void takenFromFileNames() {
        const QString name = QString("Мост") + NoBreak + "1#Река" + NoBreak + "Нева.jpg";
        collect({name, "b.jpg"});
        Album.UseFileNames = true;
        FormP* screen = openPreparation();
        QVERIFY(screen);
        QCOMPARE(Find<QLineEdit>(screen, "Text1")->text(), QString("Мост") + NoBreak + "1");
        QCOMPARE(Album.PhotoTitles[1], QString("Мост") + NoBreak + "1");
        QCOMPARE(Album.PhotoComments[1], QString("Река") + NoBreak + "Нева");
    }

    void typedIntoTheDescription() {
        collect({"a.jpg", "b.jpg"});
        Album.AlbumTitle = "Лето";
        Album.AlbumDescription = QString("было") + NoBreak + "так\r\n";
        QVERIFY(openPreparation());
        ShowGenerationScreen();
        FormG* screen = GenerationScreenIfOpen();
        QVERIFY(screen);
        QCOMPARE(Album.AlbumDescription, QString("было") + NoBreak + "так\r\n");
        QPlainTextEdit* description = Find<QPlainTextEdit>(screen, "Text1");
        description->moveCursor(QTextCursor::End);
        Type(description, QString("и") + NoBreak + "есть");
        QCOMPARE(Album.AlbumDescription, QString("было") + NoBreak + "так\r\nи" + NoBreak + "есть");
    }
};

QTEST_MAIN(TestTypedCharacters)
#include "test_typed_characters.moc"
