#pragma once

#include <QString>

class QPlainTextEdit;

// Album texts keep their line breaks as CR LF; text boxes and labels use '\n'.

// The box's text as the album keeps it, every character as typed: a no-break
// space stays one (toPlainText() would make it a plain space).
QString StoredText(const QPlainTextEdit& box);

QString ShownText(const QString& stored);
