#pragma once

#include "Platform_Message.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

/// Shared by the fuzz targets: a headless application, a folder for the
/// files a run writes, the message boxes recorded instead of shown, and a
/// check that stops the fuzzer with the broken invariant.

/// Creates the application object once (offscreen, German texts as the program uses them).
void FuzzStartApplication();

/// A folder that lives as long as the process; files of one run go into it.
const QString &FuzzFolder();

/// Writes the bytes to a file of that name in the fuzz folder and returns its path.
QString FuzzWriteFile(const QString &name, const QByteArray &bytes);

/// Every message box of one run, answered with OK or Yes.
class TFuzzMessages
{
public:
    TFuzzMessages();
    ~TFuzzMessages();
    TFuzzMessages(const TFuzzMessages &) = delete;
    TFuzzMessages &operator=(const TFuzzMessages &) = delete;

    QStringList Texts;

private:
    TMessageBoxHandler FPrevious;
};

/// Stops the run (the fuzzer records a crash) when the condition is false.
#define FUZZ_CHECK(condition, what) \
    ((condition) ? void(0) : FuzzFail(__FILE__, __LINE__, #condition, (what)))

[[noreturn]] void FuzzFail(const char *file, int line, const char *condition, const QString &what);

/// True when the text is German as the program writes its messages: not
/// empty and free of the decoders' English texts.
bool IsGermanMessage(const QString &text);

/// Reads fuzz input as a sequence of parts: bytes, small numbers, texts.
class TFuzzInput
{
public:
    TFuzzInput(const uint8_t *data, size_t size) : FData(data), FSize(size) {}

    bool AtEnd() const { return FPos >= FSize; }
    uint8_t Byte();
    quint32 Word();
    /// Up to the next 0 byte (or the end), as UTF-8.
    QString Text();
    QByteArray Bytes(size_t count);
    QByteArray Rest();

private:
    const uint8_t *FData;
    size_t FSize;
    size_t FPos = 0;
};
