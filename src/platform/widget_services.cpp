/*
 * Connects the core's message and file-opening hooks to Qt: modal message boxes and the desktop's
 * own handler for a file. The boxes are widgets, so a QApplication must exist by the time one is
 * shown.
 */
#include "platform/widget_services.h"

#include "platform/desktop_open.h"
#include "platform/messages.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace {

bool ShowMessageBox(const MessageRequest& request) {
    QMessageBox box(QMessageBox::NoIcon, request.caption, request.text);
    if (!request.yesNo) {
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.exec();
        return true;
    }
    QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Escape or closing the box counts as No, so only the Yes button gives true.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

bool OpenFile(const QString& filePath) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
}

} // namespace

void InstallWidgetServices() {
    SetMessagePresenter(ShowMessageBox);
    SetOpenFunction(OpenFile);
}
