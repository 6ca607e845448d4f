#pragma once

#include <QString>

#include <functional>

inline const QString ProgramTitle = QStringLiteral("KADRIX");

// Which answer Esc gives to a Yes/No question: the one that changes nothing.
// Every question says which that is: Yes for the question whether to go back
// and change the title, No for a question whose Yes starts something.
enum class EscapeGives { Yes, No };

// A modal message box without an icon: an OK button, or Yes and No with Yes
// the default, or No where Yes would lose the user's work. The box stands
// over the screen that asked.
struct MessageRequest {
    QString text;
    QString caption;
    bool yesNo = false;
    EscapeGives escape = EscapeGives::No;
    bool noIsDefault = false;
};

// Shows the box and waits; returns true for OK or Yes. The program installs
// real message boxes; tests install a recorder with scripted answers.
using MessagePresenter = std::function<bool(const MessageRequest&)>;
void SetMessagePresenter(MessagePresenter presenter);

// Closes every box that is open, as Esc would; installed with the real boxes.
using OpenBoxCloser = std::function<void()>;
void SetOpenBoxCloser(OpenBoxCloser closer);

// While set, nothing waits for an answer (the program is asked to end): the
// box open now is closed, a question gets the answer that Esc gives, as if
// declined, and a message goes to the error stream instead of a box.
void SetQuestionsDeclined(bool declined);

// Whether a box is still being shown: its caller has not had the answer yet.
bool MessageBeingShown();

void ShowMessage(const QString& text, const QString& caption = ProgramTitle);
// True when the user answers Yes.
bool AskYesNo(const QString& text, const QString& caption, EscapeGives escape);
// A question whose Yes loses the user's work: No keeps it, and is what both
// Enter and Esc give. True when the user answers Yes.
bool AskBeforeLosingWork(const QString& text, const QString& caption = ProgramTitle);
