#pragma once

#include "generate/page_writer.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The names of the files that make up an album; they all lie in one folder.

inline const QString StartPageName = QStringLiteral("start.htm");

// In the order the run copies them.
inline const QStringList ButtonPictureNames = {
    QStringLiteral("back-bt.gif"), QStringLiteral("for-bt.gif"), QStringLiteral("ish-bt.gif")};

inline QString PhotoFileName(qint16 k) {
    return u'n' + NumberText(k) + QStringLiteral(".jpg");
}
inline QString ThumbFileName(qint16 k) {
    return u'n' + NumberText(k) + QStringLiteral("-m.jpg");
}
inline QString PhotoPageName(qint16 k) {
    return u'n' + NumberText(k) + QStringLiteral(".htm");
}

// The button pictures come from the program's own folder.
QString ButtonPictureSource(const QString& name);
