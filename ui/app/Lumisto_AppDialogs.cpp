/*
 * Opens the program's dialogs for the main window. ChooseTexture and EditSettings let their dialog
 * edit a copy of the document's data, and write it back through document.Set only after
 * QDialog::Accepted, so Cancel leaves the document unchanged. InstallOwnColorChooser registers a
 * handler that captures design by reference and routes each colour request through OwnColor.
 */
#include "Lumisto_AppDialogs.h"

#include "Platform_Dialogs.h"
#include "TDesignDocument.h"

#include "Unit_DLG_Color_Change.h"
#include "Unit_DLG_Config.h"
#include "Unit_DLG_Info.h"
#include "Unit_DLG_Textur_Change.h"
#include "Unit_Splash.h"

namespace AppDialogs {

std::optional<QColor> OwnColor(QWidget *parent, const TDesignData &design, const QColor &initial)
{
    // The colour goes through TColor both ways; a cancel yields nullopt, not the initial colour.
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

void ChooseTexture(QWidget *parent, TDesignDocument &document)
{
    TDesignData design = document.Data();
    TDLG_Textur_Change dialog(design, parent);
    if (dialog.exec() == QDialog::Accepted)
        document.Set(design);
}

void EditSettings(QWidget *parent, TDesignDocument &document, TProgramOptions &options, bool &showAges)
{
    // The dialog shows the current data, options and showAges; none of them changes unless OK is
    // pressed.
    TDLG_Config dialog(document.Data(), options, showAges, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    TDesignData design = document.Data();
    dialog.ApplyTo(design, options);
    showAges = dialog.ShowAges();
    document.Set(design);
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
