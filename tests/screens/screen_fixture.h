#pragma once

#include "controls.h"

#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

// The texts of a list's rows, top to bottom.
QStringList Items(const QListWidget* list);

// The object names of the windows that are open now, in a fixed order.
QStringList OpenWindows();

// Every screen closes and is destroyed, as when the program ends; the album
// state keeps what it holds.
void CloseAllScreens();

// Counts the ends of the program for its lifetime instead of leaving the
// event loop.
class ProgramEndCounter {
public:
    ProgramEndCounter();
    ~ProgramEndCounter();
    ProgramEndCounter(const ProgramEndCounter&) = delete;
    ProgramEndCounter& operator=(const ProgramEndCounter&) = delete;

    int ends = 0;
};
