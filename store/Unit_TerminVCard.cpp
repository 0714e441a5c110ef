#include "Unit_Appointments.h"
#include "Unit_Codepage.h"
#include "Unit_TerminFormats.h"

#include <QRegularExpression>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {
/// One property of a card, its value still in the file's bytes.
struct TProperty
{
    QByteArray Name;    ///< upper case, without group ("BDAY")
    QByteArray Value;   ///< decoded from quoted-printable where so marked
    QByteArray Charset; ///< upper case; empty when the line names none
};

/// Splits at the separator where it is not inside double quotes.
QList<QByteArray> SplitOutsideQuotes(const QByteArray &text, char separator, int maxParts = -1)
{
    QList<QByteArray> parts;
    QByteArray current;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        if (c == separator && !quoted && (maxParts < 0 || parts.size() < maxParts - 1)) {
            parts.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    parts.append(current);
    return parts;
}

QByteArray DecodeQuotedPrintable(const QByteArray &value)
{
    QByteArray bytes;
    bytes.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        bool ok = false;
        const int byte = i + 2 < value.size() && value[i] == '=' ? value.mid(i + 1, 2).toInt(&ok, 16) : 0;
        if (ok) {
            bytes.append(char(byte));
            i += 2;
        } else {
            bytes.append(value[i]);
        }
    }
    return bytes;
}

bool ParseProperty(const QByteArray &line, TProperty &property)
{
    const QList<QByteArray> headAndValue = SplitOutsideQuotes(line, ':', 2);
    if (headAndValue.size() < 2)
        return false;
    const QList<QByteArray> head = SplitOutsideQuotes(headAndValue[0], ';');
    QByteArray name = head[0].trimmed().toUpper();
    property.Name = name.mid(name.lastIndexOf('.') + 1);
    property.Value = headAndValue[1];
    property.Charset.clear();
    bool quotedPrintable = false;
    for (qsizetype i = 1; i < head.size(); ++i) {
        const QByteArray parameter = head[i].trimmed().toUpper();
        const qsizetype equals = parameter.indexOf('=');
        const QByteArray key = equals < 0 ? QByteArray() : parameter.left(equals);
        QByteArray value = equals < 0 ? parameter : parameter.mid(equals + 1);
        value.replace('"', QByteArray());
        // vCard 2.1 also writes the encoding as a bare parameter.
        if ((key.isEmpty() || key == "ENCODING") && value == "QUOTED-PRINTABLE")
            quotedPrintable = true;
        else if (key == "CHARSET")
            property.Charset = value;
    }
    if (quotedPrintable)
        property.Value = DecodeQuotedPrintable(property.Value);
    return true;
}

// UTF-8 unless the line names another code page; bytes that are no UTF-8 are
// taken as Windows-1252, as older Windows programs wrote them.
QString DecodeValue(const TProperty &property)
{
    const QByteArray &charset = property.Charset;
    if (charset == "ISO-8859-1" || charset == "LATIN1" || charset == "WINDOWS-1252" || charset == "CP1252")
        return FromWindows1252(property.Value);
    if (!charset.isEmpty() && charset != "UTF-8") {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid()) {
            const QString text = decoder(property.Value);
            if (!decoder.hasError())
                return text;
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(property.Value);
    return utf8.hasError() ? FromWindows1252(property.Value) : text;
}

// The value's parts at unescaped semicolons, each with its escapes resolved.
QStringList SplitStructured(const QString &value)
{
    QStringList parts{QString()};
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\\' && i + 1 < value.size()) {
            const QChar next = value[++i];
            parts.last() += next == u'n' || next == u'N' ? QChar(u' ') : next;
        } else if (c == u';') {
            parts.append(QString());
        } else {
            parts.last() += c;
        }
    }
    return parts;
}

QString PlainText(const QString &value)
{
    return SplitStructured(value).join(u' ').simplified();
}

// "Given Additional Family" from the structured name.
QString NameFromN(const QString &value)
{
    const QStringList parts = SplitStructured(value);
    QStringList name;
    for (const int index : {1, 2, 0}) {
        if (index < parts.size())
            name.append(parts[index].simplified());
    }
    name.removeAll(QString());
    return name.join(u' ');
}

// A birthday with year, or with the marker year when the card has none
// ("--0512", or the year 1604 phones write for it). Invalid when unreadable.
QDate ReadBirthday(const QString &value)
{
    QString text = value.trimmed();
    static const QRegularExpression withoutYear(u"^--(\\d{2})-?(\\d{2})$"_s);
    static const QRegularExpression withYear(u"^(\\d{4})-?(\\d{2})-?(\\d{2})$"_s);
    const qsizetype time = text.indexOf(u'T');
    if (time > 0)
        text = text.left(time);
    QRegularExpressionMatch match = withoutYear.match(text);
    if (match.hasMatch())
        return QDate(NoYearMarker, match.captured(1).toInt(), match.captured(2).toInt());
    match = withYear.match(text);
    if (!match.hasMatch())
        return QDate();
    const int year = match.captured(1).toInt();
    // Some programs write the year 0 for a birthday without year.
    return QDate(year == 0 ? NoYearMarker : year, match.captured(2).toInt(), match.captured(3).toInt());
}

/// What one card says that matters here.
struct TCard
{
    QString FullName;
    QString StructuredName;
    QString Organisation;
    QString Birthday;
    bool HasBirthday = false;

    void Add(const TProperty &property)
    {
        if (property.Name == "FN")
            FullName = PlainText(DecodeValue(property));
        else if (property.Name == "N")
            StructuredName = NameFromN(DecodeValue(property));
        else if (property.Name == "ORG")
            Organisation = PlainText(DecodeValue(property));
        else if (property.Name == "BDAY" && !HasBirthday) {
            Birthday = DecodeValue(property);
            HasBirthday = true;
        }
    }

    void AddTo(TImportPreview &preview) const
    {
        if (!HasBirthday) {
            ++preview.WithoutDate;
            return;
        }
        QString name = FullName.isEmpty() ? StructuredName : FullName;
        if (name.isEmpty())
            name = Organisation;
        TImportCandidate candidate;
        candidate.Original = (u"Geburtstag "_s + name).trimmed();
        candidate.Datum = ReadBirthday(Birthday);
        if (name.isEmpty()) {
            candidate.CanTake = false;
            candidate.Reason = u"Kontakt ohne Namen"_s;
        } else if (Windows1252Occasion(name).Text.isEmpty()) {
            // "Geburtstag" alone would not say whose.
            candidate.CanTake = false;
            candidate.Reason = u"Name ohne speicherbare Zeichen"_s;
        } else if (!candidate.Datum.isValid()) {
            candidate.CanTake = false;
            candidate.Reason = u"Geburtstag nicht lesbar: \"%1\""_s.arg(Birthday.trimmed());
        }
        preview.Candidates.append(candidate);
    }
};
} // namespace

void ReadVCards(const QList<TContentLine> &lines, TImportPreview &preview)
{
    TCard card;
    int depth = 0;
    TProperty property;
    for (const TContentLine &line : lines) {
        if (!ParseProperty(line.Text, property))
            continue;
        const QByteArray value = property.Value.trimmed().toUpper();
        if (property.Name == "BEGIN" && value == "VCARD") {
            if (depth++ == 0)
                card = TCard();
        } else if (property.Name == "END" && value == "VCARD") {
            if (--depth == 0)
                card.AddTo(preview);
        } else if (depth == 1) {
            // Cards inside a card (vCard 2.1 AGENT) describe someone else.
            card.Add(property);
        }
    }
}
