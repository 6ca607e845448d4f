#pragma once

#include <QString>
#include <QWidget>

#include <source_location>
#include <stdexcept>

// A screen lacks a control that a test or tool looks up. It is thrown so that
// nothing goes on with a null pointer: QtTest ends the run at it.
class MissingControl : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Fails the running test at the lookup's place and throws MissingControl.
[[noreturn]] void FailLookup(const QWidget* screen, const QString& name,
                             const std::source_location& where);

// Finds a screen's control by its object name; without it the test stops here.
template <typename Control>
Control* Find(const QWidget* screen, const QString& name,
              const std::source_location& where = std::source_location::current()) {
    Control* control = screen ? screen->findChild<Control*>(name) : nullptr;
    if (!control)
        FailLookup(screen, name, where);
    return control;
}

// Clicks the screen's button or check box with the mouse.
void Click(QWidget* screen, const char* name,
           const std::source_location& where = std::source_location::current());
