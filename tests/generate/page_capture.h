#pragma once

#include <QStringList>

#include <functional>

// Runs the page writer calls into a fresh page file and gives the file's
// lines, decoded from Windows-1251 and split at CR LF.
QStringList WrittenPageLines(const std::function<void()>& write);
