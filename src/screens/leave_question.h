#pragma once

#include <QString>

// What the user did on the later screens that no album holds yet.
enum class WorkKind { Texts, Order, Colour, Description };

struct UnsavedWork {
    bool texts = false;
    bool order = false;
    bool colour = false;
    bool description = false;
    // An album of this run was made before the work: the question is then
    // about the changes since, not about leaving without an album.
    bool albumMade = false;

    void add(WorkKind kind);
    bool any() const { return texts || order || colour || description; }
};

// The question a way out asks, naming what would be lost.
QString LeaveQuestion(const UnsavedWork& work, const QString& albumTitle);
