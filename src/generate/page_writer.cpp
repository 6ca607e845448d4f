#include "generate/page_writer.h"

#include "format/windows1251.h"
#include "platform/disk/fresh_files.h"
#include "platform/disk/output_file.h"

#include <memory>

namespace {

// Lines are collected, converted and written in large pieces; a failure
// shows at the latest when the page closes.
struct OpenPage {
    OutputFile file;
    QString pending;
    PendingFiles* published = nullptr;
};

constexpr qsizetype WriteSize = 32 * 1024;

void WritePending(OpenPage& page) {
    if (page.pending.isEmpty())
        return;
    const std::optional<QByteArray> bytes = ToWindows1251(page.pending);
    page.pending.clear();
    if (!bytes) {
        page.file.KeepFailure(
            QStringLiteral("текст не удалось перевести в кодировку Windows-1251"));
        return;
    }
    page.file.Write(*bytes);
}

std::unique_ptr<OpenPage> Page;

} // namespace

FileResult OpenPageFile(const QString& path, PendingFiles& pending) {
    Q_ASSERT_X(!Page, "OpenPageFile", "a page file is already open");
    auto page = std::make_unique<OpenPage>();
    page->published = &pending;
    if (FileResult failure =
            page->file.OpenFresh(path, QStringLiteral("Не удалось создать страницу")))
        return failure;
    Page = std::move(page);
    return std::nullopt;
}

void WriteLine(const QString& text) {
    Q_ASSERT_X(Page, "WriteLine", "no page file is open");
    // Each line ends in CR LF before it joins the others, so no character
    // pairs across a line end.
    Page->pending += text;
    Page->pending += QLatin1String("\r\n");
    if (Page->pending.size() >= WriteSize)
        WritePending(*Page);
}

FileResult ClosePageFile() {
    Q_ASSERT_X(Page, "ClosePageFile", "no page file is open");
    const std::unique_ptr<OpenPage> page = std::move(Page);
    WritePending(*page);
    FileResult failure = page->file.Close();
    if (failure)
        RemoveFreshFile(page->file.Path());
    else
        page->published->Add(page->file.Path(), page->file.ShownPath());
    return failure;
}
