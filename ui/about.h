#pragma once

#include <QDialog>

// The about dialog: version, mail and web links.
class TaboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TaboutForm(QWidget* parent = nullptr);
    ~TaboutForm() override;
};
