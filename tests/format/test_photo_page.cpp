// The photo page as the album format writes it, byte for byte against pages
// kept in tests/fixtures/pages.
#include "fixtures.h"
#include "format/album_pages.h"
#include "page_fixtures.h"
#include "state/album_state.h"

#include <QTest>

// Each data row is one run of writesThePage: the row's values go into the shared Album after a
// reset, PhotoPage renders photo k, and the resulting lines are compared with the kept page the
// row names.
class TestPhotoPage : public QObject {
    Q_OBJECT
private slots:
    // Values are matched to columns by their position in the << chain, and QFETCH looks a column
    // up by name and exact type. A new column therefore has to go in here, in each row and in
    // writesThePage together.
    void writesThePage_data() {
        QTest::addColumn<int>("photoCount");
        QTest::addColumn<int>("k");
        QTest::addColumn<bool>("noThumbnails");
        QTest::addColumn<QList<int>>("colour");
        QTest::addColumn<QString>("albumTitle");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("page");

        // Colours are listed as red, green, blue. writesThePage reads indexes 0 to 2, so a row
        // needs three values.
        const QList<int> white = {255, 255, 255};
        QTest::newRow("first of three, no thumbnails")
            << 3 << 1 << true << white << QStringLiteral("Лето на даче") << QStringLiteral("Закат")
            << QStringLiteral("Над рекой")
            << QStringLiteral("photo-page-first-of-three-no-thumbnails.htm");
        // Photo 2 of 3 has a neighbour on both sides, and three different channel values would
        // show channels that had been swapped.
        QTest::newRow("middle of three, thumbnails, colour")
            << 3 << 2 << false << QList<int>{0, 128, 255} << QStringLiteral("Лето")
            << QStringLiteral("Мост") << QStringLiteral("Вечер")
            << QStringLiteral("photo-page-middle-of-three-thumbnails-colour.htm");
        // The channels lie around the step from one hexadecimal digit to two: 15 is F, 16 is 10.
        QTest::newRow("last of three")
            << 3 << 3 << true << QList<int>{15, 16, 1} << QStringLiteral("Лето")
            << QStringLiteral("Лес") << QStringLiteral("Тишина")
            << QStringLiteral("photo-page-last-of-three.htm");
        // The neighbours of photo 10 are 9 and 11, so one page mixes numbers of one and two
        // digits.
        QTest::newRow("photo 10 of 12")
            << 12 << 10 << false << white << QStringLiteral("Лето") << QStringLiteral("Поле")
            << QStringLiteral("Рожь") << QStringLiteral("photo-page-10-of-12.htm");
        QTest::newRow("last of forty")
            << 40 << 40 << true << white << QStringLiteral("Лето") << QStringLiteral("Конец")
            << QStringLiteral("Всё") << QStringLiteral("photo-page-last-of-forty.htm");
        // All three texts are null strings here, and a complete page is still expected.
        QTest::newRow("empty texts") << 3 << 2 << true << white << QString() << QString()
                                     << QString() << QStringLiteral("photo-page-empty-texts.htm");
        // The picture's alt holds a typed quote as &quot;, where it would end the
        // value early; everywhere else the texts stand as typed.
        QTest::newRow("quote in the alt, markup kept as typed")
            << 2 << 1 << false << white << QStringLiteral("<b>Дача & сад</b> %1")
            << QStringLiteral(R"(Дом "У реки" %1)") << QStringLiteral("<i>a</i> %2")
            << QStringLiteral("photo-page-quote-in-the-alt-markup-kept-as-typed.htm");
        // One line break stands inside the comment and one at its end, so the kept page also fixes
        // what a trailing break turns into.
        QTest::newRow("comment of several lines")
            << 2 << 2 << true << white << QStringLiteral("Лето") << QStringLiteral("Утро")
            << QStringLiteral("Туман\r\nнад рекой\r\n")
            << QStringLiteral("photo-page-comment-of-several-lines.htm");
        // With k and the count both 1, the photo is first and last at once.
        QTest::newRow("album of one photo: home alone")
            << 1 << 1 << true << white << QStringLiteral("Лето") << QStringLiteral("Одна")
            << QStringLiteral("Только")
            << QStringLiteral("photo-page-album-of-one-photo-home-alone.htm");
    }
    void writesThePage() {
        QFETCH(int, photoCount);
        QFETCH(int, k);
        QFETCH(bool, noThumbnails);
        QFETCH(QList<int>, colour);
        QFETCH(QString, albumTitle);
        QFETCH(QString, title);
        QFETCH(QString, comment);
        QFETCH(QString, page);

        // Album outlives a row, so without the reset the texts and flags of the row before could
        // leak into this page.
        ResetToFreshStart();
        Album.PhotoCount = static_cast<qint16>(photoCount);
        Album.NoThumbnails = noThumbnails;
        Album.BackRed = colour[0];
        Album.BackGreen = colour[1];
        Album.BackBlue = colour[2];
        Album.AlbumTitle = albumTitle;
        // Photos are numbered from 1, so k is used as the index without a shift. Only photo k gets
        // texts; the other photos keep what the reset left.
        Album.PhotoTitles[k] = title;
        Album.PhotoComments[k] = comment;

        // Both sides are lists of lines, so a mismatch is reported by the index of the first line
        // that differs.
        QCOMPARE(ModelFileLines(PhotoPage(Album, static_cast<qint16>(k)), Album),
                 PageLines(KeptPage(page)));
    }
};

QTEST_GUILESS_MAIN(TestPhotoPage)
#include "test_photo_page.moc"
