#pragma once

#include "state/album_state.h"

#include <QWidget>

#include <memory>

namespace Ui {
class FormV;
}

// The selection screen: the user walks to the photo folder, previews single
// pictures and types the album title.
class FormV : public QWidget {
    Q_OBJECT

public:
    // The screen works on `album`, which outlives it.
    explicit FormV(AlbumState& album, QWidget* parent = nullptr);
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
    void load();
    void onDriveChange(const QString& drive);
    void onFolderChange(const QString& folder);
    void onFileClick();
    void onSetUp();
    void onPrepare();
    void onGenerate();

    AlbumState& album;
    std::unique_ptr<Ui::FormV> ui;
};
