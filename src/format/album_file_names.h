#pragma once

#include "format/page_text.h"

#include <QString>
#include <QtGlobal>

// The names of the pages and pictures of an album; they all lie in one folder.

inline const QString StartPageName = QStringLiteral("start.htm");

inline QString PhotoFileName(qint16 k) {
    return u'n' + NumberText(k) + QStringLiteral(".jpg");
}
inline QString ThumbFileName(qint16 k) {
    return u'n' + NumberText(k) + QStringLiteral("-m.jpg");
}
inline QString PhotoPageName(qint16 k) {
    return u'n' + NumberText(k) + QStringLiteral(".htm");
}
