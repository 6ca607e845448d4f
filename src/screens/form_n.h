#pragma once

#include "state/album_state.h"

#include <QWidget>

#include <memory>

namespace Ui {
class FormN;
}

// How the settings screen loads: with the designed ticks, or with the ticks
// the record holds, when the user comes back to the settings in a run.
enum class SettingsLoad { Designed, FromAlbum };

// The settings screen: thumbnails, texts from file names, whether the source
// folder stays untouched and whether the album gets web copies of the photos;
// each tick shows the label that explains it.
class FormN : public QWidget {
    Q_OBJECT

public:
    // The screen works on `album`, which outlives it.
    explicit FormN(AlbumState& album, SettingsLoad how = SettingsLoad::Designed,
                   QWidget* parent = nullptr);
    ~FormN() override;

public slots:
    // Every box's label and flag follow its tick, and a ticked thumbnail box
    // pairs the folder's thumbnails: at the load, and when the screen comes
    // back after waiting behind the selection screen, whose new collection
    // and defaults must not contradict what the ticks show.
    void applyTicks();

signals:
    // What the user asked for; the flow that made the screen carries it out.
    void selectionRequested();   // "Выбрать"
    void preparationRequested(); // "Подготовить" made the album folder ready
    void albumFolderMade(const QString& folder); // "Подготовить" made this new folder
    void anotherTitleRequested();                // "Подготовить" refused the title

private:
    void onThumbnailsClick(bool ticked);
    void showThumbnailLabel(bool withThumbnails);
    void onFileNamesClick(bool ticked);
    void onKeepFolderClick(bool ticked);
    void onWebCopiesClick(bool ticked);
    void onPrepare();

    AlbumState& album;
    std::unique_ptr<Ui::FormN> ui;
};
