// Pages read back into the album record: every text the screens can hold
// comes back from the bytes the album format writes for it, and a page that
// differs from the format anywhere is not read.
#include "fixtures.h"
#include "format/album_pages.h"
#include "format/page_reader.h"
#include "format/windows1251.h"
#include "page_fixtures.h"
#include "state/album_state.h"
#include "state/ordinal_names.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// The texts of a two-photo album, as typed.
struct AlbumTexts {
    QString albumTitle;
    QString description;
    QString title;
    QString comment;
};

AlbumState TypedAlbum(const AlbumTexts& texts, bool noThumbnails) {
    AlbumState album;
    // Filled here and in Shape alike, so that the written pages and the models they are read
    // against start from the same names.
    FillOrdinalNames(album.OrdinalNames);
    album.PhotoCount = 2;
    album.NoThumbnails = noThumbnails;
    album.AlbumTitle = texts.albumTitle;
    album.AlbumDescription = texts.description;
    // Three different values, so that swapped channels show. On the pages they make #12ABFF, which
    // rows of the refusal test search for; its letters are what the lower-case row changes.
    album.BackRed = 0x12;
    album.BackGreen = 0xAB;
    album.BackBlue = 0xFF;
    album.PhotoTitles[1] = texts.title;
    album.PhotoComments[1] = texts.comment;
    // Photo 2 takes the texts of photo 1 the other way round, so each is tried both as a title and
    // as a comment. A comment with line breaks therefore has to survive as a title too.
    album.PhotoTitles[2] = texts.comment;
    album.PhotoComments[2] = texts.title;
    return album;
}

// What a page reader starts from: the album's shape and nothing else.
AlbumState Shape(const AlbumState& album) {
    // Texts and colours are not copied from the album. A reader that failed to fill them in would
    // be caught by the comparisons in VerifyRoundTrip.
    AlbumState shape;
    FillOrdinalNames(shape.OrdinalNames);
    shape.PhotoCount = album.PhotoCount;
    shape.NoThumbnails = album.NoThumbnails;
    return shape;
}

// Writes one page as the album format does. A page that cannot be turned into bytes becomes an
// empty array, so callers need not handle a missing value.
QByteArray Bytes(const PageModel& model, const AlbumState& album) {
    return PageBytes(LinesOf(model, album)).value_or(QByteArray());
}

// The album's pages: start.htm first, then n1.htm and n2.htm.
QList<QByteArray> Pages(const AlbumState& album) {
    // The place in the list is the page's number: 0 for the start page, k for the page of photo k.
    // ReadAll and the "page" column of the refusal rows count on this.
    return {Bytes(StartPage(album), album), Bytes(PhotoPage(album, 1), album),
            Bytes(PhotoPage(album, 2), album)};
}

// Reads all pages into the shape; false at the first that does not read.
bool ReadAll(const QList<QByteArray>& pages, AlbumState& read) {
    // Each model is built just before its page is read, from the record as the earlier pages left
    // it. The && chain keeps that order and leaves later pages unread after a failure.
    return ReadPage(pages[0], StartPage(read), read) &&
           ReadPage(pages[1], PhotoPage(read, 1), read) &&
           ReadPage(pages[2], PhotoPage(read, 2), read);
}

// A text as it comes back: what the code page cannot hold went out as a
// character reference and comes back as the character.
QString AsReadBack(const QString& text) {
    // A failed conversion in either direction gives an empty text here.
    return FromWindows1251(ToWindows1251(text).value_or(QByteArray())).value_or(QString());
}

// Writes the album's pages, reads them into a bare shape and compares each field. A failed check
// leaves only this function, so callers have to ask QTest::currentTestFailed() before they go on.
void VerifyRoundTrip(const AlbumState& typed) {
    const QList<QByteArray> pages = Pages(typed);
    AlbumState read = Shape(typed);
    QVERIFY2(ReadAll(pages, read), "the album's own pages do not read");
    QCOMPARE(read.AlbumTitle, AsReadBack(typed.AlbumTitle));
    QCOMPARE(read.AlbumDescription, AsReadBack(typed.AlbumDescription));
    QCOMPARE(read.BackRed, typed.BackRed);
    QCOMPARE(read.BackGreen, typed.BackGreen);
    QCOMPARE(read.BackBlue, typed.BackBlue);
    for (qint16 k = 1; k <= 2; ++k) {
        QCOMPARE(read.PhotoTitles[k], AsReadBack(typed.PhotoTitles[k]));
        QCOMPARE(read.PhotoComments[k], AsReadBack(typed.PhotoComments[k]));
    }
    // Writing the read record again has to give the same bytes, even where the text differs from
    // the typed one: a typed &#233; is read as é, and é goes out as &#233; again.
    QCOMPARE(Pages(read), pages);
}

// A random text of the pieces that make reading hard: markup of the pages
// themselves, quotes, line breaks, references, characters outside the code page.
QString RandomText(QRandomGenerator& random, bool oneLine) {
    // The pieces are joined without a separator, so neighbours can form markup that is not in the
    // list, such as <br> followed by </h4>, or & followed by #.
    static const QStringList pieces = {
        QStringLiteral("Лето"),
        QStringLiteral("sea"),
        QStringLiteral(" "),
        QStringLiteral("\""),
        QStringLiteral("&quot;"),
        QStringLiteral("&"),
        QStringLiteral("#"),
        QStringLiteral("&#233;"),
        QStringLiteral("&#1040;"),
        QStringLiteral("é"),
        QStringLiteral("\U0001F600"),
        QStringLiteral("\u200D"),
        QStringLiteral("<b>"),
        QStringLiteral("<br></font>"),
        QStringLiteral("<br>"),
        QStringLiteral("</h4>"),
        QStringLiteral("\"> "),
        QStringLiteral("%1"),
        QStringLiteral("\r\n"),
        QStringLiteral("</H3>"),
        QStringLiteral("Ёё№"),
        QStringLiteral("</title>"),
        QStringLiteral("<br>&nbsp;</h4>"),
        QStringLiteral("'"),
    };
    QString text;
    // The bound is exclusive: 0 to 5 pieces are drawn, so empty texts occur as well.
    const int count = random.bounded(6);
    for (int i = 0; i < count; ++i) {
        const QString& piece = pieces[random.bounded(int(pieces.size()))];
        // A line break drawn for a one-line text is skipped and not replaced: 3 draws with one
        // break among them leave two pieces.
        if (!(oneLine && piece == QStringLiteral("\r\n")))
            text += piece;
    }
    return text;
}

// Whether the start page reads for any shape an album can have: any photo
// count, with thumbnails or without.
bool ReadsForSomeShape(const QByteArray& page) {
    for (qint16 count = 0; count <= MaxPhotos; ++count) {
        for (bool noThumbnails : {true, false}) {
            AlbumState read;
            FillOrdinalNames(read.OrdinalNames);
            read.PhotoCount = count;
            read.NoThumbnails = noThumbnails;
            if (ReadPage(page, StartPage(read), read))
                return true;
        }
    }
    return false;
}

// The bytes of photo k's entry on the start page.
QByteArray EntryBytes(const AlbumState& album, qint16 k) {
    return Bytes(StartPageEntry(album, k), album);
}

} // namespace

class TestPageReader : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() {
        QTest::addColumn<QString>("albumTitle");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("comment");
        // A plain literal streamed into a row is stored as a QString decoded from UTF-8, which is
        // why it fits the QString columns.
        QTest::newRow("cyrillic") << "Лето у моря"
                                  << "Неделя на берегу."
                                  << "Закат"
                                  << "Над рекой";
        QTest::newRow("latin") << "Summer"
                               << "A week by the sea."
                               << "Sunset"
                               << "Boats";
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << "";
        // Blanks at either end, and texts of nothing but blanks, have to come back whole; a reader
        // that trimmed would fail here.
        QTest::newRow("blanks") << " "
                                << "  "
                                << " a "
                                << " ";
        QTest::newRow("outside the code page") << "Café"
                                               << "😀 и \u200D"
                                               << "Straße ő"
                                               << "日本";
        QTest::newRow("markup typed on purpose") << "<b>Лето</b> & сад"
                                                 << "<i>курсив</i><br>"
                                                 << "<u>Мост</u>"
                                                 << "a &nbsp; b";
        // The lines of a page end in CR LF too, so the reader has to tell the breaks of a text
        // from those of the page and keep the one at the very end of a text.
        QTest::newRow("line breaks") << "Лето"
                                     << "Первая строка\r\nвторая\r\n"
                                     << "Утро"
                                     << "Туман\r\n\r\nнад рекой\r\n";
        QTest::newRow("title with #") << "#1 лето"
                                      << "#"
                                      << "Закат#2"
                                      << "#коммент#";
        // Titles also stand inside alt="..." on the start page, where a quote in the text must not
        // pass for the end of the attribute.
        QTest::newRow("quotes") << R"(Дом "У реки")"
                                << R"("а")"
                                << R"(Вход "с улицы")"
                                << "\"\"\"";
        // References that must not be decoded carelessly. If &#1040; came back as А, which the
        // code page holds, the page would be written again with one byte in its place and the last
        // comparison of VerifyRoundTrip would fail. 55296 is 0xD800, half of a surrogate pair and
        // no character by itself.
        QTest::newRow("a typed reference") << "&#233;"
                                           << "&#1040; &#0233; &#x41;"
                                           << "&#65533;"
                                           << "&#55296;";
        // Texts that contain markup like that of the page around them. A reader that ended a text
        // at the first such match would cut it short.
        QTest::newRow("the page's own markup")
            << "</font>"
            << "</span><br><br><br><br>&nbsp;</b></font></td></tr>"
            << "<br></font>\"> "
            << "<br>&nbsp;</h4>\r\n</H3>";
        // QString::arg replaces markers like these, also in text that an earlier arg call put in.
        // A title "%1" has to reach the page as typed.
        QTest::newRow("percent signs") << "%1 %2"
                                       << "%L1"
                                       << "%1"
                                       << "%%";
    }
    void roundTrip() {
        QFETCH(QString, albumTitle);
        QFETCH(QString, description);
        QFETCH(QString, title);
        QFETCH(QString, comment);
        // Both shapes are tried, because the pages of an album with thumbnails differ from those
        // of one without.
        for (bool noThumbnails : {true, false}) {
            VerifyRoundTrip(TypedAlbum({albumTitle, description, title, comment}, noThumbnails));
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Random texts from a fixed seed, so that a failure shows again.
    void roundTripOfRandomTexts() {
        QRandomGenerator random(20261224);
        for (int i = 0; i < 500; ++i) {
            // Braces evaluate their entries from left to right, so the four texts are drawn in a
            // fixed order. As arguments of a function call they could be drawn in any order, and
            // the seed would no longer fix the texts.
            const AlbumTexts texts = {RandomText(random, true), RandomText(random, false),
                                      RandomText(random, true), RandomText(random, false)};
            VerifyRoundTrip(TypedAlbum(texts, random.bounded(2) == 0));
            if (QTest::currentTestFailed()) {
                // There is no row name to tell the random cases apart, so the texts are printed
                // when one fails.
                qWarning() << "texts:" << texts.albumTitle << texts.description << texts.title
                           << texts.comment;
                return;
            }
        }
    }

    void aTypedReferenceComesBackAsTheCharacter() {
        // VerifyRoundTrip computes the text it expects; this test states it outright. Six typed
        // characters come back as one.
        const AlbumState typed = TypedAlbum({"&#233;", "", "", ""}, true);
        AlbumState read = Shape(typed);
        QVERIFY(ReadAll(Pages(typed), read));
        QCOMPARE(read.AlbumTitle, QString("é"));
    }

    // Pages that are not the format's, each changed in one small place.
    void refusesWhatTheFormatDoesNotWrite_data() {
        // Each row replaces "from" with "to" on one page, at every place where it occurs. A row
        // that is to change a single place needs enough of the surrounding markup in "from".
        QTest::addColumn<int>("page");
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::newRow("a blank less")
            << 1 << QByteArray("<TABLE BORDER=1  height") << QByteArray("<TABLE BORDER=1 height");
        // HTML takes both spellings as the same colour, but the format writes capitals, so a page
        // read this way would not be written back with the same bytes.
        QTest::newRow("colour in lower case")
            << 0 << QByteArray("#12ABFF") << QByteArray("#12abff");
        QTest::newRow("colour of another form") << 2 << QByteArray("#12ABFF") << QByteArray("red");
        QTest::newRow("LF for CR LF") << 1 << QByteArray("<TR>\r\n") << QByteArray("<TR>\n");
        QTest::newRow("a line added")
            << 0 << QByteArray("</head>\r\n") << QByteArray("</head>\r\n<script></script>\r\n");
        // The tag confines the change to one spot. Replacing the bare word would change the title
        // wherever it stands and could leave a page that agrees with itself.
        QTest::newRow("the album title changed in one place")
            << 0 << QByteArray("<title>Summer") << QByteArray("<title>Winter");
        QTest::newRow("a title changed in its picture")
            << 0 << QByteArray("alt=\"Sunset") << QByteArray("alt=\"Sundown");
        // Photo 2 is the last of the two, so its page must not lead on to n3.htm.
        QTest::newRow("a button added on the last page")
            << 2 << QByteArray("</a>\r\n \r\n</TD></TR></TABLE>")
            << QByteArray("</a>\r\n<a href=\"n3.htm\"></a>\r\n \r\n</TD></TR></TABLE>");
        // Here the whole expected page matches before the surplus is met, so the texts may be
        // handed over only once the end of the bytes is reached.
        QTest::newRow("bytes after the end")
            << 1 << QByteArray("</body></html>\r\n") << QByteArray("</body></html>\r\n\r\n");
        QTest::newRow("cut short")
            << 2 << QByteArray("</TD></TR></TABLE>\r\n \r\n</body></html>\r\n")
            << QByteArray("</TD></TR></TABLE>\r\n");
    }
    void refusesWhatTheFormatDoesNotWrite() {
        QFETCH(int, page);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        const AlbumState typed = TypedAlbum({"Summer", "Sea", "Sunset", "Boats"}, true);
        QList<QByteArray> pages = Pages(typed);
        // Guards the row itself: if the format no longer held "from", the replacement would do
        // nothing and the failure below would point at the reader instead.
        QVERIFY(pages[page].contains(from));
        pages[page].replace(from, to);
        AlbumState read = Shape(typed);
        // The models come from the empty shape, before anything is read, and only the one for the
        // changed page is used.
        const QList<PageModel> models = {StartPage(read), PhotoPage(read, 1), PhotoPage(read, 2)};
        QVERIFY(!ReadPage(pages[page], models[page], read));
        // Nothing of a page that does not read is taken.
        QCOMPARE(read.AlbumTitle, QString());
        QCOMPARE(read.PhotoTitles[1], QString());
    }

    // Texts that hold the markup written after them, many times over: the
    // page is still the format's, and reads.
    void readsTextsThatRepeatTheMarkupAfterThem_data() {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("title");
        QTest::newRow("the description's closing line")
            << QString("\r\n</span><br><br><br><br>&nbsp;</b></font></td></tr>").repeated(5000)
            << "Закат";
        QTest::newRow("the entry's picture line in a title")
            << "Море"
            << "Т" + QString("<br>\r\n<a href=n1.htm><img src=n1-m.jpg  alt=\"").repeated(3000);
        QTest::newRow("a title of quotes") << "Море" << QString("\"").repeated(20000);
    }
    void readsTextsThatRepeatTheMarkupAfterThem() {
        QFETCH(QString, description);
        QFETCH(QString, title);
        const AlbumState typed = TypedAlbum({"Лето", description, title, "Лодки"}, false);
        AlbumState read = Shape(typed);
        QVERIFY(ReadPage(Pages(typed)[0], StartPage(read), read));
        QCOMPARE(read.AlbumDescription, description);
        QCOMPARE(read.PhotoTitles[1], title);
    }

    // Crafted start pages that are no album's: each is refused for every
    // shape, and the reading ends, whatever the page repeats.
    void refusesACraftedPageForEveryShape_data() {
        QTest::addColumn<QByteArray>("page");
        AlbumState one = TypedAlbum({"Summer", "Sea", "Sunset", "Boats"}, false);
        one.PhotoCount = 1;
        const QByteArray start = Bytes(StartPage(one), one);
        const QByteArray entry = EntryBytes(one, 1);
        QVERIFY(start.contains(entry));
        QTest::newRow("one entry 10 000 times")
            << QByteArray(start).replace(entry, entry.repeated(10000));
        QTest::newRow("one entry 2 000 times")
            << QByteArray(start).replace(entry, entry.repeated(2000));
        const QByteArray closing = "</table></body></html>\r\n";
        QTest::newRow("entries of every photo number, the page's end cut off") << [&] {
            AlbumState forty = one;
            forty.PhotoCount = MaxPhotos;
            QByteArray page = Bytes(StartPage(forty), forty).repeated(40);
            return page.left(page.size() - closing.size());
        }();
        QVERIFY(start.contains("alt=\"Sunset\""));
        QTest::newRow("a title's picture line 20 000 times, its quote unclosed")
            << QByteArray(start).replace(
                   "alt=\"Sunset\"",
                   "alt=\"" + QByteArray("Sunset<br>\r\n<a href=n1.htm><img src=n1-m.jpg  alt=")
                                  .repeated(20000));
    }
    void refusesACraftedPageForEveryShape() {
        QFETCH(QByteArray, page);
        QVERIFY(!ReadsForSomeShape(page));
    }

    // A page is read for the shape the album has: with thumbnails its start
    // page does not read as one without, and a page's number is its own.
    void readsForTheAlbumsShape() {
        const AlbumState typed = TypedAlbum({"Summer", "Sea", "Sunset", "Boats"}, false);
        const QList<QByteArray> pages = Pages(typed);
        AlbumState without = Shape(typed);
        without.NoThumbnails = true;
        QVERIFY(!ReadPage(pages[0], StartPage(without), without));
        QVERIFY(!ReadPage(pages[1], PhotoPage(without, 1), without));
        AlbumState read = Shape(typed);
        QVERIFY(!ReadPage(pages[1], PhotoPage(read, 2), read));
        // With three photos, photo 2 is no longer the last, so the page written for it as the last
        // of two must not read.
        read.PhotoCount = 3;
        QVERIFY(!ReadPage(pages[2], PhotoPage(read, 2), read));
    }

    // A page kept from before reads, and the kept start page of an album
    // with thumbnails gives its texts.
    void readsAKeptPage() {
        // No typed album stands behind this page, so the shape is set by hand and has to match the
        // kept file: three photos, with thumbnails.
        AlbumState read;
        FillOrdinalNames(read.OrdinalNames);
        read.PhotoCount = 3;
        read.NoThumbnails = false;
        QVERIFY(ReadPage(KeptPage("start-page-three-with-thumbnails-markup-in-the-title-"
                                  "description-of-several-lines.htm"),
                         StartPage(read), read));
        // These values are fixed literals. If writer and reader changed together, the round trips
        // would still agree, while this page would show the difference.
        QCOMPARE(read.AlbumTitle, QString("<b>Лето</b> %1"));
        QCOMPARE(read.AlbumDescription, QString("Дача.\r\nРека.\r\n"));
        QCOMPARE(read.PhotoTitles[3], QString("Лес"));
        // Putting the channels into int lists compares all three at once, whatever type the fields
        // have.
        QCOMPARE(QList<int>({read.BackRed, read.BackGreen, read.BackBlue}),
                 QList<int>({0, 128, 255}));
    }
};

// Reading works on bytes and strings alone, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TestPageReader)
#include "test_page_reader.moc"
