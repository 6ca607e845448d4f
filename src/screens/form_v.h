#pragma once

#include "state/album_state.h"

#include <QWidget>

#include <memory>

namespace Ui {
class FormV;
}

// How the selection screen loads: at the start of a run, with the record's
// start values, or coming back from a later screen, keeping the user's work
// and showing the title typed last.
enum class SelectionLoad { Start, Back };

// The selection screen: the user walks to the photo folder, previews single
// pictures and types the album title. It starts at the folder chosen last.
class FormV : public QWidget {
    Q_OBJECT

public:
    // The screen works on `album`, which outlives it.
    explicit FormV(AlbumState& album, SelectionLoad how = SelectionLoad::Start,
                   QWidget* parent = nullptr);
    ~FormV() override;

signals:
    // What the user asked for; the flow that made the screen carries it out.
    void aboutRequested();
    void settingsRequested(); // "Настроить" collected the photos
    void endRequested();
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void load(SelectionLoad how);
    void onDriveChange(const QString& drive);
    void onFolderChange(const QString& folder);
    void onFileClick();
    void onPathTyped();
    void onSetUp();
    void onPrepare();
    void onGenerate();

    AlbumState& album;
    std::unique_ptr<Ui::FormV> ui;
};
