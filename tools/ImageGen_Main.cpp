// lumisto-imagegen: draws the program's own pictures (sample photo, background
// textures, title page pictures, cursors, icons) into the resources folder.
// Every run gives the same files: all noise is seeded, nothing depends on the
// clock or a random device.

#include "ImageGen_Banner.h"
#include "ImageGen_Cover.h"
#include "ImageGen_Cursors.h"
#include "ImageGen_Icons.h"
#include "ImageGen_Photo.h"
#include "ImageGen_Textures.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>

#include <cstdio>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Quality setting for every JPEG the writer produces. PNG output ignores it.
constexpr int JpegQuality = 90;

/// Sizes of the program icon in the desktop's hicolor theme.
constexpr int HicolorSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

/// Size of the program icon inside the program (and twice that for @2x).
constexpr int ProgramIconSize = 128;

// Writes files under one root folder, creating their folders as needed. Every failure throws
// std::runtime_error, which main catches and turns into exit code 2.
class TWriter
{
public:
    explicit TWriter(const QString &root)
        : m_root(root)
    {
    }

    // The jpeg flag selects both the encoder and the conversion below. Callers pass false for
    // cursors and icons so their transparency survives.
    void image(const QString &relativePath, const QImage &image, bool jpeg) const
    {
        const QString path = prepare(relativePath);
        QImageWriter writer(path, jpeg ? "jpeg" : "png");
        if (jpeg) {
            writer.setQuality(JpegQuality);
            writer.setOptimizedWrite(true);
        }
        // Opaque JPEG; PNG keeps the alpha channel of cursors and icons.
        const QImage out = jpeg ? image.convertToFormat(QImage::Format_RGB888) : image;
        // The conversion happens before the write, so a failing write still throws with the
        // writer's own error text.
        if (!writer.write(out))
            throw std::runtime_error((u"cannot write "_s + path + u": "_s + writer.errorString()).toStdString());
        // The count only grows after a successful write, so the total that main prints matches the
        // files actually on disk.
        ++m_count;
    }

    void text(const QString &relativePath, const QByteArray &content) const
    {
        const QString path = prepare(relativePath);
        // QSaveFile writes to a temporary file and only replaces the target on commit, so a failed
        // write leaves any earlier file untouched.
        QSaveFile file(path);
        // A short write is treated like an open or commit failure.
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
            throw std::runtime_error((u"cannot write "_s + path + u": "_s + file.errorString()).toStdString());
        ++m_count;
    }

    int count() const { return m_count; }

private:
    // Joins the relative path onto the root and creates every missing parent folder. mkpath also
    // succeeds when the folder already exists.
    QString prepare(const QString &relativePath) const
    {
        const QString path = QDir(m_root).filePath(relativePath);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            throw std::runtime_error((u"cannot create the folder of "_s + path).toStdString());
        return path;
    }

    QString m_root;
    // Mutable so the const writer in main can still count the files it writes.
    mutable int m_count = 0;
};

// Draws textures 1 to TextureCount in order. They are used only for the overview sheet.
QList<QImage> AllTextures()
{
    QList<QImage> textures;
    for (int n = 1; n <= TextureCount; ++n)
        textures.append(MakeTexture(n));
    return textures;
}

/// The groups of pictures the generator draws; --only picks some of them.
const QStringList Groups{u"photo"_s, u"textures"_s, u"title"_s, u"banners"_s, u"cursors"_s, u"icons"_s};

// Writes each requested group independently, in a fixed order. The sample photo is drawn at most
// once and shared.
void WriteResources(const TWriter &out, const QStringList &groups)
{
    // The title and banner pictures are built from the photo, so --only banners still draws it,
    // but only the photo group saves JPG_FOTO.jpg.
    const bool needPhoto =
        groups.contains(u"photo"_s) || groups.contains(u"title"_s) || groups.contains(u"banners"_s);
    const QImage photo = needPhoto ? MakeSamplePhoto() : QImage();
    if (groups.contains(u"photo"_s))
        out.image(u"jpg/JPG_FOTO.jpg"_s, photo, true);

    if (groups.contains(u"textures"_s)) {
        for (int n = 1; n <= TextureCount; ++n)
            out.image(u"jpg/JPG_MU%1.jpg"_s.arg(n, 2, 10, QLatin1Char('0')), MakeTexture(n), true);
    }

    if (groups.contains(u"title"_s)) {
        out.image(u"jpg/JPG_COVER.jpg"_s, MakeCoverPlaceholder(), true);
        // Layouts 1 to 4 become LAYOUT_1.jpg to LAYOUT_4.jpg, each made from the same photo.
        for (int layout = 1; layout <= 4; ++layout)
            out.image(u"jpg/LAYOUT_%1.jpg"_s.arg(layout), MakeLayoutPreview(layout, photo), true);
    }

    if (groups.contains(u"banners"_s)) {
        out.image(u"jpg/SPLASH.jpg"_s, MakeSplash(photo), true);
        out.image(u"jpg/BANNER.jpg"_s, MakeBanner(photo), true);
    }

    if (groups.contains(u"cursors"_s)) {
        for (const TCursorPicture &cursor : CursorList()) {
            // Each cursor is written at scale 1 and at scale 2, the @2x copy for high-density
            // screens.
            out.image(u"cursors/%1.png"_s.arg(cursor.name), MakeCursor(cursor.name, 1), false);
            out.image(u"cursors/%1@2x.png"_s.arg(cursor.name), MakeCursor(cursor.name, 2), false);
        }
        // The generated header is written together with the cursor images.
        out.text(u"Resources_Cursors.h"_s, CursorHeaderText());
    }

    if (groups.contains(u"icons"_s)) {
        for (const TIconPicture &icon : IconList()) {
            // The @2x file doubles the logical size, so a 24-pixel icon is drawn at 48 pixels.
            out.image(u"icons/%1.png"_s.arg(icon.name), MakeIcon(icon.name, icon.size), false);
            out.image(u"icons/%1@2x.png"_s.arg(icon.name), MakeIcon(icon.name, 2 * icon.size), false);
        }
        out.image(u"icons/nox-lumisto.png"_s, MakeProgramIcon(ProgramIconSize), false);
        out.image(u"icons/nox-lumisto@2x.png"_s, MakeProgramIcon(2 * ProgramIconSize), false);
        // %1 is used twice and both are filled, so size 48 gives
        // hicolor/48x48/apps/nox-lumisto.png.
        for (const int size : HicolorSizes)
            out.image(u"hicolor/%1x%1/apps/nox-lumisto.png"_s.arg(size), MakeProgramIcon(size), false);
        out.text(u"hicolor/scalable/apps/nox-lumisto.svg"_s, ProgramIconSvg());
    }
}

} // namespace

// Exit codes: 0 on success, 1 for bad arguments, 2 when a file cannot be written. --overview is
// checked first and wins over --output.
int main(int argc, char *argv[])
{
    // Painting text on the overview sheet needs a GUI application; no window opens.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(u"lumisto-imagegen"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Draws the built-in pictures of Nox Lumisto."_s);
    parser.addHelpOption();
    const QCommandLineOption outputOption(u"output"_s, u"Resources folder to write into."_s, u"folder"_s);
    const QCommandLineOption overviewOption(
        u"overview"_s, u"Only write a sheet of all textures, each tiled 3 x 3, to this PNG file."_s, u"file"_s);
    const QCommandLineOption scaleOption(u"overview-scale"_s, u"Scale of the overview sheet (default 0.5)."_s,
                                         u"factor"_s, u"0.5"_s);
    const QCommandLineOption onlyOption(u"only"_s,
                                        u"Draw only these groups, comma-separated: %1."_s.arg(Groups.join(u", "_s)),
                                        u"groups"_s);
    parser.addOptions({outputOption, overviewOption, scaleOption, onlyOption});
    // Handles --help and unknown options itself before the checks below run.
    parser.process(app);

    try {
        if (parser.isSet(overviewOption)) {
            bool ok = false;
            // Rejects text that is not a number, and any scale outside (0, 1].
            const double scale = parser.value(scaleOption).toDouble(&ok);
            if (!ok || scale <= 0.0 || scale > 1.0) {
                std::fprintf(stderr, "--overview-scale must be a number above 0 and at most 1\n");
                return 1;
            }
            const QString file = parser.value(overviewOption);
            // The sheet is saved directly, not through TWriter, so the folder of the file must
            // already exist.
            const QImage sheet = MakeTextureOverview(AllTextures(), scale);
            if (!sheet.save(file, "png")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 2;
            }
            std::printf("%s\n", qPrintable(file));
            return 0;
        }
        if (!parser.isSet(outputOption)) {
            std::fprintf(stderr, "give --output <resources folder> or --overview <file>\n");
            return 1;
        }
        QStringList groups = Groups;
        if (parser.isSet(onlyOption)) {
            // Empty parts are dropped, so "photo,,icons" gives two groups. Names are not trimmed,
            // so a space after a comma makes a name unknown.
            groups = parser.value(onlyOption).split(u',', Qt::SkipEmptyParts);
            for (const QString &group : std::as_const(groups)) {
                if (!Groups.contains(group)) {
                    std::fprintf(stderr, "unknown group %s; known are %s\n", qPrintable(group),
                                 qPrintable(Groups.join(u", "_s)));
                    return 1;
                }
            }
        }
        // Every path under --output is resolved relative to this folder.
        const TWriter out(parser.value(outputOption));
        WriteResources(out, groups);
        std::printf("%d files written to %s\n", out.count(), qPrintable(parser.value(outputOption)));
    } catch (const std::exception &error) {
        // Reports the failing path and the reason. Files written before the failure stay in place.
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
    return 0;
}
