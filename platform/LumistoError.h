#pragma once

#include <QString>
#include <exception>
#include <string>

/// An error with a German message for the user. Raised by the engine where a
/// failure must reach the caller's error handling (an undecodable picture,
/// a missing built-in resource, a database error) and shown there as it is.
class ELumistoError : public std::exception
{
public:
    explicit ELumistoError(QString message)
        : FMessage(std::move(message)), FUtf8(FMessage.toStdString()) {}

    const QString &Message() const noexcept { return FMessage; }
    const char *what() const noexcept override { return FUtf8.c_str(); }

private:
    QString FMessage;
    std::string FUtf8;
};
