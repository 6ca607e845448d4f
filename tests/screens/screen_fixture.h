#pragma once

#include "controls.h"
#include "platform_recorder.h"

#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// The texts of a list's rows, top to bottom.
QStringList Items(const QListWidget* list);

// The object names of the windows that are open now, in a fixed order.
QStringList OpenWindows();

// Opens the screen named as the wizard does, over an album of two photos in
// `folder` (ending in '/') for the later screens, and waits until it is the
// active window; nullptr if it does not become active.
QWidget* OpenActiveScreen(const QString& name, const QString& folder);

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

// What a test of the opened screens works in: a photo folder in a fresh
// temporary folder as the current folder, recorders in place of the platform
// and of the program's end, and a fresh start of the album state. Begin it in
// init() and end it in cleanup().
class ScreenWorkplace {
public:
    void begin();
    void end();

    QString folder; // the photo folder, ending in '/'
    std::unique_ptr<PlatformRecorder> recorder;

private:
    std::unique_ptr<QTemporaryDir> root;
    std::unique_ptr<ProgramEndCounter> ends;
};
