#pragma once

#include <QListWidget>
#include <QString>

// The file list: the ordinary files of one folder that match its pattern
// (every file while the pattern is empty), in the folder listing's order.
class FileList : public QListWidget {
    Q_OBJECT

public:
    explicit FileList(QWidget* parent = nullptr);

    QString path() const { return path_; }
    QString pattern() const { return pattern_; }
    void setPath(const QString& folder);
    void setPattern(const QString& pattern);
    // The selected file's name, empty when none is selected.
    QString selectedName() const;

private:
    void refill();

    QString path_;
    QString pattern_;
};
