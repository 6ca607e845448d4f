#include "screen_fixture.h"

#include "screens/wizard_flow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

QStringList Items(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

QStringList OpenWindows() {
    QStringList names;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            names.append(window->objectName());
    }
    names.sort();
    return names;
}

void CloseAllScreens() {
    ProgramEndCounter quiet;
    EndProgram();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ProgramEndCounter::ProgramEndCounter() {
    SetProgramEndFunction([this] { ++ends; });
}

ProgramEndCounter::~ProgramEndCounter() {
    SetProgramEndFunction(nullptr);
}
