#pragma once

#include "screens/leave_question.h"
#include "state/album_state.h"

#include <QTimer>
#include <QWidget>

#include <memory>
#include <utility>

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
    void selectionRequested();  // "Выбрать"
    void settingsRequested();   // "Настроить"
    void generationRequested(); // "Сгенерировать"
    void endRequested();
    // The user changed a photo's text or place: work that a way out would lose.
    void workChanged(WorkKind kind);

private:
    // The selected place, 1 to PhotoCount, or 0 when none is selected.
    int selectedPlace() const;
    void onPlaceSelected();
    // The neighbours' pictures are decoded while the user looks at this one,
    // and then the rows' pictures not shown yet.
    void decodeNeighboursAhead(int k);
    // A row reads its place and the photo's title beside the photo's small
    // picture; the rows are refreshed when photos move or a title changes.
    void showRow(int k);
    void showRows();
    // The rows whose picture is decoded by now show it; true when all rows
    // in sight do.
    bool showRowPictures();
    // The first and the last place whose row is in sight, or nearly.
    std::pair<int, int> placesInSight() const;
    void onMoveUp();
    void onMoveDown();
    // A drag, a Ctrl key or Ctrl with a button moves the selected photo (rows from 0).
    void onMoveTo(int fromRow, int toRow);
    void onGenerate();
    // A box's change stores its text at the selected place; a change the user made is work.
    void onTitleChange(const QString& text);
    void onCommentChange();

    AlbumState& album;
    std::unique_ptr<Ui::FormP> ui;
    // The boxes are being filled from the record, not typed into.
    bool showingPlace = false;
    // Looks again for the rows' pictures while some are still being decoded.
    QTimer* rowPictures = nullptr;
};
