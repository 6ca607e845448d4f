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

#include "preview/preview_cache.h"

#include <QApplication>
#include <QPixmap>
#include <QScrollBar>

namespace {

// A row's picture: small, upright, in the photo's proportions.
constexpr QSize RowPictureBox(40, 30);

// A row's picture not decoded yet keeps its room, so the texts stay in line.
QIcon NoPictureYet() {
    QPixmap empty(RowPictureBox);
    empty.fill(Qt::transparent);
    return QIcon(empty);
}

} // namespace

FormP::FormP(AlbumState& record, QWidget* parent)
    : QWidget(parent), album(record), ui(std::make_unique<Ui::FormP>()) {
    ui->setupUi(this);
    ApplyPointSizes(this);
    setAttribute(Qt::WA_DeleteOnClose);
    FrameFocusOf(this, {ui->List1, ui->Text2});
    TakeTextsFromFileNames(album);
    ui->List1->setIconSize(RowPictureBox);
    // A long title is cut at the list's edge; its row's tooltip shows it whole.
    ui->List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int k = 1; k <= album.PhotoCount; ++k)
        ui->List1->addItem(QString());
    rowPictures = new QTimer(this);
    rowPictures->setInterval(100);
    connect(ui->List1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        decodeNeighboursAhead(selectedPlace());
        rowPictures->start();
    });
    connect(rowPictures, &QTimer::timeout, this, [this] {
        if (showRowPictures())
            rowPictures->stop();
        else
            decodeNeighboursAhead(selectedPlace());
    });
    showRows();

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
    // The photos may have taken the order the user gave them before.
    showRows();
    ui->List1->setFocus();
    ui->List1->setCurrentRow(0);
}

void FormP::showRow(int k) {
    QListWidgetItem* row = ui->List1->item(k - 1);
    if (!row)
        return;
    // The ordinal word is the place; a title of its own stands beneath it.
    const QString& title = album.PhotoTitles[k];
    const QString place = album.OrdinalNames[k];
    row->setText(title.isEmpty() || title == place ? place : place + u'\n' + title);
    row->setToolTip(title);
}

void FormP::showRows() {
    for (int k = 1; k <= ui->List1->count(); ++k)
        showRow(k);
    if (!showRowPictures())
        rowPictures->start();
}

// The rows in sight and the next few: a few decodes at a time keep the memory
// of the decodes down; scrolling asks for the rows that come in sight.
std::pair<int, int> FormP::placesInSight() const {
    const int first = qMax(0, ui->List1->indexAt(QPoint(0, 0)).row()) + 1;
    const int bottom = ui->List1->indexAt(QPoint(0, ui->List1->viewport()->height() - 1)).row();
    const int last = (bottom < 0 ? first + 3 : bottom + 1) + 2;
    return {first, qMin(last, ui->List1->count())};
}

bool FormP::showRowPictures() {
    const auto [first, last] = placesInSight();
    const QSize photoBox = ui->Image1->contentsRect().size();
    bool all = true;
    for (int k = 1; k <= ui->List1->count(); ++k) {
        const QString& path = album.ImagePaths[k];
        QListWidgetItem* row = ui->List1->item(k - 1);
        if (PreviewKept(path, RowPictureBox) || PreviewKept(path, photoBox)) {
            // Kept, or scaled from the large picture kept: shown at once, no decode.
            const QPixmap picture = PreviewPixmap(path, RowPictureBox);
            row->setIcon(picture.isNull() ? NoPictureYet() : QIcon(picture));
            continue;
        }
        row->setIcon(NoPictureYet());
        if (k >= first && k <= last)
            all = false;
    }
    return all;
}

// With no current row Qt gives -1, which becomes 0; row 4 gives place 5.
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

// The next photo first, as the list is mostly walked down; then the rows.
void FormP::decodeNeighboursAhead(int k) {
    QList<PreviewRequest> ahead;
    const QSize photoBox = ui->Image1->contentsRect().size();
    const QSize thumbnailBox = ui->Image2->contentsRect().size();
    for (const int place : {k + 1, k - 1}) {
        if (place >= 1 && place <= album.PhotoCount)
            ahead.append({album.ImagePaths[place], photoBox});
    }
    for (const int place : {k + 1, k - 1}) {
        if (!album.NoThumbnails && place >= 1 && place <= album.PhotoCount)
            ahead.append({album.ThumbPaths[place], thumbnailBox});
    }
    const auto [first, last] = placesInSight();
    // The selected photo and its neighbours give their rows' pictures from
    // their large ones, without a decode of their own; of the other rows two
    // at a time, asked again while rows in sight still wait.
    int rows = 0;
    for (int place = first; place <= last && rows < 2; ++place) {
        if (qAbs(place - k) > 1 && !PreviewKept(album.ImagePaths[place], RowPictureBox)) {
            ahead.append({album.ImagePaths[place], RowPictureBox});
            ++rows;
        }
    }
    DecodePreviewsAhead(ahead);
}

void FormP::onTitleChange(const QString& text) {
    SetPhotoTitle(album, selectedPlace(), text);
    showRow(selectedPlace());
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
    const int to = MovePhotoUp(album, selectedPlace());
    showRows();
    ui->List1->setCurrentRow(to - 1);
    emit workChanged(WorkKind::Order);
}

void FormP::onMoveDown() {
    if (QApplication::keyboardModifiers() & Qt::ControlModifier) {
        onMoveTo(selectedPlace() - 1, ui->List1->count() - 1);
        return;
    }
    const int to = MovePhotoDown(album, selectedPlace());
    showRows();
    ui->List1->setCurrentRow(to - 1);
    emit workChanged(WorkKind::Order);
}

void FormP::onMoveTo(int fromRow, int toRow) {
    const int to = MovePhotoTo(album, fromRow + 1, toRow + 1);
    showRows();
    ui->List1->setCurrentRow(to - 1);
    emit workChanged(WorkKind::Order);
}

// The colour chosen before stays: the generation screen shows it and the build uses it.
void FormP::onGenerate() {
    emit generationRequested();
}
