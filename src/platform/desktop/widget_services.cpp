#include "platform/desktop/widget_services.h"

#include "platform/desktop/desktop_open.h"
#include "platform/desktop/file_opener.h"
#include "platform/desktop/messages.h"
#include "platform/desktop/pause.h"
#include "platform/desktop/progress.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace {

// Window managers draw a caption in a bold title font beside the window's
// icon and buttons; a box narrower than that cuts its caption short.
int CaptionWidth(const QString& caption) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const int iconAndButtons = 3 * QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return QFontMetrics(font).horizontalAdvance(caption) + iconAndButtons;
}

void WidenForCaption(QMessageBox& box, const QString& caption) {
    // The box sizes itself to its layout, so the width is asked of it there.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(
            new QSpacerItem(CaptionWidth(caption), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
}

// The boxes open now, the latest last: a box may open over another.
QList<QPointer<QMessageBox>> openBoxes;

class OpenBox {
public:
    explicit OpenBox(QMessageBox* box) : box_(box) { openBoxes.append(box); }
    ~OpenBox() { openBoxes.removeAll(box_); }
    OpenBox(const OpenBox&) = delete;
    OpenBox& operator=(const OpenBox&) = delete;

private:
    QPointer<QMessageBox> box_;
};

void CloseOpenBoxes() {
    for (const QPointer<QMessageBox>& box : openBoxes) {
        if (box)
            box->reject();
    }
}

// The box stands over the screen that asked, which is the one the user works
// in; without one it stands where the window manager puts it.
bool ShowMessageBox(const MessageRequest& request) {
    QMessageBox box(QMessageBox::NoIcon, request.caption, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const OpenBox open(&box);
    if (!request.yesNo) {
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        WidenForCaption(box, request.caption);
        box.exec();
        return true;
    }
    QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    box.setDefaultButton(request.noIsDefault ? no : yes);
    box.setEscapeButton(request.escape == EscapeGives::Yes ? yes : no);
    WidenForCaption(box, request.caption);
    box.exec();
    return box.clickedButton() == yes;
}

void PauseRepainting(int milliseconds) {
    PaintPendingProgress();
    QEventLoop wait;
    QTimer::singleShot(milliseconds, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void InstallWidgetServices() {
    SetMessagePresenter(ShowMessageBox);
    SetOpenBoxCloser(CloseOpenBoxes);
    SetOpenFunction(OpenWithDesktopProgram);
}

void InstallRepaintingPause() {
    SetPauseFunction(PauseRepainting);
}
