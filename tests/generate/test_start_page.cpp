/*
 * Checks the album's start page, both as a whole and one photo entry at a time. A page is made by
 * three functions called in order: the header, one entry for each photo, then the closing. They
 * get at most a photo number, so titles, colour, description and the thumbnail setting must be in
 * the shared Album beforehand. The expected lines are put together in the same three parts.
 */
#include "expected_pages.h"
#include "fixtures.h"
#include "generate/start_page.h"
#include "page_capture.h"
#include "state/album_state.h"

#include <QTest>

class TestStartPage : public QObject {
    Q_OBJECT
private slots:
    // The titles column must hold as many titles as photoCount says, since the test fills in only
    // the titles given and the page gets an entry for each photo counted.
    void writesTheWholePage_data() {
        QTest::addColumn<int>("photoCount");
        QTest::addColumn<bool>("noThumbnails");
        QTest::addColumn<QList<int>>("colour");
        QTest::addColumn<QString>("albumTitle");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("lines");

        // With no photos the closing follows the header directly. The expected description is
        // spelled out instead of reusing DefaultAlbumDescription, so a change in that constant's
        // wording shows up here.
        QTest::newRow("no photos")
            << 0 << true << QList<int>{255, 255, 255} << QStringLiteral("Лето")
            << DefaultAlbumDescription << QStringList()
            << StartPageHeader(QStringLiteral("Лето"), QStringLiteral("#FFFFFF"),
                               QStringLiteral("Этот альбом показывает и рассказывает о ...")) +
                   QStringList{StartPageClosing};
        // With thumbnails each entry shows the small picture, such as n1-m.jpg, and links to the
        // photo's page, n1.htm. This is the one row with line breaks in a text, and its expected
        // list goes through FileLines before it is compared. The %1 in the title must come out as
        // typed.
        QTest::newRow("three with thumbnails, markup in the title, description of several lines")
            << 3 << false << QList<int>{0, 128, 255} << QStringLiteral("<b>Лето</b> %1")
            << QStringLiteral("Дача.\r\nРека.\r\n")
            << QStringList{QStringLiteral("Дом"), QStringLiteral("Сад"), QStringLiteral("Лес")}
            << FileLines(
                   StartPageHeader(QStringLiteral("<b>Лето</b> %1"), QStringLiteral("#0080FF"),
                                   QStringLiteral("Дача.\r\nРека.\r\n")) +
                   StartPageEntry(
                       QStringLiteral("<br>Дом<br>"),
                       QStringLiteral(
                           R"(<a href=n1.htm><img src=n1-m.jpg  alt="Дом" width="150" height="105"></a></td></tr>)")) +
                   StartPageEntry(
                       QStringLiteral("<br>Сад<br>"),
                       QStringLiteral(
                           R"(<a href=n2.htm><img src=n2-m.jpg  alt="Сад" width="150" height="105"></a></td></tr>)")) +
                   StartPageEntry(
                       QStringLiteral("<br>Лес<br>"),
                       QStringLiteral(
                           R"(<a href=n3.htm><img src=n3-m.jpg  alt="Лес" width="150" height="105"></a></td></tr>)")) +
                   QStringList{StartPageClosing});
        // Without thumbnails the entry shows the photo itself, n1.jpg, at the same 150 by 105. The
        // colour 10, 11, 12 needs its leading zeros to give #0A0B0C.
        QTest::newRow("one photo without thumbnails, empty description")
            << 1 << true << QList<int>{10, 11, 12} << QString() << QString()
            << QStringList{QStringLiteral("Один")}
            << StartPageHeader(QString(), QStringLiteral("#0A0B0C"), QString()) +
                   StartPageEntry(
                       QStringLiteral("<br>Один<br>"),
                       QStringLiteral(
                           R"(<a href=n1.htm><img src=n1.jpg  alt="Один" width="150" height="105"></a></td></tr>)")) +
                   QStringList{StartPageClosing};
    }
    void writesTheWholePage() {
        QFETCH(int, photoCount);
        QFETCH(bool, noThumbnails);
        QFETCH(QList<int>, colour);
        QFETCH(QString, albumTitle);
        QFETCH(QString, description);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, lines);

        // Clears what the previous row left in Album, such as titles of photos that this row does
        // not have.
        ResetToFreshStart();
        Album.PhotoCount = static_cast<qint16>(photoCount);
        Album.NoThumbnails = noThumbnails;
        Album.BackRed = colour[0];
        Album.BackGreen = colour[1];
        Album.BackBlue = colour[2];
        Album.AlbumTitle = albumTitle;
        Album.AlbumDescription = description;
        // Album numbers photos from 1 while the list starts at 0, hence the shift by one:
        // titles[0] belongs to photo 1.
        for (int k = 1; k <= titles.size(); ++k)
            Album.PhotoTitles[k] = titles[k - 1];

        // The lambda captures nothing because Album is global. With a count of 0 the loop does not
        // run, which gives the page of the first row.
        QCOMPARE(WrittenPageLines([] {
                     WriteStartPageHeader();
                     for (qint16 k = 1; k <= Album.PhotoCount; ++k)
                         WriteStartPageEntry(k);
                     WriteStartPageClosing();
                 }),
                 lines);
    }

    // Entries are written here without header or closing, so a row can take any photo number
    // without listing the photos before it.
    void writesAnEntry_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<bool>("noThumbnails");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("photo 7 without thumbnails")
            << 7 << true << QStringLiteral("Мост")
            << StartPageEntry(
                   QStringLiteral("<br>Мост<br>"),
                   QStringLiteral(
                       R"(<a href=n7.htm><img src=n7.jpg  alt="Мост" width="150" height="105"></a></td></tr>)"));
        // The number 40 must appear whole in all three places: the link n40.htm, the picture
        // n40-m.jpg and, as the index, the title that is looked up.
        QTest::newRow("photo 40 with thumbnails")
            << 40 << false << QStringLiteral("Сороковая")
            << StartPageEntry(
                   QStringLiteral("<br>Сороковая<br>"),
                   QStringLiteral(
                       R"(<a href=n40.htm><img src=n40-m.jpg  alt="Сороковая" width="150" height="105"></a></td></tr>)"));
        // The title is used twice, as the visible text and as the picture's alt text, and its
        // quotes stay unchanged in both.
        QTest::newRow("a quote in the title is kept")
            << 2 << false << QStringLiteral(R"(Дом "У реки")")
            << StartPageEntry(
                   QStringLiteral(R"(<br>Дом "У реки"<br>)"),
                   QStringLiteral(
                       R"(<a href=n2.htm><img src=n2-m.jpg  alt="Дом "У реки"" width="150" height="105"></a></td></tr>)"));
        // An empty title still leaves both <br> tags and an empty alt, so the entry keeps its
        // number of lines.
        QTest::newRow("empty title")
            << 1 << true << QString()
            << StartPageEntry(
                   QStringLiteral("<br><br>"),
                   QStringLiteral(
                       R"(<a href=n1.htm><img src=n1.jpg  alt="" width="150" height="105"></a></td></tr>)"));
    }
    void writesAnEntry() {
        QFETCH(int, k);
        QFETCH(bool, noThumbnails);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        ResetToFreshStart();
        // The count covers the largest k in the rows, so each entry written belongs to the album.
        // Only the title of photo k is set, since the entry shows no other.
        Album.PhotoCount = 40;
        Album.NoThumbnails = noThumbnails;
        Album.PhotoTitles[k] = title;
        QCOMPARE(WrittenPageLines([k] { WriteStartPageEntry(static_cast<qint16>(k)); }), lines);
    }
};

QTEST_GUILESS_MAIN(TestStartPage)
#include "test_start_page.moc"
