/*
 * Checks the page of a single photo line by line, over the photo's place in the album, the
 * thumbnail setting, the background colour and unusual texts. Each row holds an album state and
 * the full list of lines expected from it. The test copies that state into the shared Album, then
 * captures what WritePhotoPage writes. The function gets only the photo's number, so the rest must
 * be in Album before the call.
 */
#include "expected_pages.h"
#include "fixtures.h"
#include "generate/photo_page.h"
#include "page_capture.h"
#include "state/album_state.h"

#include <QTest>

class TestPhotoPage : public QObject {
    Q_OBJECT
private slots:
    // Photos are numbered from 1, and k must lie between 1 and photoCount. The arguments of
    // PhotoPageLines are, in order, the photo's number in words, the colour, the album title, the
    // photo title, the comment, the image tag and the navigation lines.
    void writesThePage_data() {
        QTest::addColumn<int>("photoCount");
        QTest::addColumn<int>("k");
        QTest::addColumn<bool>("noThumbnails");
        QTest::addColumn<QList<int>>("colour");
        QTest::addColumn<QString>("albumTitle");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QStringList>("lines");

        const QList<int> white = {255, 255, 255};
        // The first photo has no way back, so only home and a link to photo 2 follow. Without
        // thumbnails the image gets the fixed size 600 by 410, and a space follows the tag; that
        // space is part of the comparison.
        QTest::newRow("first of three, no thumbnails")
            << 3 << 1 << true << white << QStringLiteral("Лето на даче") << QStringLiteral("Закат")
            << QStringLiteral("Над рекой")
            << PhotoPageLines(
                   QStringLiteral("Первая"), QStringLiteral("#FFFFFF"),
                   QStringLiteral("Лето на даче</font>"), QStringLiteral("Закат<br></font>"),
                   QStringLiteral("Над рекой<br>&nbsp;</h4>"),
                   QStringLiteral(R"(<img src=n1.jpg height="410" width="600" alt="Закат"> )"),
                   {HomeLine, ForwardLine(2)});
        // A middle photo has both neighbours: k is 2, so back leads to 1 and forward to 3. With
        // thumbnails the image size is 100% each way and no space follows the tag. The colour 0,
        // 128, 255 becomes #0080FF.
        QTest::newRow("middle of three, thumbnails, colour")
            << 3 << 2 << false << QList<int>{0, 128, 255} << QStringLiteral("Лето")
            << QStringLiteral("Мост") << QStringLiteral("Вечер")
            << PhotoPageLines(
                   QStringLiteral("Вторая"), QStringLiteral("#0080FF"),
                   QStringLiteral("Лето</font>"), QStringLiteral("Мост<br></font>"),
                   QStringLiteral("Вечер<br>&nbsp;</h4>"),
                   QStringLiteral(R"(<img src=n2.jpg height="100%" width="100%" alt="Мост">)"),
                   {HomeLine, BackLine(1), ForwardLine(3)});
        // Here k equals photoCount, so the forward link is dropped.
        QTest::newRow("last of three")
            << 3 << 3 << true << QList<int>{15, 16, 1} << QStringLiteral("Лето")
            << QStringLiteral("Лес") << QStringLiteral("Тишина")
            << PhotoPageLines(
                   QStringLiteral("Третья"), QStringLiteral("#0F1001"),
                   QStringLiteral("Лето</font>"), QStringLiteral("Лес<br></font>"),
                   QStringLiteral("Тишина<br>&nbsp;</h4>"),
                   QStringLiteral(R"(<img src=n3.jpg height="410" width="600" alt="Лес"> )"),
                   {HomeLine, BackLine(2)});
        // Two-digit numbers are written without padding, as in n10.jpg, and the neighbours 9 and
        // 11 differ in length, so a mistake in building names from numbers would show.
        QTest::newRow("photo 10 of 12")
            << 12 << 10 << false << white << QStringLiteral("Лето") << QStringLiteral("Поле")
            << QStringLiteral("Рожь")
            << PhotoPageLines(
                   QStringLiteral("Десятая"), QStringLiteral("#FFFFFF"),
                   QStringLiteral("Лето</font>"), QStringLiteral("Поле<br></font>"),
                   QStringLiteral("Рожь<br>&nbsp;</h4>"),
                   QStringLiteral(R"(<img src=n10.jpg height="100%" width="100%" alt="Поле">)"),
                   {HomeLine, BackLine(9), ForwardLine(11)});
        // The number in words must reach forty, and the link back must lead to 39.
        QTest::newRow("last of forty")
            << 40 << 40 << true << white << QStringLiteral("Лето") << QStringLiteral("Конец")
            << QStringLiteral("Всё")
            << PhotoPageLines(
                   QStringLiteral("Сороковая"), QStringLiteral("#FFFFFF"),
                   QStringLiteral("Лето</font>"), QStringLiteral("Конец<br></font>"),
                   QStringLiteral("Всё<br>&nbsp;</h4>"),
                   QStringLiteral(R"(<img src=n40.jpg height="410" width="600" alt="Конец"> )"),
                   {HomeLine, BackLine(39)});
        // Empty texts leave the markup around them in place: the title still ends in <br></font>,
        // and alt is written with nothing between its quotes.
        QTest::newRow("empty texts")
            << 3 << 2 << true << white << QString() << QString() << QString()
            << PhotoPageLines(
                   QStringLiteral("Вторая"), QStringLiteral("#FFFFFF"), QStringLiteral("</font>"),
                   QStringLiteral("<br></font>"), QStringLiteral("<br>&nbsp;</h4>"),
                   QStringLiteral(R"(<img src=n2.jpg height="410" width="600" alt=""> )"),
                   {HomeLine, BackLine(1), ForwardLine(3)});
        // Texts go into the page without escaping. The typed %1 and %2 must survive too: filling a
        // template with chained QString::arg calls could take them for places to fill and swap in
        // a later value.
        QTest::newRow("quote and markup kept as typed")
            << 2 << 1 << false << white << QStringLiteral("<b>Дача & сад</b> %1")
            << QStringLiteral(R"(Дом "У реки" %1)") << QStringLiteral("<i>a</i> %2")
            << PhotoPageLines(
                   QStringLiteral("Первая"), QStringLiteral("#FFFFFF"),
                   QStringLiteral("<b>Дача & сад</b> %1</font>"),
                   QStringLiteral(R"(Дом "У реки" %1<br></font>)"),
                   QStringLiteral("<i>a</i> %2<br>&nbsp;</h4>"),
                   QStringLiteral(
                       R"(<img src=n1.jpg height="100%" width="100%" alt="Дом "У реки" %1">)"),
                   {HomeLine, ForwardLine(2)});
        // The breaks inside the comment stay as typed and gain no <br> of their own; the closing
        // <br> comes after the last break.
        QTest::newRow("comment of several lines")
            << 2 << 2 << true << white << QStringLiteral("Лето") << QStringLiteral("Утро")
            << QStringLiteral("Туман\r\nнад рекой\r\n")
            << PhotoPageLines(
                   QStringLiteral("Вторая"), QStringLiteral("#FFFFFF"),
                   QStringLiteral("Лето</font>"), QStringLiteral("Утро<br></font>"),
                   QStringLiteral("Туман\r\nнад рекой\r\n<br>&nbsp;</h4>"),
                   QStringLiteral(R"(<img src=n2.jpg height="410" width="600" alt="Утро"> )"),
                   {HomeLine, BackLine(1)});
        // The only photo is both first and last, so both neighbour links drop out.
        QTest::newRow("album of one photo: home alone")
            << 1 << 1 << true << white << QStringLiteral("Лето") << QStringLiteral("Одна")
            << QStringLiteral("Только")
            << PhotoPageLines(
                   QStringLiteral("Первая"), QStringLiteral("#FFFFFF"),
                   QStringLiteral("Лето</font>"), QStringLiteral("Одна<br></font>"),
                   QStringLiteral("Только<br>&nbsp;</h4>"),
                   QStringLiteral(R"(<img src=n1.jpg height="410" width="600" alt="Одна"> )"),
                   {HomeLine});
    }
    void writesThePage() {
        QFETCH(int, photoCount);
        QFETCH(int, k);
        QFETCH(bool, noThumbnails);
        QFETCH(QList<int>, colour);
        QFETCH(QString, albumTitle);
        QFETCH(QString, title);
        QFETCH(QString, comment);
        QFETCH(QStringList, lines);

        // Album is shared by all rows, so it is reset first; otherwise a title or comment set by
        // an earlier row could remain in it.
        ResetToFreshStart();
        Album.PhotoCount = static_cast<qint16>(photoCount);
        Album.NoThumbnails = noThumbnails;
        Album.BackRed = colour[0];
        Album.BackGreen = colour[1];
        Album.BackBlue = colour[2];
        Album.AlbumTitle = albumTitle;
        // The texts are stored under the photo's own number, so photo 1 is at index 1, not 0.
        Album.PhotoTitles[k] = title;
        Album.PhotoComments[k] = comment;

        // WrittenPageLines takes the writing as a function and gives back the lines it produced.
        // The lambda copies k and narrows it to the type the page function is called with.
        QCOMPARE(WrittenPageLines([k] { WritePhotoPage(static_cast<qint16>(k)); }), lines);
    }
};

QTEST_GUILESS_MAIN(TestPhotoPage)
#include "test_photo_page.moc"
