#pragma once

#include "platform/messages.h"

#include <QList>
#include <QString>
#include <QStringList>

// Puts recorders in place of the message boxes, the pauses, the progress
// caption and the desktop opener for its lifetime, and restores the defaults
// afterwards. Nothing sleeps, no box waits and no program is started.
class PlatformRecorder {
public:
    PlatformRecorder();
    ~PlatformRecorder();
    PlatformRecorder(const PlatformRecorder&) = delete;
    PlatformRecorder& operator=(const PlatformRecorder&) = delete;

    // Answers for the coming Yes/No questions, in order; without one, Yes.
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
