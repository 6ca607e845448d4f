#include "screens/form_v.h"

#include "ui_form_v.h"

#include "collect/source_folder.h"
#include "platform/desktop/chosen_folder.h"
#include "platform/desktop/messages.h"
#include "platform/disk/folder_paths.h"
#include "screens/focus_frame.h"
#include "screens/picture_preview.h"
#include "screens/point_sizes.h"
#include "state/album_state.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>

namespace {

const QString SetUpFirstMessage =
    QStringLiteral("Проверьте, пожалуйста настройки, выбрав кнопку: Настроить.");
const QString NotReadyMessage = QStringLiteral("Нужно альбом настроить и подготовить");
const QString NoSuchFolderMessage =
    QStringLiteral("Папки «%1» нет. Проверьте путь или выберите папку в списке.");

} // namespace

FormV::FormV(AlbumState& record, SelectionLoad how, QWidget* parent)
    : QWidget(parent), album(record), ui(std::make_unique<Ui::FormV>()) {
    ui->setupUi(this);
    ApplyPointSizes(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ui->Label5->setPalette(QApplication::palette("QMenu"));
    // The lists are set before their events are bound: the load changes no folder.
    load(how);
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
    // Enter in the title box goes on as "Настроить" does; in the path box it
    // goes to the folder typed.
    connect(ui->Text2, &QLineEdit::returnPressed, this, &FormV::onSetUp);
    connect(ui->Text1, &QLineEdit::returnPressed, this, &FormV::onPathTyped);
}

FormV::~FormV() = default;

void FormV::closeEvent(QCloseEvent* event) {
    emit closing();
    QWidget::closeEvent(event);
}

// The lists start at the folder chosen last, or without one at the
// program's current folder, shown as after a folder change: the folder
// highlighted is the one the path line names and the count is made for.
void FormV::load(SelectionLoad how) {
    const std::optional<QString> chosen = FolderChosenLast();
    const QString start = chosen ? *chosen : CurrentFolder();
    ui->Drive1->showDriveOf(start);
    ui->Dir1->setPath(start);
    if (how == SelectionLoad::Start) {
        ApplySelectionDefaults(album, ui->Dir1->path());
    } else {
        SetStartingFolder(album, ui->Dir1->path());
        ui->Text2->setText(album.AlbumTitle);
    }
    onFolderChange(ui->Dir1->path());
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

// The path box takes a folder typed or pasted; the lists then show it as if
// the user had walked there.
void FormV::onPathTyped() {
    const QString typed = ui->Text1->text().trimmed();
    const QFileInfo folder(QDir::fromNativeSeparators(typed));
    if (typed.isEmpty() || !folder.isDir()) {
        ShowMessage(NoSuchFolderMessage.arg(typed));
        return;
    }
    const QString path = QDir::cleanPath(folder.absoluteFilePath());
    ui->Drive1->showDriveOf(path);
    if (path == ui->Dir1->path())
        onFolderChange(path);
    else
        ui->Dir1->setPath(path);
}

void FormV::onSetUp() {
    if (!CollectImages(album, ui->Text2->text()))
        return;
    RememberChosenFolder(album.SourceFolder);
    emit settingsRequested();
}

void FormV::onPrepare() {
    ShowMessage(album.PhotoCount == 0 ? NoImagesMessage : SetUpFirstMessage);
}

void FormV::onGenerate() {
    ShowMessage(NotReadyMessage);
}
