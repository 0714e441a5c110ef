#pragma once

#include "FuzzSupport.h"

#include "LumistoError.h"
#include "Unit_TerminImport.h"

#include <QTimeZone>

#include <optional>

/// The fuzz input as a calendar (.ics) or address book (.vcf), its first
/// byte choosing which, read in Berlin's time zone; nothing when the file
/// is refused, which it must be with a German message naming it.
inline std::optional<TImportPreview> FuzzReadTerminFile(TFuzzInput &input)
{
    const QString path = FuzzWriteFile(input.Byte() & 1 ? QStringLiteral("Kontakte.vcf") : QStringLiteral("Termine.ics"),
                                       input.Rest());
    try {
        return ReadTerminFile(path, QTimeZone("Europe/Berlin"));
    } catch (const ELumistoError &error) {
        FUZZ_CHECK(IsGermanMessage(error.Message()) && error.Message().contains(path), error.Message());
        return std::nullopt;
    }
}
