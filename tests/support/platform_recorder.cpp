#include "platform_recorder.h"

#include "platform/desktop_open.h"
#include "platform/pause.h"
#include "platform/progress.h"

PlatformRecorder::PlatformRecorder() {
    SetMessagePresenter([this](const MessageRequest& request) {
        messages.append(request);
        if (!request.yesNo)
            return true;
        return answers.isEmpty() ? true : answers.takeFirst();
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
