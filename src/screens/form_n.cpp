#include "screens/form_n.h"

#include "ui_form_n.h"

#include "collect/album_folder.h"
#include "collect/album_folder_rules.h"
#include "collect/thumbnail_pairing.h"
#include "generate/location_notice.h"
#include "generate/web_copy_offer.h"
#include "screens/point_sizes.h"
#include "state/album_state.h"

FormN::FormN(AlbumState& record, SettingsLoad how, QWidget* parent)
    : QWidget(parent), album(record), ui(std::make_unique<Ui::FormN>()) {
    ui->setupUi(this);
    ApplyPointSizes(this);
    setAttribute(Qt::WA_DeleteOnClose);
    if (how == SettingsLoad::FromAlbum) {
        ui->Check1->setChecked(!album.NoThumbnails);
        ui->Check2->setChecked(album.UseFileNames);
        ui->Check3->setChecked(album.KeepSourceFolder);
        ui->Check4->setChecked(album.WebCopies);
    }
    applyTicks();
    // The options first: the step buttons come before them only in reading order.
    ui->Check2->setFocus();

    connect(ui->Check1, &QCheckBox::clicked, this, &FormN::onThumbnailsClick);
    connect(ui->Check2, &QCheckBox::clicked, this, &FormN::onFileNamesClick);
    connect(ui->Check3, &QCheckBox::clicked, this, &FormN::onKeepFolderClick);
    connect(ui->Check4, &QCheckBox::clicked, this, &FormN::onWebCopiesClick);
    connect(ui->Command1, &QPushButton::clicked, this, &FormN::selectionRequested);
    connect(ui->Command2, &QPushButton::clicked, this, &FormN::onPrepare);
}

FormN::~FormN() = default;

void FormN::applyTicks() {
    // An album opened for editing is written again in its place with the
    // texts and thumbnails of its pages: the ticks show that, and no scan runs.
    if (album.OpenedAlbum) {
        ui->Check1->setChecked(!album.NoThumbnails);
        showThumbnailLabel(!album.NoThumbnails);
        ui->Check2->setChecked(false);
        onFileNamesClick(false);
        ui->Check3->setChecked(false);
        onKeepFolderClick(false);
        return;
    }
    onThumbnailsClick(ui->Check1->isChecked());
    onFileNamesClick(ui->Check2->isChecked());
    onKeepFolderClick(ui->Check3->isChecked());
}

void FormN::onThumbnailsClick(bool ticked) {
    // The label follows the tick before the scan, whose messages then stand
    // beside the text they explain.
    showThumbnailLabel(ticked);
    const bool withThumbnails = ThumbnailScan(album, ticked);
    ui->Check1->setChecked(withThumbnails);
    showThumbnailLabel(withThumbnails);
}

void FormN::showThumbnailLabel(bool withThumbnails) {
    ui->Label3->setVisible(withThumbnails);
    ui->Label2->setVisible(!withThumbnails);
}

void FormN::onFileNamesClick(bool ticked) {
    ui->Label5->setVisible(ticked);
    ui->Label4->setVisible(!ticked);
    SetUseFileNames(album, ticked);
}

void FormN::onKeepFolderClick(bool ticked) {
    ui->Label6->setVisible(ticked);
    ui->Label7->setVisible(!ticked);
    SetKeepSourceFolder(album, ticked);
    // In place the album's photos are the originals themselves.
    ui->Check4->setEnabled(ticked);
    ui->Label9->setVisible(ticked);
    ui->Label10->setVisible(!ticked);
    if (!ticked)
        ui->Check4->setChecked(false);
    onWebCopiesClick(ui->Check4->isChecked());
}

void FormN::onWebCopiesClick(bool ticked) {
    SetWebCopies(album, ticked);
}

void FormN::onPrepare() {
    OfferWebCopies(album);
    TellOfLocations(album);
    ui->Check4->setChecked(album.WebCopies);
    const PrepareOutcome outcome = PrepareAlbumFolder(album);
    if (outcome == PrepareOutcome::Refused) {
        emit anotherTitleRequested();
        return;
    }
    if (outcome == PrepareOutcome::MadeFolder)
        emit albumFolderMade(KeepModeAlbumFolder(album));
    emit preparationRequested();
}
