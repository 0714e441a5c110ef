#include "Lumisto_AppDialogs.h"

#include <QApplication>
#include <QPixmap>
#include <QSplashScreen>

#include "Lumisto_SystemColor.h"

using namespace Qt::StringLiterals;

namespace AppDialogs {

bool Available()
{
#ifdef LUMISTO_HAVE_APPDIALOGS
    return true;
#else
    return false;
#endif
}

std::optional<QColor> OwnColor(QWidget *parent, const TDesignData &design, const QColor &initial)
{
    Q_UNUSED(design);
    // Without the dialogs library the desktop's chooser stands in.
    return PromptSystemColor(parent, initial);
}

bool ChooseTexture(QWidget *parent, TDesignData &design)
{
    Q_UNUSED(parent);
    Q_UNUSED(design);
    return false;
}

bool EditSettings(QWidget *parent, TDesignData &design, TProgramOptions &options)
{
    Q_UNUSED(parent);
    Q_UNUSED(design);
    Q_UNUSED(options);
    return false;
}

void ShowAbout(QWidget *parent)
{
    Q_UNUSED(parent);
}

std::unique_ptr<QWidget> ShowSplash()
{
    QPixmap picture(u":/JPG/SPLASH"_s);
    if (!picture.isNull() && picture.size() != QSize(400, 200))
        picture = picture.scaled(400, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    auto splash = std::make_unique<QSplashScreen>(picture);
    splash->show();
    splash->repaint();
    QApplication::processEvents();
    return splash;
}

} // namespace AppDialogs
