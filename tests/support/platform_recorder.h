#pragma once

#include "platform/desktop/messages.h"

#include <QList>
#include <QString>
#include <QStringList>

// Puts recorders in place of the message boxes, the pauses, the progress
// caption and the desktop opener for its lifetime, and restores the defaults
// afterwards. Nothing sleeps, no box waits and no program is started.
class PlatformRecorder {
public:
    PlatformRecorder();
    // Fails the test if a scripted answer was never asked for.
    ~PlatformRecorder();
    PlatformRecorder(const PlatformRecorder&) = delete;
    PlatformRecorder& operator=(const PlatformRecorder&) = delete;

    // Answers for the coming Yes/No questions, in order. A question beyond
    // them fails the test and is answered No.
    QList<bool> answers;
    // Whether opening a file with the desktop succeeds.
    bool openSucceeds = true;

    QList<MessageRequest> messages;
    QStringList captions;
    QList<int> pauses;
    QStringList opened;
    // Captions and pauses in the order they happened: "caption:<text>", "pause:<ms>".
    QStringList events;

    // The texts of the recorded messages.
    QStringList messageTexts() const;
};
