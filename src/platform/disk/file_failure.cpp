/*
 * Builds the message piece by piece; an empty part is left out together with its separator, so no
 * stray colon or blank line appears.
 */
#include "platform/disk/file_failure.h"

#include <QDir>

QString FailureText(const FileFailure& failure) {
    QString text = failure.operation;
    if (!failure.from.isEmpty())
        text += u' ' + QDir::toNativeSeparators(failure.from) + QStringLiteral(" в");
    if (!failure.path.isEmpty())
        text += QStringLiteral(":\n") + QDir::toNativeSeparators(failure.path);
    if (!failure.reason.isEmpty())
        text += QStringLiteral("\n") + failure.reason;
    return text;
}
