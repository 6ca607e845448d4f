/*
 * Turns a failed lookup into an exception, and clicks buttons through that same lookup, so a
 * missing button is reported at the caller's line.
 */
#include "controls.h"

#include <QAbstractButton>
#include <QTest>

void FailLookup(const QWidget* screen, const QString& name, const std::source_location& where) {
    const QString text = screen
                             ? QStringLiteral("no control %1 on %2").arg(name, screen->objectName())
                             : QStringLiteral("no screen to find %1 on").arg(name);
    // Outside a running test there is nothing to mark as failed, and the exception alone carries
    // the text.
    if (QTest::currentTestFunction())
        QTest::qFail(qPrintable(text), where.file_name(), static_cast<int>(where.line()));
    throw MissingControl(text.toStdString());
}

void Click(QWidget* screen, const char* name, const std::source_location& where) {
    QTest::mouseClick(Find<QAbstractButton>(screen, QLatin1String(name), where), Qt::LeftButton);
}
