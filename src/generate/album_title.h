#pragma once

#include <QString>

#include <optional>

// The album title names the album's folder, so it must be one plain folder
// name. Gives what is wrong with it, as the user reads it, or none.
std::optional<QString> AlbumTitleProblem(const QString& title);
