/*
 * Maps a cover record to and from the COVER section of an ini file. Defaults are built from the
 * year, and out-of-range numbers are pulled back when reading.
 */
#include "Unit_CoverSettings.h"

#include "Platform_IniFile.h"
#include "Unit_DbValues.h"
#include "Unit_Fonts.h"

using namespace Qt::StringLiterals;

namespace {
const QString Section = u"COVER"_s;
} // namespace

TCoverRecord DefaultCoverSettings(int year)
{
    TCoverRecord cover;
    // For year 2027 the default title is "Lumisto 2027".
    cover.Titel = u"Lumisto "_s + QString::number(year);
    cover.Untertitel = u"Gestaltet mit Nox Lumisto"_s;
    cover.FontName = u"Arial"_s;
    cover.FontColor = 0;
    cover.FontSize = 1;
    cover.Layout = 1;
    return cover;
}

TCoverRecord LoadCoverSettings(const TIniFile &ini, int year)
{
    const TCoverRecord def = DefaultCoverSettings(year);
    TCoverRecord cover;
    cover.Titel = ini.ReadString(Section, u"Title"_s, def.Titel);
    cover.Untertitel = ini.ReadString(Section, u"SubTitle"_s, def.Untertitel);
    cover.FontName = InstalledFontOrArial(ini.ReadString(Section, u"FontName"_s, def.FontName));
    // A hand-edited colour that reads as none keeps the page legible.
    cover.FontColor = TryStringToColor(ini.ReadString(Section, u"FontColor"_s, ColorToString(def.FontColor)))
                          .value_or(def.FontColor);
    const int size = ini.ReadInteger(Section, u"FontSize"_s, def.FontSize);
    // A stored 5 or -1 becomes 1, while 0, 1 and 2 pass unchanged.
    cover.FontSize = size >= 0 && size <= 2 ? size : 1;
    // Pictures and the credit line have no default, so a missing key leaves them empty.
    cover.Picture1 = ini.ReadString(Section, u"Picture1"_s, QString());
    cover.Picture2 = ini.ReadString(Section, u"Picture2"_s, QString());
    const int layout = ini.ReadInteger(Section, u"Layout"_s, def.Layout);
    // Layouts count from 1, so a stored 0 is out of range here and becomes 1.
    cover.Layout = layout >= 1 && layout <= 4 ? layout : 1;
    cover.Copyright = ini.ReadString(Section, u"Copyright"_s, QString());
    return cover;
}

void SaveCoverSettings(TIniFile &ini, const TCoverRecord &cover)
{
    ini.WriteString(Section, u"Title"_s, cover.Titel);
    ini.WriteString(Section, u"SubTitle"_s, cover.Untertitel);
    ini.WriteString(Section, u"FontName"_s, cover.FontName);
    // The colour is written through ColorToString, the same form LoadCoverSettings parses back
    // with TryStringToColor.
    ini.WriteString(Section, u"FontColor"_s, ColorToString(cover.FontColor));
    ini.WriteInteger(Section, u"FontSize"_s, cover.FontSize);
    ini.WriteString(Section, u"Picture1"_s, cover.Picture1);
    ini.WriteString(Section, u"Picture2"_s, cover.Picture2);
    ini.WriteInteger(Section, u"Layout"_s, cover.Layout);
    ini.WriteString(Section, u"Copyright"_s, cover.Copyright);
}
