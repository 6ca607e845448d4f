#pragma once

#include <QString>

#include <optional>

// The photo folder chosen last ('/' separators, ending in '/'), remembered
// between runs in the user's settings, so that the selection screen starts
// there. None when no folder was chosen yet or the one chosen is gone.
std::optional<QString> FolderChosenLast();
void RememberChosenFolder(const QString& folder);
