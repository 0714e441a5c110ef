#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

/// A folder of photos for the suggestion, made with ImageMagick and dated
/// with exiftool: a sharp photo and its blurred twin for most months of
/// several years, copies too small to print, a portrait beside a landscape,
/// photos without a date, and files that are no pictures. Each month's
/// expected choice follows from how its pictures were made.
class TSuggestFixture
{
public:
    /// One picture to make: a blocky plasma scene of its seed (hard edges:
    /// sharp), optionally blurred or shrunk, and the EXIF dates to write.
    struct TPicture
    {
        QString Name;         ///< path inside the folder
        int Seed = 0;         ///< the scene; twins share it
        bool Blurred = false;
        bool Small = false;   ///< 500 x 375: under 150 dpi in the month sheet's photo box
        bool Portrait = false;
        QString Original;     ///< EXIF DateTimeOriginal, "yyyy:MM:dd HH:mm:ss"
        QString Digitized;    ///< EXIF DateTimeDigitized
        QString Modified;     ///< EXIF DateTime
        QDateTime FileTime;   ///< set as the file's time when valid
    };

    /// The expected choice of month 1..12 and the start of its reason.
    struct TExpected
    {
        QString Name;
        QString Reason;
    };

    static TPicture Picture(const QString &name, int seed, bool blurred = false)
    {
        TPicture picture;
        picture.Name = name;
        picture.Seed = seed;
        picture.Blurred = blurred;
        return picture;
    }

    static QList<TPicture> Pictures()
    {
        const auto taken = [](int year, int month, int day) {
            return QStringLiteral("%1:%2:%3 10:30:00")
                .arg(year)
                .arg(month, 2, 10, QLatin1Char('0'))
                .arg(day, 2, 10, QLatin1Char('0'));
        };
        QList<TPicture> pictures;
        const QStringList monthNames = {QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"),
                                        QStringLiteral("apr"), QStringLiteral("mai"), QStringLiteral("jun"),
                                        QStringLiteral("jul"), QStringLiteral("aug"), QStringLiteral("sep"),
                                        QStringLiteral("okt")};
        for (int month = 1; month <= 10; ++month) {
            const int year = 2023 + month % 3;
            const QString folder = QString::number(year) + QLatin1Char('/');
            const QString name = monthNames.at(month - 1);
            TPicture sharp = Picture(folder + name + QStringLiteral("-scharf.jpg"), 100 + month);
            // The blurred twin was taken a year later: the year does not count.
            TPicture blurred = Picture(folder + name + QStringLiteral("-unscharf.jpg"), 100 + month, true);
            if (month == 9) {
                sharp.Digitized = taken(year, 9, 3);
                blurred.Digitized = taken(year + 1, 9, 4);
            } else if (month == 10) {
                sharp.Modified = taken(year, 10, 5);
                blurred.Modified = taken(year + 1, 10, 6);
            } else {
                sharp.Original = taken(year, month, 14);
                blurred.Original = taken(year + 1, month, 15);
                // Written later in October: the date taken wins.
                sharp.Modified = taken(year + 2, 10, 1);
            }
            if (month == 3) {
                // Only a copy too small to print is sharp.
                sharp.Name = folder + name + QStringLiteral("-klein.jpg");
                sharp.Small = true;
            }
            pictures << sharp << blurred;
            if (month == 5) {
                TPicture small = Picture(folder + name + QStringLiteral("-klein.jpg"), 100 + month);
                small.Small = true;
                small.Original = taken(year, 5, 20);
                pictures << small;
            }
        }
        // June also has a sharp portrait of another scene: the landscape fills
        // the box, the portrait is left for December, which has no photo.
        TPicture portrait = Picture(QStringLiteral("2025/jun-hoch.jpg"), 200);
        portrait.Portrait = true;
        portrait.Original = taken(2025, 6, 21);
        pictures << portrait;
        // Without a date: November has only this one; the February one
        // loses against February's dated photo.
        TPicture november = Picture(QStringLiteral("ohne Datum/november.jpg"), 300);
        november.FileTime = QDateTime(QDate(2024, 11, 20), QTime(12, 0));
        TPicture february = Picture(QStringLiteral("ohne Datum/februar.jpg"), 301);
        february.FileTime = QDateTime(QDate(2024, 2, 2), QTime(12, 0));
        pictures << november << february;
        return pictures;
    }

    static QList<TExpected> Expected()
    {
        const auto own = [](const QString &name, const QString &date) {
            return TExpected{name, QStringLiteral("aufgenommen am ") + date};
        };
        return {
            own(QStringLiteral("2024/jan-scharf.jpg"), QStringLiteral("14.01.2024")),
            own(QStringLiteral("2025/feb-scharf.jpg"), QStringLiteral("14.02.2025")),
            // The sharp copy prints at 75 dpi: the blurred twin it is.
            own(QStringLiteral("2023/mar-unscharf.jpg"), QStringLiteral("15.03.2024")),
            own(QStringLiteral("2024/apr-scharf.jpg"), QStringLiteral("14.04.2024")),
            own(QStringLiteral("2025/mai-scharf.jpg"), QStringLiteral("14.05.2025")),
            own(QStringLiteral("2023/jun-scharf.jpg"), QStringLiteral("14.06.2023")),
            own(QStringLiteral("2024/jul-scharf.jpg"), QStringLiteral("14.07.2024")),
            own(QStringLiteral("2025/aug-scharf.jpg"), QStringLiteral("14.08.2025")),
            own(QStringLiteral("2023/sep-scharf.jpg"), QStringLiteral("03.09.2023")),
            own(QStringLiteral("2024/okt-scharf.jpg"), QStringLiteral("05.10.2024")),
            {QStringLiteral("ohne Datum/november.jpg"), QStringLiteral("ohne Aufnahmedatum, Datei vom 20.11.2024")},
            {QStringLiteral("2025/jun-hoch.jpg"),
             QStringLiteral("kein eigenes Foto für Dezember, aufgenommen am 21.06.2025")},
        };
    }

    /// Whether ImageMagick and exiftool are there (scripts/install-deps.sh --test).
    static bool ToolsInstalled()
    {
        return !QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()
               && !QStandardPaths::findExecutable(QStringLiteral("exiftool")).isEmpty();
    }

    /// Makes the folder; an empty text when it worked, else why not.
    static QString Make(const QString &folder)
    {
        const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
        const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
        const QDir dir(folder);
        // One ImageMagick run for all pictures: a plasma of 220 x 165 cells
        // blown up without smoothing has hard edges everywhere.
        QStringList arguments;
        QStringList exifArguments;
        const QList<TPicture> pictures = Pictures();
        for (const TPicture &picture : pictures) {
            const QString path = dir.filePath(picture.Name);
            if (!QDir().mkpath(QFileInfo(path).absolutePath()))
                return QStringLiteral("cannot make the folder of ") + path;
            arguments << QStringLiteral("(") << QStringLiteral("-seed") << QString::number(picture.Seed)
                      << QStringLiteral("-size")
                      << (picture.Portrait ? QStringLiteral("165x220") : QStringLiteral("220x165"))
                      << QStringLiteral("plasma:fractal") << QStringLiteral("-scale") << QStringLiteral("500%");
            if (picture.Blurred)
                arguments << QStringLiteral("-blur") << QStringLiteral("0x6");
            if (picture.Small)
                arguments << QStringLiteral("-resize") << QStringLiteral("500x375");
            arguments << QStringLiteral("-quality") << QStringLiteral("85") << QStringLiteral("-write") << path
                      << QStringLiteral("+delete") << QStringLiteral(")");
            QStringList tags;
            if (!picture.Original.isEmpty())
                tags << QStringLiteral("-DateTimeOriginal=") + picture.Original;
            if (!picture.Digitized.isEmpty())
                tags << QStringLiteral("-CreateDate=") + picture.Digitized;
            if (!picture.Modified.isEmpty())
                tags << QStringLiteral("-ModifyDate=") + picture.Modified;
            if (!tags.isEmpty()) {
                if (!exifArguments.isEmpty())
                    exifArguments << QStringLiteral("-execute");
                exifArguments << tags << path;
            }
        }
        // The last output needs a picture left to write.
        arguments << QStringLiteral("-size") << QStringLiteral("1x1") << QStringLiteral("xc:white")
                  << QStringLiteral("null:");
        if (QProcess::execute(convert, arguments) != 0)
            return QStringLiteral("ImageMagick failed");
        // One exiftool run: its commands separated by -execute, read from a file.
        QFile argfile(dir.filePath(QStringLiteral(".exif-arguments")));
        if (!argfile.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot write ") + argfile.fileName();
        argfile.write(exifArguments.join(QLatin1Char('\n')).toUtf8() + '\n');
        argfile.close();
        if (QProcess::execute(exiftool, {QStringLiteral("-@"), argfile.fileName(), QStringLiteral("-common_args"),
                                         QStringLiteral("-q"), QStringLiteral("-overwrite_original")})
            != 0)
            return QStringLiteral("exiftool failed");
        argfile.remove();
        for (const TPicture &picture : pictures)
            if (picture.FileTime.isValid()) {
                QFile file(dir.filePath(picture.Name));
                if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(picture.FileTime, QFileDevice::FileModificationTime))
                    return QStringLiteral("cannot set the time of ") + file.fileName();
            }
        // No pictures: a text named like a photo, and a note.
        for (const QString &name : {QStringLiteral("kaputt.jpg"), QStringLiteral("notiz.txt")}) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::WriteOnly) || file.write("kein Bild\n") < 0)
                return QStringLiteral("cannot write ") + file.fileName();
        }
        return {};
    }
};
