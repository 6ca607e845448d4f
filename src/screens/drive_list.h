#pragma once

#include <QComboBox>
#include <QString>

// The drive list: the mounted volumes, each shown by its root folder and name.
// Closed it shows one volume; the others are read when the user comes to the
// list, so a card put in after the start is there when the list opens.
class DriveList : public QComboBox {
    Q_OBJECT

public:
    explicit DriveList(QWidget* parent = nullptr);

    // Shows the volume that holds `folder`, quietly.
    void showDriveOf(const QString& folder);
    // The root folder of the volume shown ('/' separators).
    QString drive() const;

    void showPopup() override;

signals:
    // The user, or the code, chose another volume.
    void driveChanged(const QString& drive);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    // Lists the mounted volumes again, the one shown staying shown, quietly.
    void listVolumes();
};
