#include "Lumisto_AppDialogs.h"

#include "Platform_Dialogs.h"

#include "Unit_DLG_Color_Change.h"
#include "Unit_DLG_Config.h"
#include "Unit_DLG_Info.h"
#include "Unit_DLG_Textur_Change.h"
#include "Unit_Splash.h"

namespace AppDialogs {

std::optional<QColor> OwnColor(QWidget *parent, const TDesignData &design, const QColor &initial)
{
    const std::optional<TColor> chosen =
        ChooseOwnColor(parent, design, RGBColor(initial.red(), initial.green(), initial.blue()));
    if (!chosen)
        return std::nullopt;
    return ToQColor(*chosen);
}

void InstallOwnColorChooser(const TDesignData &design)
{
    SetColorHandler([&design](QWidget *parent, const QColor &initial) { return OwnColor(parent, design, initial); });
}

bool ChooseTexture(QWidget *parent, TDesignData &design)
{
    TDLG_Textur_Change dialog(design, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool EditSettings(QWidget *parent, TDesignData &design, TProgramOptions &options, bool &showAges)
{
    TDLG_Config dialog(design, options, showAges, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.ApplyTo(design, options);
    showAges = dialog.ShowAges();
    return true;
}

void ShowAbout(QWidget *parent)
{
    TDLG_Info(parent).exec();
}

std::unique_ptr<QWidget> ShowSplash()
{
    auto splash = std::make_unique<TForm_Splash>();
    splash->ShowNow();
    return splash;
}

} // namespace AppDialogs
