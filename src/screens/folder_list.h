#pragma once

#include <QString>
#include <QTreeWidget>

// The folder list: the chain of folders from the root down to the current
// folder, and the current folder's subfolders beneath it. Opening an entry
// (a click, as in every file dialog, or Enter) makes it the current folder;
// opening the current
// folder itself chooses it again. The owner lists the current folder once
// and hands its subfolders to showSubfolders.
class FolderList : public QTreeWidget {
    Q_OBJECT

public:
    explicit FolderList(QWidget* parent = nullptr);

    // The current folder, as it was set ('/' separators, no final '/' except
    // for a root).
    QString path() const { return path_; }
    // Makes `folder` the current one and raises pathChanged when it differs
    // from it; the handler then shows the folder's subfolders.
    void setPath(const QString& folder);
    // Shows the chain down to the current folder, `subfolders` beneath it.
    void showSubfolders(const QStringList& subfolders);

signals:
    // The current folder changed, or the user opened it again.
    void pathChanged(const QString& folder);

protected:
    // The indentation alone shows the chain; nothing here folds.
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
    void keyPressEvent(QKeyEvent* event) override;
    // The click opened the entry already; the second click of a double
    // click would open whatever entry the new list shows beneath the mouse.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void open(const QString& folder);
    void markCutNames();

    QString path_;
};
