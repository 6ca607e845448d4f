#pragma once

enum class PrepareOutcome {
    OpenPreparation, // go on to the preparation screen
    BackToSelection, // a message was shown; the user gives another title
};

// "Подготовить" on the settings screen: makes sure that the album title can
// name the album's folder and that no item of that name is in the way, and in
// the mode that keeps the source folder creates that folder. Shows the
// message itself when it cannot go on; nothing is created then.
PrepareOutcome PrepareAlbumFolder();
