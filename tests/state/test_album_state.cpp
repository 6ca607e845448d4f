/*
 * Checks the shared Album after a full reset, after the selection defaults laid over existing
 * values, and after the fresh start from the fixtures, which runs both. Album is one global that
 * outlives a test, so a test puts it into a known state before it looks at anything. A reset
 * leaves ordinal slot 1 empty, so the words that the ordinal tests read come from the selection
 * defaults.
 */
#include "fixtures.h"
#include "state/album_state.h"

#include <QSet>
#include <QTest>

class TestAlbumState : public QObject {
    Q_OBJECT
private slots:
    void startValuesAreEmpty() {
        // Filled first, so that a reset that clears nothing fails at the checks below.
        Album.AlbumTitle = QStringLiteral("x");
        Album.ImagePaths[3] = QStringLiteral("y");
        Album.BackRed = 7;
        ResetAlbumState();
        QVERIFY(Album.AlbumTitle.isEmpty());
        QVERIFY(Album.ImagePaths[3].isEmpty());
        QCOMPARE(Album.PhotoCount, qint16(0));
        QCOMPARE(Album.BackRed, 0);
        QVERIFY(!Album.KeepSourceFolder);
        QVERIFY(Album.OrdinalNames[1].isEmpty());
    }

    void selectionDefaultsTouchOnlyTheirFields() {
        ResetAlbumState();
        // The values differ from those of a reset, so a field that is kept can be told from one
        // that is rewritten. PhotoCount 9 and BackGreen 3 are there to be overwritten, with 0 and
        // 255.
        Album.AlbumTitle = QStringLiteral("Лето");
        Album.ThumbCount = 5;
        Album.PhotoCount = 9;
        Album.ImagePaths[1] = QStringLiteral("/p/a.jpg");
        Album.PhotoTitles[1] = QStringLiteral("t");
        Album.UseFileNames = true;
        Album.NoThumbnails = true;
        Album.AlbumFolder = QStringLiteral("/p/Лето/");
        Album.BackGreen = 3;

        // The folder arrives in SourceFolder as given, with no slash added.
        ApplySelectionDefaults(Album, QStringLiteral("/home/user"));

        QCOMPARE(Album.SourceFolder, QStringLiteral("/home/user"));
        QCOMPARE(Album.PhotoCount, qint16(0));
        QVERIFY(Album.KeepSourceFolder);
        QCOMPARE(Album.AlbumDescription,
                 QStringLiteral("Этот альбом показывает и рассказывает о ..."));
        QCOMPARE(Album.BackRed, 255);
        QCOMPARE(Album.BackGreen, 255);
        QCOMPARE(Album.BackBlue, 255);
        // Left alone for the next pass through the wizard.
        QCOMPARE(Album.AlbumTitle, QStringLiteral("Лето"));
        QCOMPARE(Album.ThumbCount, qint16(5));
        // The slots keep their old text though PhotoCount is back at 0, so a filled slot alone
        // does not mean a chosen photo.
        QCOMPARE(Album.ImagePaths[1], QStringLiteral("/p/a.jpg"));
        QCOMPARE(Album.PhotoTitles[1], QStringLiteral("t"));
        QVERIFY(Album.UseFileNames);
        QVERIFY(Album.NoThumbnails);
        QCOMPARE(Album.AlbumFolder, QStringLiteral("/p/Лето/"));
    }

    void ordinalWords_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("word");
        QTest::newRow("1") << 1 << QStringLiteral("Первая");
        QTest::newRow("3") << 3 << QStringLiteral("Третья");
        QTest::newRow("4") << 4 << QStringLiteral("Четвертая");
        QTest::newRow("11") << 11 << QStringLiteral("Одинадцатая");
        QTest::newRow("20") << 20 << QStringLiteral("Двадцатая");
        // From here on compounds stand beside round tens: a compound joins its two parts without a
        // blank, while 30 and 40 have words of their own.
        QTest::newRow("21") << 21 << QStringLiteral("Двадцатьпервая");
        QTest::newRow("23") << 23 << QStringLiteral("Двадцатьтретяя");
        QTest::newRow("30") << 30 << QStringLiteral("Тридцатая");
        QTest::newRow("33") << 33 << QStringLiteral("Тридцатьтретяя");
        QTest::newRow("34") << 34 << QStringLiteral("Тридцатьчетвертая");
        QTest::newRow("39") << 39 << QStringLiteral("Тридцатьдевятая");
        QTest::newRow("40") << 40 << QStringLiteral("Сороковая");
    }
    // QtTest runs this once for each row of the _data slot of the same name.
    void ordinalWords() {
        QFETCH(int, k);
        QFETCH(QString, word);
        ResetToFreshStart();
        QCOMPARE(Album.OrdinalNames[k], word);
    }

    void ordinalTableIsWholeAndSlotZeroEmpty() {
        ResetToFreshStart();
        QVERIFY(Album.OrdinalNames[0].isEmpty());
        QSet<QString> distinct;
        // Slots count from 1 and MaxPhotos itself is a valid index, so the table needs MaxPhotos +
        // 1 elements.
        for (int k = 1; k <= MaxPhotos; ++k) {
            QVERIFY(!Album.OrdinalNames[k].isEmpty());
            QVERIFY(!Album.OrdinalNames[k].contains(QLatin1Char(' ')));
            distinct.insert(Album.OrdinalNames[k]);
        }
        // The set drops repeats, so two slots with the same word would make it smaller than
        // MaxPhotos.
        QCOMPARE(distinct.size(), MaxPhotos);
    }
};

QTEST_GUILESS_MAIN(TestAlbumState)
#include "test_album_state.moc"
