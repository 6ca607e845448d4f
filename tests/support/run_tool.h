#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Runs a system tool (mount, losetup ...) and waits for it: its output when
// it succeeds, or none, with what it said in `why`.
std::optional<QString> RunTool(const QString& program, const QStringList& arguments,
                               QString* why = nullptr);
