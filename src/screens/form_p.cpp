#include "screens/form_p.h"

#include "ui_form_p.h"

#include "collect/file_name_texts.h"
#include "collect/photo_order.h"
#include "generate/web_copy_border.h"
#include "screens/focus_frame.h"
#include "screens/line_breaks.h"
#include "screens/photo_place_list.h"
#include "screens/picture_preview.h"
#include "screens/point_sizes.h"
#include "state/album_state.h"

#include <QApplication>

FormP::FormP(AlbumState& record, QWidget* parent)
    : QWidget(parent), album(record), ui(std::make_unique<Ui::FormP>()) {
    ui->setupUi(this);
    ApplyPointSizes(this);
    setAttribute(Qt::WA_DeleteOnClose);
    FrameFocusOf(this, {ui->List1, ui->Text2});
    TakeTextsFromFileNames(album);
    for (int k = 1; k <= album.PhotoCount; ++k)
        ui->List1->addItem(album.OrdinalNames[k]);

    connect(ui->List1, &QListWidget::currentRowChanged, this, &FormP::onPlaceSelected);
    connect(ui->Text1, &QLineEdit::textChanged, this, &FormP::onTitleChange);
    connect(ui->Text2, &QPlainTextEdit::textChanged, this, &FormP::onCommentChange);
    connect(ui->List1, &PhotoPlaceList::moveRequested, this, &FormP::onMoveTo);
    connect(ui->Command5, &QPushButton::clicked, this, &FormP::onMoveUp);
    connect(ui->Command6, &QPushButton::clicked, this, &FormP::onMoveDown);
    connect(ui->Command1, &QPushButton::clicked, this, &FormP::selectionRequested);
    connect(ui->Command2, &QPushButton::clicked, this, &FormP::settingsRequested);
    connect(ui->Command3, &QPushButton::clicked, this, &FormP::onGenerate);
    connect(ui->Command4, &QPushButton::clicked, this, &FormP::endRequested);
}

FormP::~FormP() = default;

void FormP::selectFirstPhoto() {
    ui->List1->setFocus();
    ui->List1->setCurrentRow(0);
}

int FormP::selectedPlace() const {
    return ui->List1->currentRow() + 1;
}

void FormP::onPlaceSelected() {
    const int k = selectedPlace();
    if (k == 0)
        return;
    ShowPicture(ui->Image1, album.ImagePaths[k], WebCopyFrameColour(album));
    showingPlace = true;
    ui->Text1->setText(album.PhotoTitles[k]);
    ui->Text2->setPlainText(ShownText(album.PhotoComments[k]));
    showingPlace = false;
    if (!album.NoThumbnails)
        ShowPicture(ui->Image2, album.ThumbPaths[k]);
    decodeNeighboursAhead(k);
}

// The next photo first, as the list is mostly walked down.
void FormP::decodeNeighboursAhead(int k) {
    QList<PictureAhead> ahead;
    for (const int place : {k + 1, k - 1}) {
        if (place >= 1 && place <= album.PhotoCount)
            ahead.append({ui->Image1, album.ImagePaths[place]});
    }
    for (const int place : {k + 1, k - 1}) {
        if (!album.NoThumbnails && place >= 1 && place <= album.PhotoCount)
            ahead.append({ui->Image2, album.ThumbPaths[place]});
    }
    DecodeAhead(ahead);
}

void FormP::onTitleChange(const QString& text) {
    SetPhotoTitle(album, selectedPlace(), text);
    if (!showingPlace)
        emit workChanged(WorkKind::Texts);
}

void FormP::onCommentChange() {
    SetPhotoComment(album, selectedPlace(), StoredText(*ui->Text2));
    if (!showingPlace)
        emit workChanged(WorkKind::Texts);
}

// With Ctrl the buttons go all the way: 39 clicks are one.
void FormP::onMoveUp() {
    if (QApplication::keyboardModifiers() & Qt::ControlModifier) {
        onMoveTo(selectedPlace() - 1, 0);
        return;
    }
    ui->List1->setCurrentRow(MovePhotoUp(album, selectedPlace()) - 1);
    emit workChanged(WorkKind::Order);
}

void FormP::onMoveDown() {
    if (QApplication::keyboardModifiers() & Qt::ControlModifier) {
        onMoveTo(selectedPlace() - 1, ui->List1->count() - 1);
        return;
    }
    ui->List1->setCurrentRow(MovePhotoDown(album, selectedPlace()) - 1);
    emit workChanged(WorkKind::Order);
}

void FormP::onMoveTo(int fromRow, int toRow) {
    ui->List1->setCurrentRow(MovePhotoTo(album, fromRow + 1, toRow + 1) - 1);
    emit workChanged(WorkKind::Order);
}

// The colour chosen before stays: the generation screen shows it and the build uses it.
void FormP::onGenerate() {
    emit generationRequested();
}
