#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class FormN;
}

// The settings screen: thumbnails, texts from file names, and whether the
// source folder stays untouched; each tick shows the label that explains it.
class FormN : public QWidget {
    Q_OBJECT

public:
    explicit FormN(QWidget* parent = nullptr);
    ~FormN() override;

private:
    void onThumbnailsClick(bool ticked);
    void onFileNamesClick(bool ticked);
    void onKeepFolderClick(bool ticked);
    void onPrepare();

    std::unique_ptr<Ui::FormN> ui;
};
