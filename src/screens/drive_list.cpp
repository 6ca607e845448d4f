#include "screens/drive_list.h"

#include <QDir>
#include <QSignalBlocker>
#include <QStorageInfo>

#include <algorithm>

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            emit driveChanged(drive());
    });
}

void DriveList::showDriveOf(const QString& folder) {
    const QSignalBlocker quiet(this);
    clear();
    QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    std::sort(volumes.begin(), volumes.end(), [](const QStorageInfo& a, const QStorageInfo& b) {
        return a.rootPath() < b.rootPath();
    });
    for (const QStorageInfo& volume : volumes) {
        QString text = QDir::toNativeSeparators(volume.rootPath());
        if (!volume.name().isEmpty())
            text += QStringLiteral(" [%1]").arg(volume.name());
        addItem(text, volume.rootPath());
    }
    setCurrentIndex(findData(QStorageInfo(folder).rootPath()));
}

QString DriveList::drive() const {
    return currentData().toString();
}
