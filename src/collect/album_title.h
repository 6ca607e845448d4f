#pragma once

#include <QString>

#include <optional>

// The advice that ends every message about a title that cannot be used.
inline const QString AnotherName = QStringLiteral("Пожалуйста, дайте альбому другое имя.");

// The album title names the album's folder, so it must be one plain folder
// name. Gives what is wrong with it, as the user reads it, or none.
std::optional<QString> AlbumTitleProblem(const QString& title);
