#pragma once

#include "state/album_state.h"

#include <QWidget>

#include <memory>

namespace Ui {
class FormP;
}

// The preparation screen: the photos by place, the selected one with its
// thumbnail, title and comment, and the moves up and down.
class FormP : public QWidget {
    Q_OBJECT

public:
    // The screen works on `album`, which outlives it.
    explicit FormP(AlbumState& album, QWidget* parent = nullptr);
    ~FormP() override;

public slots:
    // The list takes the focus and shows photo 1, as the settings screen
    // leaves it.
    void selectFirstPhoto();

signals:
    // What the user asked for; the flow that made the screen carries it out.
    void generationRequested(); // "Сгенерировать"
    void endRequested();

private:
    // The selected place, 1 to PhotoCount, or 0 when none is selected.
    int selectedPlace() const;
    void onPlaceSelected();
    // The neighbours' pictures are decoded while the user looks at this one.
    void decodeNeighboursAhead(int k);
    void onMoveUp();
    void onMoveDown();
    void onSetUp();
    void onGenerate();

    AlbumState& album;
    std::unique_ptr<Ui::FormP> ui;
};
