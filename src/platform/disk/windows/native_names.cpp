/*
 * Replaces each surrogate that lacks its partner with U+FFFD and steps over whole pairs, so the
 * result is well-formed UTF-16.
 */
#include "platform/disk/native_names.h"

QString ReadableName(const QString& name) {
    QString readable = name;
    for (qsizetype i = 0; i < readable.size(); ++i) {
        const QChar unit = readable[i];
        if (unit.isHighSurrogate() && i + 1 < readable.size() && readable[i + 1].isLowSurrogate())
            ++i;
        else if (unit.isSurrogate())
            readable[i] = QChar::ReplacementCharacter;
    }
    return readable;
}
