#pragma once
// The information dialog: a top-level modal window, centred on the screen when it comes
// into existence and found where the user left it when shown again.
#include <QDialog>

class FrmTVLInfo : public QDialog {
    Q_OBJECT
public:
    explicit FrmTVLInfo(QWidget* parent = nullptr);
    static QString InformationText();

private:
    void CentreOnScreen();
};
