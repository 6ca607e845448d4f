/*
 * Turns page files and page models into values a test can compare. Both ways of reading go through
 * ReadBytes or PageBytes, and a failure is reported to the running test here rather than by the
 * caller.
 */
#include "page_fixtures.h"

#include "fixtures.h"
#include "format/album_file_names.h"
#include "format/album_pages.h"
#include "format/page_reader.h"
#include "format/site_address.h"
#include "state/ordinal_names.h"

#include <QTest>

QByteArray KeptPage(const QString& name) {
    QByteArray bytes = ReadBytes(QStringLiteral(KADRIX_PAGE_FIXTURES "/") + name);
    if (bytes.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("no kept page ") + name), __FILE__, __LINE__);
    return bytes.replace("https://kadrix.example.org/", AuthorSiteAddress().toLatin1());
}

QStringList ModelFileLines(const PageModel& model, const AlbumState& album) {
    const std::optional<QByteArray> bytes = PageBytes(LinesOf(model, album));
    if (!bytes) {
        QTest::qFail("the page cannot be converted", __FILE__, __LINE__);
        // qFail marks the test as failed but does not by itself leave this function, and there are
        // no bytes to split.
        return {};
    }
    return PageLines(*bytes);
}

AlbumState PagesRead(const QString& folder, int count, bool noThumbnails) {
    AlbumState read;
    FillOrdinalNames(read.OrdinalNames);
    read.PhotoCount = static_cast<qint16>(count);
    read.NoThumbnails = noThumbnails;
    // The start page comes first, as each photo page's model is built from the record as it stands
    // by then.
    if (!ReadPage(ReadBytes(folder + StartPageName), StartPage(read), read))
        QTest::qFail("start.htm does not read", __FILE__, __LINE__);
    for (qint16 k = 1; k <= count; ++k) {
        if (!ReadPage(ReadBytes(folder + PhotoPageName(k)), PhotoPage(read, k), read))
            QTest::qFail(qPrintable(PhotoPageName(k) + QStringLiteral(" does not read")), __FILE__,
                         __LINE__);
    }
    return read;
}
