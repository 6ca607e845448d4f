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

OpenBoxCloser& Closer() {
    static OpenBoxCloser closer;
    return closer;
}

bool declining = false;
int shown = 0;

bool Present(const MessageRequest& request) {
    ++shown;
    const bool answer = Presenter()(request);
    --shown;
    return answer;
}

} // namespace

void SetMessagePresenter(MessagePresenter presenter) {
    Presenter() = presenter ? std::move(presenter) : MessagePresenter(PrintMessage);
}

void SetOpenBoxCloser(OpenBoxCloser closer) {
    Closer() = std::move(closer);
}

void SetQuestionsDeclined(bool declined) {
    declining = declined;
    if (declining && Closer())
        Closer()();
}

bool MessageBeingShown() {
    return shown > 0;
}

void ShowMessage(const QString& text, const QString& caption) {
    const MessageRequest request{text, caption, false};
    if (declining)
        PrintMessage(request);
    else
        Present(request);
}

bool AskYesNo(const QString& text, const QString& caption, EscapeGives escape) {
    const bool declined = escape == EscapeGives::Yes;
    if (declining)
        return declined;
    const bool answer = Present({text, caption, true, escape});
    // A box closed because the program is to end was answered by no one.
    return declining ? declined : answer;
}

bool AskBeforeLosingWork(const QString& text, const QString& caption) {
    return Presenter()({text, caption, true, EscapeGives::No, true});
}
