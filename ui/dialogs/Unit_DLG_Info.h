#pragma once

#include <QDialog>

class QLabel;
class TNoxLinkLabel;
class TVistaQuadButton;

/// The program's version as it follows "Version ": "1.5 (64-bit)".
QString ProgramVersionText();
/// The maker's short notice ("© 2026 Kestrova"), as the about box, the splash
/// window and the main window's caption show it.
QString MakerNoticeText();
/// The maker's mail and web addresses of the about box.
QString MakerMailAddress();
QString MakerWebAddress();
/// The systems the program runs on, as the about box names them.
QString SupportedSystemsText();

/// The about box "Information": a borderless window on the banner picture
/// with the version, the supported systems, the disclaimer and two links to
/// the maker. OK, Enter and Esc close it.
class TDLG_Info : public QDialog
{
    Q_OBJECT

public:
    explicit TDLG_Info(QWidget *parent = nullptr);

private:
    QLabel *Image_Banner;
    QLabel *Label_AppVersion;
    QLabel *Label_BS;
    TNoxLinkLabel *Label_Mail;
    TNoxLinkLabel *Label_Web;
    QLabel *Label_Notice;
    TVistaQuadButton *Button_OK;
};
