// The start page as the album format writes it, byte for byte against pages
// kept in tests/fixtures/pages.
#include "fixtures.h"
#include "format/album_pages.h"
#include "page_fixtures.h"
#include "state/album_state.h"

#include <QTest>

// StartPage is checked as a whole page and StartPageEntry as a single photo's fragment. Both tests
// reset the shared Album, fill in what their row gives and compare lines with a kept file.
class TestStartPage : public QObject {
    Q_OBJECT
private slots:
    void writesTheWholePage_data() {
        QTest::addColumn<int>("photoCount");
        QTest::addColumn<bool>("noThumbnails");
        QTest::addColumn<QList<int>>("colour");
        QTest::addColumn<QString>("albumTitle");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("page");

        // An empty title list goes with the count of 0, so the title loop in writesTheWholePage
        // does not run at all.
        QTest::newRow("no photos") << 0 << true << QList<int>{255, 255, 255}
                                   << QStringLiteral("Лето") << DefaultAlbumDescription
                                   << QStringList() << QStringLiteral("start-page-no-photos.htm");
        // A later QString::arg call would take the %1 in the title for a placeholder, so this row
        // shows whether typed text survives the filling in of the page.
        QTest::newRow("three with thumbnails, markup in the title, description of several lines")
            << 3 << false << QList<int>{0, 128, 255} << QStringLiteral("<b>Лето</b> %1")
            << QStringLiteral("Дача.\r\nРека.\r\n")
            << QStringList{QStringLiteral("Дом"), QStringLiteral("Сад"), QStringLiteral("Лес")}
            << QStringLiteral("start-page-three-with-thumbnails-markup-in-the-title-description-"
                              "of-several-lines.htm");
        // Album title and description are both null strings here, while the one photo does have a
        // title.
        QTest::newRow("one photo without thumbnails, empty description")
            << 1 << true << QList<int>{10, 11, 12} << QString() << QString()
            << QStringList{QStringLiteral("Один")}
            << QStringLiteral("start-page-one-photo-without-thumbnails-empty-description.htm");
    }
    void writesTheWholePage() {
        QFETCH(int, photoCount);
        QFETCH(bool, noThumbnails);
        QFETCH(QList<int>, colour);
        QFETCH(QString, albumTitle);
        QFETCH(QString, description);
        QFETCH(QStringList, titles);
        QFETCH(QString, page);

        // The reset comes first because it would wipe values set before it; fields the row does
        // not give keep their fresh state.
        ResetToFreshStart();
        Album.PhotoCount = static_cast<qint16>(photoCount);
        Album.NoThumbnails = noThumbnails;
        Album.BackRed = colour[0];
        Album.BackGreen = colour[1];
        Album.BackBlue = colour[2];
        Album.AlbumTitle = albumTitle;
        Album.AlbumDescription = description;
        // The list counts from 0 and the album from 1: titles[0], "Дом" in the second row, becomes
        // PhotoTitles[1]. The loop follows the list and not photoCount, so a row should give as
        // many titles as photos.
        for (int k = 1; k <= titles.size(); ++k)
            Album.PhotoTitles[k] = titles[k - 1];

        QCOMPARE(ModelFileLines(StartPage(Album), Album), PageLines(KeptPage(page)));
    }

    // These rows name fragments, not whole pages, so a failure here points at the entry and not at
    // the page around it.
    void writesAnEntry_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<bool>("noThumbnails");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("entry");
        QTest::newRow("photo 7 without thumbnails")
            << 7 << true << QStringLiteral("Мост")
            << QStringLiteral("start-entry-photo-7-without-thumbnails.htm");
        // Photo 40 is also the last one, as writesAnEntry sets the count to 40.
        QTest::newRow("photo 40 with thumbnails")
            << 40 << false << QStringLiteral("Сороковая")
            << QStringLiteral("start-entry-photo-40-with-thumbnails.htm");
        QTest::newRow("a quote in the title: as typed in the caption, &quot; in the alt")
            << 2 << false << QStringLiteral(R"(Дом "У реки")")
            << QStringLiteral("start-entry-a-quote-in-the-title.htm");
        // The title is a null string, so the kept entry shows what is left of a caption without
        // text.
        QTest::newRow("empty title")
            << 1 << true << QString() << QStringLiteral("start-entry-empty-title.htm");
    }
    void writesAnEntry() {
        QFETCH(int, k);
        QFETCH(bool, noThumbnails);
        QFETCH(QString, title);
        QFETCH(QString, entry);
        ResetToFreshStart();
        // The count is fixed and has to be at least the largest k in the rows, which are 1, 2, 7
        // and 40. Raise it when a row asks for a later photo.
        Album.PhotoCount = 40;
        Album.NoThumbnails = noThumbnails;
        Album.PhotoTitles[k] = title;
        // The fragment goes through the same ModelFileLines and PageLines steps as a whole page,
        // so both kinds of kept file follow one format.
        QCOMPARE(ModelFileLines(StartPageEntry(Album, static_cast<qint16>(k)), Album),
                 PageLines(KeptPage(entry)));
    }
};

QTEST_GUILESS_MAIN(TestStartPage)
#include "test_start_page.moc"
