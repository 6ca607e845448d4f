#pragma once

#include <QString>

#include <functional>

inline const QString ProgramTitle = QStringLiteral("KADRIX");

// A modal message box without an icon: an OK button, or Yes and No with Yes
// the default.
struct MessageRequest {
    QString text;
    QString caption;
    bool yesNo = false;
};

// Shows the box and waits; returns true for OK or Yes. The program installs
// real message boxes; tests install a recorder with scripted answers.
using MessagePresenter = std::function<bool(const MessageRequest&)>;
void SetMessagePresenter(MessagePresenter presenter);

void ShowMessage(const QString& text, const QString& caption = ProgramTitle);
// True when the user answers Yes.
bool AskYesNo(const QString& text, const QString& caption = ProgramTitle);
