#pragma once

#include <QComboBox>
#include <QString>

// The drive list: the mounted volumes, each shown by its root folder and name.
class DriveList : public QComboBox {
    Q_OBJECT

public:
    explicit DriveList(QWidget* parent = nullptr);

    // Lists the volumes again and shows the one that holds `folder`, quietly.
    void showDriveOf(const QString& folder);
    // The root folder of the volume shown ('/' separators).
    QString drive() const;

signals:
    // The user, or the code, chose another volume.
    void driveChanged(const QString& drive);
};
