#pragma once

#include "state/album_state.h"

#include <QWidget>

#include <memory>

namespace Ui {
class FormG;
}

class QScrollBar;

// The generation screen: the album colour on three bars, the description, and
// "Создать", which builds the album and offers to open it.
class FormG : public QWidget {
    Q_OBJECT

public:
    // The screen works on `album`, which outlives it.
    explicit FormG(AlbumState& album, QWidget* parent = nullptr);
    ~FormG() override;

    // A caption of the build, drawn at once while the build keeps the thread.
    void showProgress(const QString& caption);

public slots:
    // The bars and the background show the album colour as it stands.
    void showAlbumColour();

signals:
    // The in-place album is made: the program ends, as the flow carries out.
    void endRequested();

private:
    void onBarChange(ColourComponent component, int value);
    void showBackground();
    void showResult(const QString& folder);
    void onCreate();

    AlbumState& album;
    std::unique_ptr<Ui::FormG> ui;
};
