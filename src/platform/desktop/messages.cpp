#include "platform/desktop/messages.h"

#include <QDebug>

namespace {

// Without a window toolkit the message goes to the error stream and the
// default button (OK, Yes) is taken.
bool PrintMessage(const MessageRequest& request) {
    qWarning().noquote() << request.caption << ":" << request.text;
    return true;
}

MessagePresenter& Presenter() {
    static MessagePresenter presenter = PrintMessage;
    return presenter;
}

} // namespace

void SetMessagePresenter(MessagePresenter presenter) {
    Presenter() = presenter ? std::move(presenter) : MessagePresenter(PrintMessage);
}

void ShowMessage(const QString& text, const QString& caption) {
    Presenter()({text, caption, false});
}

bool AskYesNo(const QString& text, const QString& caption, EscapeGives escape) {
    return Presenter()({text, caption, true, escape});
}

bool AskBeforeLosingWork(const QString& text, const QString& caption) {
    return Presenter()({text, caption, true, EscapeGives::No, true});
}
