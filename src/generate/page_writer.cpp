#include "generate/page_writer.h"

#include "platform/windows1251.h"

#include <QFile>

#include <memory>

namespace {

struct OpenPage {
    QFile file;
    FileResult failure;
};

std::unique_ptr<OpenPage> Page;

FileFailure WriteFailure(const QFile& file) {
    return {QStringLiteral("Не удалось записать страницу"), file.fileName(), file.errorString()};
}

} // namespace

FileResult OpenPageFile(const QString& path) {
    Q_ASSERT_X(!Page, "OpenPageFile", "a page file is already open");
    auto page = std::make_unique<OpenPage>();
    page->file.setFileName(path);
    if (!page->file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return FileFailure{QStringLiteral("Не удалось создать страницу"), path,
                           page->file.errorString()};
    Page = std::move(page);
    return std::nullopt;
}

void WriteLine(const QString& text) {
    Q_ASSERT_X(Page, "WriteLine", "no page file is open");
    if (Page->failure)
        return;
    std::optional<QByteArray> bytes = ToWindows1251(text);
    if (!bytes) {
        Page->failure = WriteFailure(Page->file);
        Page->failure->reason =
            QStringLiteral("текст не удалось перевести в кодировку Windows-1251");
        return;
    }
    bytes->append("\r\n", 2);
    if (Page->file.write(*bytes) != bytes->size())
        Page->failure = WriteFailure(Page->file);
}

FileResult ClosePageFile() {
    Q_ASSERT_X(Page, "ClosePageFile", "no page file is open");
    const std::unique_ptr<OpenPage> page = std::move(Page);
    FileResult failure = page->failure;
    if (!page->file.flush() && !failure)
        failure = WriteFailure(page->file);
    page->file.close();
    return failure;
}

QString NumberText(qint16 n) { return QString::number(n); }

QString ColourText(qint32 red, qint32 green, qint32 blue) {
    return QStringLiteral("#%1%2%3")
        .arg(red, 2, 16, QLatin1Char('0'))
        .arg(green, 2, 16, QLatin1Char('0'))
        .arg(blue, 2, 16, QLatin1Char('0'))
        .toUpper();
}
