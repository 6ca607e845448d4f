/*
 * Opens the program's screens over temporary photos and clears them away between tests.
 * ScreenWorkplace::begin() sets up the folder, the recorder and the end counter before it resets
 * the state, and end() undoes this once the screens are closed. The screens share the global
 * Album, so a later one is reached by passing through those before it.
 */
#include "screen_fixture.h"

#include "fixtures.h"
#include "screens/wizard_flow.h"
#include "state/album_state.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>

QStringList Items(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

QStringList OpenWindows() {
    QStringList names;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            names.append(window->objectName());
    }
    // Qt promises no order for top-level widgets; sorting lets a test compare the names with a
    // fixed list.
    names.sort();
    return names;
}

QWidget* OpenActiveScreen(const QString& name, const QString& folder) {
    if (name == QStringLiteral("FormV")) {
        ShowSelectionScreen();
    } else {
        Album.SourceFolder = folder;
        Album.AlbumTitle = QStringLiteral("Лето");
        Album.PhotoCount = 2;
        for (int k = 1; k <= 2; ++k) {
            Album.FolderPhotoNames.append(QStringLiteral("p%1.jpg").arg(k));
            Album.ImagePaths[k] = folder + Album.FolderPhotoNames.last();
            WriteJpeg(Album.ImagePaths[k], k);
        }
        // Every screen but "FormV" is reached through the settings, and "FormG" through the
        // preparation as well.
        GoOnToSettings();
        if (name != QStringLiteral("FormN")) {
            // The album folder of the keep mode, as the settings screen leaves it.
            QDir().mkpath(folder + Album.AlbumTitle);
            GoOnToPreparation();
        }
        if (name == QStringLiteral("FormG"))
            ShowGenerationScreen();
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == name) {
            window->activateWindow();
            // The result is null when the window does not become active in time, just as when none
            // of that name is visible.
            return QTest::qWaitForWindowActive(window) ? window : nullptr;
        }
    }
    return nullptr;
}

void CloseAllScreens() {
    // While this counter lives, the end of the program is only counted. Its destructor leaves no
    // end function set, whatever was set before.
    ProgramEndCounter quiet;
    EndProgram();
    // Objects given to deleteLater() would otherwise wait for an event loop and live on into the
    // next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ProgramEndCounter::ProgramEndCounter() {
    // The function keeps a pointer to this object, so the destructor has to take it back.
    SetProgramEndFunction([this] { ++ends; });
}

ProgramEndCounter::~ProgramEndCounter() {
    SetProgramEndFunction(nullptr);
}

void ScreenWorkplace::begin() {
    root = std::make_unique<QTemporaryDir>();
    QVERIFY(root->isValid());
    folder = root->path() + QStringLiteral("/Фото/");
    QVERIFY(QDir().mkpath(folder));
    // Relative paths now lead into the temporary folder.
    QVERIFY(QDir::setCurrent(root->path()));
    recorder = std::make_unique<PlatformRecorder>();
    ends = std::make_unique<ProgramEndCounter>();
    ResetToFreshStart(root->path());
}

void ScreenWorkplace::end() {
    // The screens close while the recorder and the photos still exist; the folder is removed last.
    CloseAllScreens();
    ends.reset();
    recorder.reset();
    root.reset();
}
