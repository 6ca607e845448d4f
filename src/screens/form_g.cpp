#include "screens/form_g.h"

#include "ui_form_g.h"

#include "generate/album_layout.h"
#include "generate/build_album.h"
#include "platform/desktop_open.h"
#include "platform/messages.h"
#include "platform/progress.h"
#include "screens/line_breaks.h"
#include "screens/picture_preview.h"
#include "screens/point_sizes.h"
#include "screens/wizard_flow.h"
#include "state/album_state.h"

#include <QDir>

namespace {

const QString ViewQuestion = QStringLiteral("Просматривать будем?");
const QString ViewCaption = QStringLiteral("Генерация выполнена");
const QString InPlaceEndMessage =
    QStringLiteral("Вы сделали исходную папку фотоальбомом. Работа программы заканчивается.");

// A bar and its component mirror each other: a bar at the top (0) gives 255.
int Mirrored(int value) {
    return 255 - value;
}

QString ResultText(const QString& folder) {
    return QStringLiteral("Ваш альбом в папке: \r\n") + QDir::toNativeSeparators(folder) +
           QStringLiteral("\r\nДля просмотра выберите файл start.htm");
}

} // namespace

FormG::FormG(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::FormG>()) {
    ui->setupUi(this);
    ApplyPointSizes(this);
    setAttribute(Qt::WA_DeleteOnClose);

    connect(ui->VScroll1, &QScrollBar::valueChanged, this,
            [this](int value) { onBarChange(Album.BackRed, value); });
    connect(ui->VScroll2, &QScrollBar::valueChanged, this,
            [this](int value) { onBarChange(Album.BackGreen, value); });
    connect(ui->VScroll3, &QScrollBar::valueChanged, this,
            [this](int value) { onBarChange(Album.BackBlue, value); });
    connect(ui->Text1, &QPlainTextEdit::textChanged, this,
            [this] { Album.AlbumDescription = StoredText(ui->Text1->toPlainText()); });
    connect(ui->Command1, &QPushButton::clicked, this, &FormG::onCreate);

    ui->Label1->setText(Album.AlbumTitle);
    ui->Label4->setText(Album.PhotoTitles[1]);
    ui->Label5->setText(Album.PhotoTitles[2]);
    ShowPicture(ui->Image1, Album.ImagePaths[1]);
    ShowPicture(ui->Image2, Album.ImagePaths[2]);
    ui->Text1->setPlainText(ShownText(Album.AlbumDescription));
    showAlbumColour();
    ui->Label10->clear();
}

FormG::~FormG() = default;

void FormG::showAlbumColour() {
    // Each bar's handler stores back the component it was just set from.
    ui->VScroll1->setValue(Mirrored(Album.BackRed));
    ui->VScroll2->setValue(Mirrored(Album.BackGreen));
    ui->VScroll3->setValue(Mirrored(Album.BackBlue));
    showBackground();
}

void FormG::showProgress(const QString& caption) {
    ui->Label10->setText(ShownText(caption));
    ui->Label10->repaint();
}

void FormG::onBarChange(qint32& component, int value) {
    component = Mirrored(value);
    showBackground();
}

void FormG::showBackground() {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(Album.BackRed, Album.BackGreen, Album.BackBlue));
    setPalette(colours);
}

void FormG::onCreate() {
    const FileResult failure = BuildAlbum();
    // The last caption is seen before the outcome.
    PaintPendingProgress();
    if (failure) {
        // Nothing closes: the user can mend the cause and build again.
        ShowMessage(FailureText(*failure));
        return;
    }
    ui->Label10->setText(
        ShownText(ResultText(Album.KeepSourceFolder ? Album.SourceFolder : Album.AlbumFolder)));
    if (AskYesNo(ViewQuestion, ViewCaption)) {
        const QString startPage = Album.AlbumFolder + StartPageName;
        if (!OpenWithDesktop(startPage))
            ShowMessage(QStringLiteral("Не удалось открыть страницу альбома:\n") +
                        QDir::toNativeSeparators(startPage));
    }
    if (Album.KeepSourceFolder) {
        close();
        return;
    }
    ShowMessage(InPlaceEndMessage);
    EndProgram();
}
