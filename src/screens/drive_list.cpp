#include "screens/drive_list.h"

#include <QDir>
#include <QFocusEvent>
#include <QSignalBlocker>
#include <QStorageInfo>

#include <algorithm>

namespace {

QString TextOf(const QStorageInfo& volume) {
    QString text = QDir::toNativeSeparators(volume.rootPath());
    if (!volume.name().isEmpty())
        text += QStringLiteral(" [%1]").arg(volume.name());
    return text;
}

} // namespace

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            emit driveChanged(drive());
    });
}

void DriveList::showDriveOf(const QString& folder) {
    const QSignalBlocker quiet(this);
    clear();
    const QStorageInfo volume(folder);
    addItem(TextOf(volume), volume.rootPath());
    setCurrentIndex(0);
}

QString DriveList::drive() const {
    return currentData().toString();
}

void DriveList::showPopup() {
    listVolumes();
    QComboBox::showPopup();
}

// Keys, the wheel and a click all bring the focus first. The focus that comes
// back from the list's own popup finds it read when the popup opened.
void DriveList::focusInEvent(QFocusEvent* event) {
    if (event->reason() != Qt::PopupFocusReason)
        listVolumes();
    QComboBox::focusInEvent(event);
}

void DriveList::listVolumes() {
    const QSignalBlocker quiet(this);
    const QString shown = drive();
    const QString shownText = currentText();
    QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    std::sort(volumes.begin(), volumes.end(), [](const QStorageInfo& a, const QStorageInfo& b) {
        return a.rootPath() < b.rootPath();
    });
    clear();
    for (const QStorageInfo& volume : volumes)
        addItem(TextOf(volume), volume.rootPath());
    // A volume taken away while it is shown stays until another is chosen.
    if (findData(shown) < 0 && !shown.isEmpty())
        addItem(shownText, shown);
    setCurrentIndex(findData(shown));
}
