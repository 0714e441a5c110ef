#pragma once

#include "Unit_Var.h"

#include <QColor>

#include <memory>
#include <optional>

class QWidget;
class TDesignDocument;

/// The program's small dialogs (colour and texture chooser, settings, about,
/// splash) as the main window calls them, in one place.
namespace AppDialogs {

/// The program's own colour chooser with the design's colours as its last
/// row; nothing when cancelled.
std::optional<QColor> OwnColor(QWidget *parent, const TDesignData &design, const QColor &initial);

/// Makes PromptColor, in every window, open the program's own colour
/// chooser with the colours of design (which must outlive the handler).
void InstallOwnColorChooser(const TDesignData &design);

/// The texture chooser; on OK the document's texture is set in one edit.
void ChooseTexture(QWidget *parent, TDesignDocument &document);

/// The settings dialog; on OK options and showAges are changed, then the
/// document in one edit (also when its record stays the same, so the sheet
/// follows the options).
void EditSettings(QWidget *parent, TDesignDocument &document, TProgramOptions &options, bool &showAges);

/// The about dialog.
void ShowAbout(QWidget *parent);

/// The splash window, shown and painted at once; closed when released.
std::unique_ptr<QWidget> ShowSplash();

} // namespace AppDialogs
