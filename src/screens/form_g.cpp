#include "screens/form_g.h"

#include "ui_form_g.h"

#include "generate/album_layout.h"
#include "generate/build_album.h"
#include "generate/web_copy_border.h"
#include "platform/desktop/desktop_open.h"
#include "platform/desktop/messages.h"
#include "platform/desktop/progress.h"
#include "screens/focus_frame.h"
#include "screens/line_breaks.h"
#include "screens/picture_preview.h"
#include "screens/point_sizes.h"
#include "state/album_state.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>

namespace {

const QString ViewQuestion = QStringLiteral("Просматривать будем?");
const QString ViewCaption = QStringLiteral("Генерация выполнена");
const QString BrowserNotStartedMessage =
    QStringLiteral("Не удалось запустить браузер. Откройте страницу альбома в нём сами:\n%1");
const QString BusyTitle = QStringLiteral(" — альбом создаётся, подождите");
const QString BusyNotice = QStringLiteral("Подождите: альбом ещё создаётся");
const QString InPlaceEndMessage =
    QStringLiteral("Вы сделали исходную папку фотоальбомом. Работа программы заканчивается.");

// Each bar's handle in its component's colour, dark on a light trough, so its
// place shows at a glance; the keys, the wheel and a click on the trough move it.
QString BarStyle(const char* handle) {
    return QStringLiteral(
               "QScrollBar:vertical { background: #F4F4F4; border: 1px solid #404040; "
               "width: 17px; margin: 0; }"
               "QScrollBar::handle:vertical { background: %1; border: 1px solid #101010; "
               "min-height: 12px; }"
               "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical "
               "{ height: 0; border: none; background: none; }"
               "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
        .arg(QLatin1String(handle));
}

// A bar and its component mirror each other: a bar at the top (0) gives 255.
int Mirrored(int value) {
    return 255 - value;
}

QString ResultText(const QString& folderLine) {
    return QStringLiteral("Ваш альбом в папке: \r\n") + folderLine +
           QStringLiteral("\r\nДля просмотра выберите файл start.htm");
}

} // namespace

FormG::FormG(AlbumState& record, QWidget* parent)
    : QWidget(parent), album(record), ui(std::make_unique<Ui::FormG>()) {
    ui->setupUi(this);
    designedTitle = windowTitle();
    ApplyPointSizes(this);
    FrameFocusOf(this, {ui->VScroll1, ui->VScroll2, ui->VScroll3, ui->Text1});
    setAttribute(Qt::WA_DeleteOnClose);
    ui->VScroll1->setStyleSheet(BarStyle("#D00000"));
    ui->VScroll2->setStyleSheet(BarStyle("#008000"));
    ui->VScroll3->setStyleSheet(BarStyle("#0000D0"));
    // The value under a bar follows its handle while it is dragged, before the
    // colour takes it on release.
    for (auto [bar, value] :
         {std::pair{ui->VScroll1, ui->Value1}, std::pair{ui->VScroll2, ui->Value2},
          std::pair{ui->VScroll3, ui->Value3}})
        connect(bar, &QScrollBar::sliderMoved, value,
                [value](int position) { value->setNum(Mirrored(position)); });

    connect(ui->VScroll1, &QScrollBar::valueChanged, this,
            [this](int value) { onBarChange(ColourComponent::Red, value); });
    connect(ui->VScroll2, &QScrollBar::valueChanged, this,
            [this](int value) { onBarChange(ColourComponent::Green, value); });
    connect(ui->VScroll3, &QScrollBar::valueChanged, this,
            [this](int value) { onBarChange(ColourComponent::Blue, value); });
    connect(ui->Text1, &QPlainTextEdit::textChanged, this, [this] {
        SetAlbumDescription(album, StoredText(*ui->Text1));
        if (!showingAlbum)
            emit workChanged(WorkKind::Description);
    });
    connect(ui->Command1, &QPushButton::clicked, this, &FormG::onCreate);

    showAlbum();
    ui->Label10->clear();
    // The screen's first question is the colour; "Создать" waits for a choice.
    ui->VScroll1->setFocus();
}

FormG::~FormG() = default;

void FormG::showAlbum() {
    showingAlbum = true;
    ui->Label1->setText(album.AlbumTitle);
    ui->Label4->setText(album.PhotoTitles[1]);
    ui->Label5->setText(album.PhotoTitles[2]);
    ui->Text1->setPlainText(ShownText(album.AlbumDescription));
    showAlbumColour();
    showingAlbum = false;
}

void FormG::showAlbumColour() {
    // Each bar's handler stores back the component it was just set from.
    ui->VScroll1->setValue(Mirrored(album.BackRed));
    ui->VScroll2->setValue(Mirrored(album.BackGreen));
    ui->VScroll3->setValue(Mirrored(album.BackBlue));
    showBackground();
}

void FormG::countBuildStep() {
    ui->ProgressBar1->setValue(ui->ProgressBar1->value() + 1);
}

void FormG::showProgressPhoto(int photo) {
    ui->ProgressBar1->setFormat(
        QStringLiteral("Фото %1 из %2").arg(photo).arg(int(album.PhotoCount)));
}

void FormG::showProgress(const QString& caption) {
    ui->Label10->setText(ShownText(caption));
    ui->Label10->repaint();
    ui->ProgressBar1->repaint();
}

// The build keeps this screen's record and widgets to the end; the pauses
// repaint the window, and a close asked for meanwhile waits for the outcome.
void FormG::closeEvent(QCloseEvent* event) {
    if (building) {
        event->ignore();
        QApplication::beep();
        ui->ProgressBar1->setFormat(BusyNotice);
        ui->ProgressBar1->repaint();
        return;
    }
    QWidget::closeEvent(event);
}

// A long folder gives way in the middle, so that the last line, which tells
// what to open, always shows; the whole folder is the label's tooltip.
void FormG::showResult(const QString& folder) {
    const QString shown = QDir::toNativeSeparators(folder);
    const QString fitted = ui->Label10->fontMetrics().elidedText(
        shown, Qt::ElideMiddle, ui->Label10->contentsRect().width());
    ui->Label10->setText(ShownText(ResultText(fitted)));
    ui->Label10->setToolTip(shown);
}

void FormG::showBusy(bool busy) {
    emit buildRunning(busy);
    if (busy) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        setWindowTitle(designedTitle + BusyTitle);
    } else {
        // Clicks made meanwhile reach the controls while they take none.
        QCoreApplication::processEvents();
        QApplication::restoreOverrideCursor();
        setWindowTitle(designedTitle);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{ui->Command1, ui->VScroll1,
                                                            ui->VScroll2, ui->VScroll3, ui->Text1})
        control->setEnabled(!busy);
    repaint();
}

void FormG::onBarChange(ColourComponent component, int value) {
    SetBackgroundComponent(album, component, Mirrored(value));
    showBackground();
    if (!showingAlbum)
        emit workChanged(WorkKind::Colour);
}

void FormG::showBackground() {
    ui->Value1->setNum(album.BackRed);
    ui->Value2->setNum(album.BackGreen);
    ui->Value3->setNum(album.BackBlue);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(album.BackRed, album.BackGreen, album.BackBlue));
    setPalette(colours);
    // The frames of an opened album's web copies follow the colour.
    ShowPicture(ui->Image1, album.ImagePaths[1], WebCopyFrameColour(album));
    ShowPicture(ui->Image2, album.ImagePaths[2], WebCopyFrameColour(album));
}

void FormG::onCreate() {
    // The bar takes the place of the footer line while the build runs.
    ui->ProgressBar1->setRange(0, BuildStepCount(album));
    ui->ProgressBar1->setValue(0);
    ui->ProgressBar1->setFormat(QString());
    ui->Label7->hide();
    ui->ProgressBar1->show();
    building = true;
    showBusy(true);
    const std::optional<BuildProblem> problem = BuildAlbum(album);
    building = false;
    // The last caption is seen before the outcome.
    PaintPendingProgress();
    showBusy(false);
    ui->ProgressBar1->hide();
    ui->Label7->show();
    if (problem) {
        // Nothing closes: the user can mend the cause and build again.
        ShowMessage(BuildProblemText(*problem));
        return;
    }
    emit albumBuilt();
    // The folder named is the one that holds start.htm, in both modes.
    showResult(album.AlbumFolder);
    if (AskYesNo(ViewQuestion, ViewCaption, EscapeGives::No)) {
        const QString startPage = album.AlbumFolder + StartPageName;
        if (!OpenWithDesktop(startPage))
            ShowMessage(BrowserNotStartedMessage.arg(QDir::toNativeSeparators(startPage)));
    }
    if (album.KeepSourceFolder) {
        close();
        return;
    }
    ShowMessage(InPlaceEndMessage);
    emit endRequested();
}
