#include "LumistoError.h"
#include "Unit_Appointments.h"
#include "Unit_TerminExport.h"
#include "Unit_TerminFormats.h"

#include <QDateTime>

#include <libical/ical.h>

#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
struct TComponentFree
{
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using TComponentPtr = std::unique_ptr<icalcomponent, TComponentFree>;

bool IsEmptyList(const short *list)
{
    return list[0] == ICAL_RECURRENCE_ARRAY_MAX;
}

// Empty, or the one value given.
bool IsEmptyOrOnly(const short *list, int value)
{
    return IsEmptyList(list) || (list[0] == value && list[1] == ICAL_RECURRENCE_ARRAY_MAX);
}

// A rule the sheet can show: every year on the day and month of the start.
bool IsYearlyOnStartDay(const icalrecurrencetype &rule, const QDate &start)
{
    return rule.freq == ICAL_YEARLY_RECURRENCE && rule.interval <= 1 && IsEmptyList(rule.by_day)
           && IsEmptyList(rule.by_year_day) && IsEmptyList(rule.by_week_no) && IsEmptyList(rule.by_set_pos)
           && IsEmptyOrOnly(rule.by_month, start.month()) && IsEmptyOrOnly(rule.by_month_day, start.day());
}

// The day of the start in the user's zone: all-day and floating times as
// written, times with a zone (or UTC) turned into the local date.
QDate StartDate(const icaltimetype &start, const QTimeZone &zone)
{
    const QDate written(start.year, start.month, start.day);
    if (start.is_date || !start.zone)
        return written;
    const time_t seconds = icaltime_as_timet_with_zone(start, start.zone);
    return QDateTime::fromSecsSinceEpoch(qint64(seconds), zone).date();
}

QString XValue(icalcomponent *event, const char *name)
{
    for (icalproperty *property = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); property;
         property = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
        const char *xname = icalproperty_get_x_name(property);
        if (xname && qstricmp(xname, name) == 0) {
            const char *value = icalproperty_get_x(property);
            return value ? QString::fromUtf8(value).trimmed() : QString();
        }
    }
    return QString();
}

// Whether the event can be shown, and how often; the reason when it cannot.
QString RepeatReason(icalcomponent *event, const QDate &start, bool &yearly)
{
    yearly = false;
    // libical drops a rule it cannot read and leaves a note of it instead.
    for (icalproperty *error = icalcomponent_get_first_property(event, ICAL_XLICERROR_PROPERTY); error;
         error = icalcomponent_get_next_property(event, ICAL_XLICERROR_PROPERTY)) {
        const char *text = icalproperty_get_xlicerror(error);
        if (text && strstr(text, "RRULE"))
            return u"Serie mit unlesbarer Regel"_s;
    }
    for (icalproperty *property = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); property;
         property = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(property);
        if (!IsYearlyOnStartDay(rule, start))
            return u"Serie, die sich nicht jährlich am selben Tag wiederholt"_s;
        yearly = true;
        // The sheets know no last year; a series split by the calendar
        // program would otherwise show twice.
        if (rule.count > 0 || !icaltime_is_null_time(rule.until))
            return u"jährliche Serie mit Ende"_s;
    }
    return QString();
}

void AddEvent(icalcomponent *event, const QTimeZone &zone, TImportPreview &preview)
{
    TImportCandidate candidate;
    const char *summary = icalcomponent_get_summary(event);
    candidate.Original = summary ? QString::fromUtf8(summary) : QString();
    const auto refuse = [&candidate](const QString &reason) {
        candidate.CanTake = false;
        candidate.Reason = reason;
    };

    if (icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY) == nullptr) {
        refuse(u"ohne Datum"_s);
    } else {
        const icaltimetype start = icalcomponent_get_dtstart(event);
        if (!icaltime_is_null_time(start) && icaltime_is_valid_time(start))
            candidate.Datum = StartDate(start, zone);
        if (start.year > LastCalendarYear)
            refuse(LateDateReason());
        else if (!candidate.Datum.isValid())
            refuse(u"Datum nicht lesbar"_s);
    }
    bool yearly = false;
    const QString repeat = candidate.Datum.isValid() ? RepeatReason(event, candidate.Datum, yearly) : QString();
    candidate.Einmal = !yearly;
    // Nextcloud's birthday calendar gives a birthday without year a stand-in year.
    if (yearly && XValue(event, "X-NEXTCLOUD-BC-UNKNOWN-YEAR") == u"1"_s)
        candidate.Datum = QDate(NoYearMarker, candidate.Datum.month(), candidate.Datum.day());

    // Written by our own export, so that its file comes back as it was.
    candidate.Aktiv = XValue(event, "X-LUMISTO-AKTIV") != u"0"_s;
    if (const auto color = TryStringToColor(XValue(event, "X-LUMISTO-FARBE")))
        candidate.Farbe = *color;

    if (!candidate.CanTake) {
        // Reason already given.
    } else if (icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY)) {
        refuse(u"geänderter Einzeltermin einer Serie"_s);
    } else if (!repeat.isEmpty()) {
        refuse(repeat);
    } else if (icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED) {
        refuse(u"abgesagt"_s);
    }
    preview.Candidates.append(candidate);
}

// libical works out every change of a time zone from the first one on, up
// to the year asked for: a rule changing every minute since 1601 would run
// for hours and fill the memory. Real zones change twice a year at most.
void RefuseFastTimeZones(icalcomponent *calendar)
{
    for (icalcomponent *timezone = icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT); timezone;
         timezone = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT)) {
        for (icalcomponent *part = icalcomponent_get_first_component(timezone, ICAL_ANY_COMPONENT); part;
             part = icalcomponent_get_next_component(timezone, ICAL_ANY_COMPONENT)) {
            for (icalproperty *property = icalcomponent_get_first_property(part, ICAL_RRULE_PROPERTY); property;
                 property = icalcomponent_get_next_property(part, ICAL_RRULE_PROPERTY)) {
                const icalrecurrencetype rule = icalproperty_get_rrule(property);
                if (rule.freq != ICAL_NO_RECURRENCE && rule.freq < ICAL_DAILY_RECURRENCE) {
                    const icalproperty *id = icalcomponent_get_first_property(timezone, ICAL_TZID_PROPERTY);
                    const char *tzid = id ? icalproperty_get_tzid(id) : nullptr;
                    throw ELumistoError(u"Die Zeitzone \"%1\" wechselt öfter als einmal am Tag"_s.arg(
                        QString::fromUtf8(tzid ? tzid : "")));
                }
            }
        }
    }
}

void ReadCalendar(icalcomponent *calendar, const QTimeZone &zone, TImportPreview &preview)
{
    RefuseFastTimeZones(calendar);
    for (icalcomponent *child = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); child;
         child = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
        switch (icalcomponent_isa(child)) {
        case ICAL_VEVENT_COMPONENT:
            AddEvent(child, zone, preview);
            break;
        case ICAL_VTODO_COMPONENT:
        case ICAL_VJOURNAL_COMPONENT:
            ++preview.WithoutDate;
            break;
        default:
            break;
        }
    }
}
} // namespace

void ReadICalendar(const QByteArray &utf8, const QTimeZone &zone, TImportPreview &preview)
{
    // A fault in the file is the file's, not a reason to stop the program.
    icalerror_set_errors_are_fatal(0);
    const TComponentPtr root(icalparser_parse_string(utf8.constData()));
    if (!root)
        throw ELumistoError(u"kein Kalender lesbar"_s);
    if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
        ReadCalendar(root.get(), zone, preview);
        return;
    }
    // Several calendars one after the other.
    bool found = false;
    for (icalcomponent *calendar = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT);
         calendar; calendar = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT)) {
        ReadCalendar(calendar, zone, preview);
        found = true;
    }
    if (!found)
        throw ELumistoError(u"kein Kalender lesbar"_s);
}
