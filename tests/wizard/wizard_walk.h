#pragma once

#include "controls.h"

#include <QColor>
#include <QString>
#include <QTest>

class QWidget;

// Runs one step of a walk and leaves the test at once when it failed, before
// a later step meets a screen that never opened.
#define WALK(step)                                                                                 \
    do {                                                                                           \
        step;                                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

// A user's walk through the open screens, with real input: mouse clicks,
// double clicks and typed keys, and the bars set as a drag would leave them.

// The selection screen: opens the folders from the one its folder list shows
// down to `folder` (a folder below it), a double click on each level.
void OpenFolder(const QString& folder);
// The selection screen: clicks a file of the file list.
void ClickFile(const QString& name);
// The selection screen: the title typed over the default one, then "Настроить".
void SetUp(const QString& title);

// The preparation screen: clicks place `place` (1 to PhotoCount) of its list.
void SelectPlace(int place);
// The preparation screen: types the selected photo's title and comment.
void TypePhotoTexts(const QString& title, const QString& comment);

// The generation screen: the bars set to the colour, the description typed.
void PickColour(const QColor& colour);
void TypeDescription(const QString& description);
