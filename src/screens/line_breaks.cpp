#include "screens/line_breaks.h"

#include <QPlainTextEdit>
#include <QTextDocument>

QString StoredText(const QPlainTextEdit& box) {
    // The raw text ends each paragraph in U+2029; Shift+Enter gives U+2028.
    QString stored = box.document()->toRawText();
    for (const QChar lineEnd : {QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)})
        stored.replace(lineEnd, QStringLiteral("\r\n"));
    return stored;
}

QString ShownText(const QString& stored) {
    QString shown = stored;
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
