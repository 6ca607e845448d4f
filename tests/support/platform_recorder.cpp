/*
 * Stands in for the desktop's messages, pauses, progress captions and file opening while it lives,
 * recording each call and answering questions from a script. Pauses and captions also go into one
 * shared list, which keeps their order relative to each other.
 */
#include "platform_recorder.h"

#include "platform/desktop/desktop_open.h"
#include "platform/desktop/pause.h"
#include "platform/desktop/progress.h"

#include <QTest>

// The hooks capture this object, so it must stay in place until the destructor takes them out.
PlatformRecorder::PlatformRecorder() {
    SetMessagePresenter([this](const MessageRequest& request) {
        messages.append(request);
        if (!request.yesNo)
            return true;
        // Only yes/no questions use up an answer, first in, first out. With none left the test is
        // marked failed, but the caller runs on with a "no".
        if (answers.isEmpty()) {
            QTest::qFail(qPrintable(QStringLiteral("a question nobody scripted: ") + request.text),
                         __FILE__, __LINE__);
            return false;
        }
        return answers.takeFirst();
    });
    SetPauseFunction([this](int milliseconds) {
        pauses.append(milliseconds);
        events.append(QStringLiteral("pause:%1").arg(milliseconds));
    });
    SetProgressFunction([this](const QString& caption) {
        captions.append(caption);
        events.append(QStringLiteral("caption:") + caption);
    });
    SetOpenFunction([this](const QString& path) {
        opened.append(path);
        return openSucceeds;
    });
}

PlatformRecorder::~PlatformRecorder() {
    // A test that failed already may have stopped before its questions.
    if (!answers.isEmpty() && !QTest::currentTestFailed())
        QTest::qFail(
            qPrintable(QStringLiteral("%1 scripted answer(s) never asked for").arg(answers.size())),
            __FILE__, __LINE__);
    SetMessagePresenter(nullptr);
    SetPauseFunction(nullptr);
    SetProgressFunction(nullptr);
    SetOpenFunction(nullptr);
}

QStringList PlatformRecorder::messageTexts() const {
    QStringList texts;
    for (const MessageRequest& request : messages)
        texts.append(request.text);
    return texts;
}
