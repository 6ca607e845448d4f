#pragma once

#include <QListWidget>
#include <QString>
#include <QStringList>

class OneRowSize;

// The file list: the files of one folder, as the folder's listing found them
// (every ordinary file, or only those that match the photo pattern), in the
// listing's order. The owner lists the folder once and hands the names here.
class FileList : public QListWidget {
    Q_OBJECT

public:
    explicit FileList(QWidget* parent = nullptr);

    void showFiles(const QStringList& names);
    // The selected file's name, empty when none is selected.
    QString selectedName() const;

private:
    OneRowSize* rowSize_;
};
