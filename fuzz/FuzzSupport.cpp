#include "FuzzSupport.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

void FuzzStartApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", FuzzFolder().toLocal8Bit());
    static int argc = 1;
    static char name[] = "lumisto-fuzz";
    static char *argv[] = {name, nullptr};
    // Lives until the process ends: libFuzzer leaves through exit(), and
    // destroying the application after Qt's own statics crashes.
    static QGuiApplication *const application = new QGuiApplication(argc, argv);
    Q_UNUSED(application);
}

// Every target starts the same way; libFuzzer calls this once before the runs.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzStartApplication();
    return 0;
}

const QString &FuzzFolder()
{
    static const QTemporaryDir folder;
    static const QString path = folder.path();
    return path;
}

QString FuzzWriteFile(const QString &name, const QByteArray &bytes)
{
    const QString path = FuzzFolder() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        FuzzFail(__FILE__, __LINE__, "write", QStringLiteral("cannot write ") + path);
    return path;
}

TFuzzMessages::TFuzzMessages()
{
    FPrevious = SetMessageBoxHandler([this](const QString &text, TMsgDlgType, int, TMsgButtons buttons, int) {
        Texts.append(text);
        return buttons == TMsgButtons::OK ? TModalResult::OK : TModalResult::Yes;
    });
}

TFuzzMessages::~TFuzzMessages()
{
    SetMessageBoxHandler(FPrevious);
}

void FuzzFail(const char *file, int line, const char *condition, const QString &what)
{
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n  %s\n", file, line, condition,
                 what.toLocal8Bit().constData());
    std::abort();
}

bool IsGermanMessage(const QString &text)
{
    if (text.trimmed().isEmpty())
        return false;
    // Words of the decoders' and the engine's own English texts.
    for (const char *english : {"error", "Error", "failed", "unsupported", "invalid", "Unknown"})
        if (text.contains(QLatin1String(english)))
            return false;
    return true;
}

uint8_t TFuzzInput::Byte()
{
    return FPos < FSize ? FData[FPos++] : 0;
}

quint32 TFuzzInput::Word()
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | Byte();
    return value;
}

QString TFuzzInput::Text()
{
    const size_t start = FPos;
    while (FPos < FSize && FData[FPos] != 0)
        ++FPos;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(FData + start), qsizetype(FPos - start));
    if (FPos < FSize)
        ++FPos;
    return text;
}

QByteArray TFuzzInput::Bytes(size_t count)
{
    count = std::min(count, FSize - std::min(FPos, FSize));
    const QByteArray bytes(reinterpret_cast<const char *>(FData + FPos), qsizetype(count));
    FPos += count;
    return bytes;
}

QByteArray TFuzzInput::Rest()
{
    return Bytes(FSize);
}
