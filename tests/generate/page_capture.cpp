/*
 * Captures what page writer calls produce by running them between opening and closing a page file
 * in a temporary folder, then reading the file back.
 */
#include "page_capture.h"

#include "fixtures.h"
#include "generate/page_writer.h"

#include <QTemporaryDir>
#include <QTest>

QStringList WrittenPageLines(const std::function<void()>& write) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.htm"));
    if (const FileResult failure = OpenPageFile(path)) {
        QTest::qFail(qPrintable(FailureText(*failure)), __FILE__, __LINE__);
        return {};
    }
    write();
    if (const FileResult failure = ClosePageFile()) {
        QTest::qFail(qPrintable(FailureText(*failure)), __FILE__, __LINE__);
        return {};
    }
    // Read before dir goes out of scope, which deletes the folder.
    return PageLines(ReadBytes(path));
}
