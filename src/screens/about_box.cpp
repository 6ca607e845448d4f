#include "screens/about_box.h"

#include "format/site_address.h"
#include "screens/point_sizes.h"
#include "ui_about_box.h"

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::AboutBox>()) {
    ui->setupUi(this);
    ApplyPointSizes(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Left open, it does not keep the program running once the screens close.
    setAttribute(Qt::WA_QuitOnClose, false);
    ui->Label2->setText(AuthorSiteAddress());
    // Enter and Esc both close the box: OK is its default button, and Esc
    // rejects a dialog.
    connect(ui->cmdOK, &QPushButton::clicked, this, &QDialog::close);
}

AboutBox::~AboutBox() = default;
