#pragma once

#include <QString>

// Album texts keep their line breaks as CR LF; text boxes and labels use '\n'.
QString StoredText(const QString& shown);
QString ShownText(const QString& stored);
