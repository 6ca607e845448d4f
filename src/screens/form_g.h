#pragma once

#include "screens/leave_question.h"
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

    // A step of the build showed its caption; the bar counts it.
    void countBuildStep();
    // A caption of the build and the steps so far, drawn at once while the
    // build keeps the thread.
    void showProgress(const QString& caption);
    // The photo the build works on: the bar reads "Фото 5 из 40".
    void showProgressPhoto(int photo);
    // The build is under way: the screen stays open until it is done.
    bool isBuilding() const { return building; }

public slots:
    // Shows the album as the record now holds it: the title, the first two
    // photos with their titles, the description and the colour.
    void showAlbum();

signals:
    // The in-place album is made: the program ends, as the flow carries out.
    void endRequested();
    // The user changed the colour or the description: work that a way out would lose.
    void workChanged(WorkKind kind);
    // The album is built: what the record holds is in its pages now.
    void albumBuilt();
    // A build starts or ends: the other screens wait meanwhile.
    void buildRunning(bool running);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The bars and the background show the album colour as it stands.
    void showAlbumColour();
    void onBarChange(ColourComponent component, int value);
    void showBackground();
    void showResult(const QString& folder);
    void onCreate();
    // While the build runs the screen shows that it is busy and takes no input.
    void showBusy(bool busy);

    AlbumState& album;
    std::unique_ptr<Ui::FormG> ui;
    // The bars and the description are being set from the record, not by the user.
    bool showingAlbum = false;
    bool building = false;
    QString designedTitle;
};
