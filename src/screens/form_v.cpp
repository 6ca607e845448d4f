#include "screens/form_v.h"

#include "ui_form_v.h"

#include "collect/source_folder.h"
#include "platform/folder_listing.h"
#include "platform/messages.h"
#include "screens/focus_frame.h"
#include "screens/picture_preview.h"
#include "screens/point_sizes.h"
#include "state/album_state.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>

namespace {

const QString SetUpFirstMessage =
    QStringLiteral("Проверьте, пожалуйста настройки, выбрав кнопку: Настроить.");
const QString NotReadyMessage = QStringLiteral("Нужно альбом настроить и подготовить");

} // namespace

FormV::FormV(AlbumState& record, QWidget* parent)
    : QWidget(parent), album(record), ui(std::make_unique<Ui::FormV>()) {
    ui->setupUi(this);
    ApplyPointSizes(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ui->Label5->setPalette(QApplication::palette("QMenu"));
    // The lists are set before their events are bound: the load changes no folder.
    load();
    FrameFocusOf(this, {ui->Dir1, ui->File1});
    // The user walks to the folder first.
    ui->Dir1->setFocus();

    connect(ui->Command1, &QPushButton::clicked, this, &FormV::aboutRequested);
    connect(ui->Command2, &QPushButton::clicked, this, &FormV::onSetUp);
    connect(ui->Command3, &QPushButton::clicked, this, &FormV::onPrepare);
    connect(ui->Command4, &QPushButton::clicked, this, &FormV::onGenerate);
    connect(ui->Command5, &QPushButton::clicked, this, &FormV::endRequested);
    connect(ui->Drive1, &DriveList::driveChanged, this, &FormV::onDriveChange);
    connect(ui->Dir1, &FolderList::pathChanged, this, &FormV::onFolderChange);
    connect(ui->File1, &QListWidget::itemSelectionChanged, this, &FormV::onFileClick);
}

FormV::~FormV() = default;

void FormV::closeEvent(QCloseEvent* event) {
    emit closing();
    QWidget::closeEvent(event);
}

// The lists start at the program's current folder, and every file shows
// until the first folder change; the count waits for that change too.
void FormV::load() {
    const QString start = QDir::currentPath();
    ui->Drive1->showDriveOf(start);
    ui->Dir1->setPath(start);
    const FolderListing listing = ListFolder(ui->Dir1->path(), {QStringLiteral("*")});
    ui->Dir1->showSubfolders(listing.folders);
    ui->File1->showFiles(listing.files);
    ApplySelectionDefaults(album, ui->Dir1->path());
}

void FormV::onDriveChange(const QString& drive) {
    ui->Dir1->setPath(DriveChange(drive));
}

// One listing of the new folder serves the subfolders, the file list and the
// count: a large folder is read once per change.
void FormV::onFolderChange(const QString& folder) {
    const FolderChangeResult change = FolderChange(album, folder);
    ui->Dir1->showSubfolders(change.listing.folders);
    ui->File1->showFiles(change.listing.files);
    ui->Text1->setText(change.folderText);
}

void FormV::onFileClick() {
    const QString name = ui->File1->selectedName();
    if (name.isEmpty())
        return;
    const FileClickResult result = FileClick(album, name);
    ui->Text1->setText(result.folderText);
    if (result.previewPath)
        ShowPicture(ui->Image1, *result.previewPath);
}

void FormV::onSetUp() {
    if (CollectImages(album, ui->Text2->text()))
        emit settingsRequested();
}

void FormV::onPrepare() {
    ShowMessage(album.PhotoCount == 0 ? NoImagesMessage : SetUpFirstMessage);
}

void FormV::onGenerate() {
    ShowMessage(NotReadyMessage);
}
